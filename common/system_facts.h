#pragma once
// The system's fixed facts, in one place for the system itself and for every
// program and tool that must agree with it: the surface the show is drawn on,
// the frame interval, the resources it finds by type and id, and the
// command-line switches.

#include <cstdint>

// The 240x320 surface: the canvas, the composition surface of every frame and
// the screen snapshot.
inline constexpr std::int32_t kSurfaceWidth = 240;
inline constexpr std::int32_t kSurfaceHeight = 320;

// One frame of the show per tick of the canvas's timer.
inline constexpr std::uint32_t kFrameIntervalMs = 50;

// The pictures are resources of this type, found by integer id.
inline constexpr const char16_t* kPictureResourceType = u"JPG";
// The about page's menu bar (and the menu it refers to).
inline constexpr std::uint32_t kMenuBarResource = 102;

// The whole command line of each run mode.
inline constexpr const char16_t* kAboutSwitch = u"/c";
inline constexpr const char16_t* kSaverSwitch = u"/s";
