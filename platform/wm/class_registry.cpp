// Window classes: registered once by name; a second registration of a name is
// refused and the first stays in force.

#include "platform/wm/class_registry.h"

#include <deque>

namespace wm::detail {
namespace {

constexpr std::uint16_t kFirstAtom = 0xC000;

// A deque keeps its elements in place when one is appended, so a pointer from findClass stays good
// until resetClasses.
std::deque<WindowClass>& classes() {
  static std::deque<WindowClass> registered;
  return registered;
}

// Only A to Z are folded; letters beyond ASCII must match exactly.
char16_t foldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

} // namespace

bool sameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (foldAscii(a[i]) != foldAscii(b[i])) {
      return false;
    }
  }
  return true;
}

const WindowClass* findClass(std::u16string_view name) {
  for (const auto& c : classes()) {
    if (sameName(c.name, name)) {
      return &c;
    }
  }
  return nullptr;
}

void resetClasses() { classes().clear(); }

} // namespace wm::detail

namespace wm {

std::uint16_t registerClass(const WndClass& wc) {
  if (wc.proc == nullptr || wc.className == nullptr || wc.className[0] == 0) {
    return 0;
  }
  const std::u16string_view name(wc.className);
  if (detail::findClass(name) != nullptr) {
    return 0;
  }
  auto& all = detail::classes();
  // Keeps the atom within 16 bits: the last class accepted finds 0x3FFE others and gets 0xC000 +
  // 0x3FFE = 0xFFFE.
  if (all.size() >= 0x3FFF) {
    return 0;
  }
  // The count serves as the next free number because classes are never removed singly: the first
  // gets 0xC000, the third 0xC002.
  const auto atom = static_cast<std::uint16_t>(detail::kFirstAtom + all.size());
  all.push_back({std::u16string(name), wc.proc, wc.background, wc.style, atom});
  return atom;
}

} // namespace wm
