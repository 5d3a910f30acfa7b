// Screen metrics: the size of the device screen.

#include "platform/gdi/wiring.h"
#include "platform/wm/wm.h"

namespace wm {

int getSystemMetrics(int index) {
  const auto screen = gdi::device::screen();
  switch (index) {
  case SM_CXSCREEN: return screen.width;
  case SM_CYSCREEN: return screen.height;
  default: return 0;
  }
}

} // namespace wm
