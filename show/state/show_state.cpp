#include "show/state/show_state.h"

std::int32_t sceneNumber = -1;
std::int32_t inPaint = 0;
std::int32_t waitCount = 0;
gdi::Bitmap screenSnapshot;
