/*
 * Turns a repaint of the canvas into one frame: the script stages fill an off-screen composition,
 * which is then copied to the canvas, or dropped while a wait is still counting. The stages share
 * sceneNumber, so a scene that ends in one stage can hand over to the next within the same frame.
 */
#include "show/frame_cycle.h"

#include "show/state/show_state.h"

std::int32_t waitTicks(std::int32_t limit) {
  waitCount += 1;
  // With a limit of 20, calls 1 to 20 return 0 and call 21 returns 1.
  if (waitCount <= limit) return 0;
  waitCount = 0;
  return 1;
}

StageResult runFrameStages(gdi::Dc composition) {
  if (sceneNumber == kSceneBeforeFirstFrame) sceneNumber = 0;
  runOpeningStage(composition);
  // A wait that has not run out ends the frame's work.
  if (runFirstScriptStage(composition) == StageResult::endPainting) {
    return StageResult::endPainting;
  }
  return runSecondScriptStage(composition);
}

wm::LResult paintFrame(wm::Hwnd canvas, std::uint32_t, wm::WParam, wm::LParam) {
  gdi::Rect client;
  wm::getClientRect(canvas, &client);

  wm::PaintStruct paint;
  const gdi::Dc paintDc = wm::beginPaint(canvas, &paint);
  const gdi::Bitmap surface = gdi::createCompatibleBitmap(paintDc, client.right, client.bottom);
  const gdi::Dc composition = gdi::createCompatibleDc(paintDc);
  const gdi::Object previous = gdi::selectObject(composition, surface);
  inPaint = 1;

  const bool endedEarly = runFrameStages(composition) == StageResult::endPainting;
  if (endedEarly) {
    // The canvas keeps what the previous frame put there.
    wm::endPaint(canvas, &paint);
  } else if (surface) {
    gdi::bitBlt(paintDc, client.left, client.top, client.right, client.bottom, composition, 0, 0, gdi::kSrcCopy);
  }

  // The bitmap has to leave the context before it can be deleted.
  gdi::selectObject(composition, previous);
  gdi::deleteObject(surface);
  gdi::deleteDc(composition);
  if (!endedEarly) wm::endPaint(canvas, &paint);
  inPaint = 0;
  return 0;
}
