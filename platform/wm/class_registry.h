#pragma once
// Window classes by name. Names compare without regard to ASCII case.

#include "platform/wm/wm.h"

#include <string>
#include <string_view>

namespace wm::detail {

struct WindowClass {
  std::u16string name;
  WndProc proc = nullptr;
  gdi::Object background;
  std::uint32_t style = 0;
  std::uint16_t atom = 0;
};

bool sameName(std::u16string_view a, std::u16string_view b);
const WindowClass* findClass(std::u16string_view name);
void resetClasses();

} // namespace wm::detail
