#pragma once
// Puts every global of the application shell back to its value at process
// start, so that several runs of the program can share one process (tests do).
// Each part is defined beside the globals it resets; a global added to a file
// is reset in that file's part. Window handles are only forgotten: the window
// layer's own reset destroys the windows.

void resetApplication();

// The parts, one per file that defines globals.
void resetRunStateGlobals();
void resetMainWindowGlobals();
void resetCanvasGlobals();
void resetAboutWindowGlobals();
void resetStaticObjects();
