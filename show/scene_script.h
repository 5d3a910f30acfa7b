#pragma once
// The fixed script of the show: one step of the current scene per frame.

#include "platform/gdi/gdi.h"

// What a stage asks of the frame.
enum class StageResult {
  drawn,      // the step drew into the composition; show it
  endPainting // a wait that has not run out ended painting; keep the canvas as it is
};

// Scene 0, the darkening of the screen snapshot.
void runOpeningStage(gdi::Dc composition);
// Scenes 1 to 17.
StageResult runFirstScriptStage(gdi::Dc composition);
// Scenes 18 to 48.
StageResult runSecondScriptStage(gdi::Dc composition);
