#pragma once
// Puts the show's state back to its value at process start: the scene counter,
// the paint guard, the wait counter, and the screen snapshot (deleted).

void resetShowState();
