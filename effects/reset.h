#pragma once
// Puts every global of the effects back to its value at process start and
// frees what they hold (the fader's working bitmap). Each part is defined
// beside the globals it resets; a global added to a file is reset in that
// file's part.

void resetEffects();

// The parts, one per file that defines globals.
void resetFader();
void resetFadeLevels();
void resetFrameRun();
void resetPan();
void resetZoom();
