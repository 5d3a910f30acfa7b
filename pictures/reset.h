#pragma once
// Puts the pictures' one global back to its value at process start: the
// current picture, deleted.

void resetPictures();
