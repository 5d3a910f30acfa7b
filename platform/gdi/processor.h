#pragma once
// What the processor offers the pixel loops, looked at once.

namespace gdi::detail {

#if defined(__x86_64__) || defined(__i386__)
// Usable from static initialisers too: the library's own look at the
// processor may not have run yet, so this makes it first.
inline const bool kHasSsse3 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("ssse3") != 0;
}();
#endif

} // namespace gdi::detail
