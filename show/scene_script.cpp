#include "show/scene_script.h"

void runOpeningStage(gdi::Dc) {}
StageResult runFirstScriptStage(gdi::Dc) { return StageResult::drawn; }
StageResult runSecondScriptStage(gdi::Dc) { return StageResult::drawn; }
