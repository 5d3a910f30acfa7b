/*
 * Holds the show as a compile-time table whose index is the scene number. Each entry pairs a stage
 * with one variant alternative, whose type decides which operation runs with the stored numbers.
 * Control moves through the entries as sceneNumber changes, until the loop step at the end sends
 * it back. The picture slots are worked out from the same table, so changing a fade, pan or zoom
 * in the looping part can change that set too.
 */
#pragma once
// The show's script as constants: for each scene, the stage of the frame that
// runs it and the one operation, with its fixed arguments, that it calls once
// per frame.

#include <array>
#include <cstdint>
#include <variant>

// The enumerators follow the order in which a frame runs its stages. A move to a later stage can
// happen within one frame, as from scene 17 to 18; a move to the same or an earlier stage waits
// for the next frame, as from 48 to 6. The two shared titles are the exception.
enum class Stage { opening, first, second };

struct SnapshotFadeStep {
  std::int32_t step;
};
struct TitleStep {
  const char16_t* text;
  // rise and fall are changes of grey level per frame; hold and end are counts that must be
  // exceeded, so a hold of 20 lasts 21 frames at full level.
  std::int32_t rise, fall, hold, end;
};
struct PictureFadeStep {
  bool fadeIn; // false: fade out
  std::int32_t picture;
  std::int32_t step, x, y, width, height;
};
struct FrameRunStep {
  std::int32_t firstId, frameCount, ticksPerFrame, x, y;
};
struct PanStep {
  std::int32_t picture;
  std::int32_t x, y, width, height, start, end, tickDelay, step;
};
struct ZoomStep {
  std::int32_t picture;
  std::int32_t left, width, height, startPercent, endPercent, tickDelay;
};
struct WaitStep {
  // 20 means 20 frames without a copy to the canvas; the 21st moves the scene on.
  std::int32_t limit;
};
struct LoopStep {
  // An index into kScript. The first loop step in the table also tells where the search for
  // picture slots begins.
  std::int32_t toScene;
};

using SceneStep = std::variant<SnapshotFadeStep, TitleStep, PictureFadeStep, FrameRunStep, PanStep, ZoomStep,
                               WaitStep, LoopStep>;

struct Scene {
  Stage stage;
  SceneStep step;
};

inline constexpr char16_t kWelcomeTitle[] = u"Welcome to";
inline constexpr char16_t kShowTitle[] = u"Vorlex Quenderel";
inline constexpr char16_t kIlvarTitle[] = u"Ilvar";
inline constexpr char16_t kKorvaneTitle[] = u"Agent Korvane";

namespace script_detail {
constexpr PictureFadeStep fadeIn(std::int32_t picture, std::int32_t step) {
  return {true, picture, step, 0, 0, 0, 0};
}
constexpr PictureFadeStep fadeOut(std::int32_t picture, std::int32_t step) {
  return {false, picture, step, 0, 0, 0, 0};
}
// Left edge to right edge, two pixels every tick, at the picture's own size.
constexpr PanStep pan(std::int32_t picture) { return {picture, 0, 0, 0, 0, 0, 0, -1, 2}; }
} // namespace script_detail

// Scenes 0 to 5 play once; 48 goes back to 6.
inline constexpr std::array<Scene, 49> kScript = [] {
  using namespace script_detail;
  using S = Stage;
  // Position is meaning here: inserting or removing an entry renumbers those after it, so the loop
  // target and the two shared title scene numbers have to be adjusted with it.
  return std::array<Scene, 49>{{
      /*  0 */ {S::opening, SnapshotFadeStep{20}},
      /*  1 */ {S::first, TitleStep{kWelcomeTitle, 15, 10, 20, 3}},
      /*  2 */ {S::first, TitleStep{kShowTitle, 20, 10, 10, 10}},
      /*  3 */ {S::first, PictureFadeStep{true, 360, 25, 0, 0, 240, 320}},
      /*  4 */ {S::first, PictureFadeStep{false, 360, 30, 0, 0, 240, 320}},
      /*  5 */ {S::first, FrameRunStep{172, 10, 2, 0, 50}},
      /*  6 */ {S::first, FrameRunStep{271, 16, -1, 0, 0}},
      /*  7 */ {S::first, pan(328)},
      /*  8 */ {S::first, WaitStep{20}},
      /*  9 */ {S::first, fadeIn(334, 10)},
      /* 10 */ {S::first, fadeOut(334, 30)},
      /* 11 */ {S::first, fadeIn(335, 10)},
      /* 12 */ {S::first, fadeOut(335, 30)},
      /* 13 */ {S::first, fadeIn(338, 10)},
      /* 14 */ {S::first, fadeOut(338, 30)},
      /* 15 */ {S::first, fadeIn(336, 10)},
      /* 16 */ {S::first, fadeOut(336, 30)},
      /* 17 */ {S::first, TitleStep{kIlvarTitle, 15, 20, 30, 20}},
      /* 18 */ {S::second, WaitStep{5}},
      /* 19 */ {S::second, fadeIn(166, 30)},
      /* 20 */ {S::second, fadeOut(166, 30)},
      /* 21 */ {S::second, pan(270)},
      /* 22 */ {S::second, WaitStep{20}},
      /* 23 */ {S::second, ZoomStep{270, 180, 240, 206, 100, 150, -1}},
      /* 24 */ {S::second, fadeIn(329, 15)},
      /* 25 */ {S::second, fadeOut(329, 30)},
      /* 26 */ {S::second, fadeIn(332, 15)},
      /* 27 */ {S::second, fadeOut(332, 30)},
      /* 28 */ {S::second, TitleStep{kKorvaneTitle, 15, 20, 30, 20}},
      /* 29 */ {S::second, WaitStep{5}},
      /* 30 */ {S::second, fadeIn(325, 15)},
      /* 31 */ {S::second, fadeOut(325, 30)},
      /* 32 */ {S::second, pan(326)},
      /* 33 */ {S::second, fadeIn(333, 15)},
      /* 34 */ {S::second, fadeOut(333, 30)},
      /* 35 */ {S::second, pan(327)},
      /* 36 */ {S::second, WaitStep{20}},
      /* 37 */ {S::second, fadeIn(339, 15)},
      /* 38 */ {S::second, fadeOut(339, 30)},
      /* 39 */ {S::second, fadeIn(330, 15)},
      /* 40 */ {S::second, fadeOut(330, 30)},
      /* 41 */ {S::second, FrameRunStep{306, 19, 2, 0, 50}},
      /* 42 */ {S::second, WaitStep{20}},
      /* 43 */ {S::second, FrameRunStep{287, 19, 2, 0, 50}},
      /* 44 */ {S::second, WaitStep{20}},
      /* 45 */ {S::second, FrameRunStep{340, 19, 2, 0, 50}},
      /* 46 */ {S::second, FrameRunStep{183, 86, 2, 0, 50}},
      /* 47 */ {S::second, WaitStep{20}},
      /* 48 */ {S::second, LoopStep{6}},
  }};
}();

// Scenes 1 and 2 share one step: both titles are called every frame of
// either, each drawing only while its own scene is current.
inline constexpr std::int32_t kFirstSharedTitleScene = 1;
// Both numbers must point at TitleStep entries, since std::get throws on any other alternative.
inline constexpr std::int32_t kSecondSharedTitleScene = 2;
