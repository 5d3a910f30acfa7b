#include "tests/soak/resource_counts.h"

#include "platform/gdi/wiring.h"
#include "platform/gdi/diagnostics.h"

#include <dirent.h>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define VORLEX_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORLEX_SOAK_ASAN 1
#endif
#endif

#if defined(VORLEX_SOAK_ASAN)
// The sanitizer's own count of the bytes its allocator has given out and not
// taken back (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace soak {
namespace {

std::uint64_t heapInUse() {
#if defined(VORLEX_SOAK_ASAN)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd; // blocks in the arenas and blocks of their own mapping
#endif
}

// Entries of /proc/self/fd, less the one the listing itself holds open.
std::size_t openDescriptors() {
  DIR* listing = opendir("/proc/self/fd");
  if (listing == nullptr) return 0;
  std::size_t count = 0;
  while (const dirent* entry = readdir(listing)) {
    if (entry->d_name[0] != '.') ++count;
  }
  closedir(listing);
  return count - 1;
}

} // namespace

ResourceCounts countResources() {
  ResourceCounts counts;
  counts.graphicsObjects = gdi::device::liveObjects();
  counts.openFiles = openDescriptors();
  counts.heapBytes = heapInUse(); // last: the listing above allocated and freed its buffer
  return counts;
}

std::string describe(const ResourceCounts& counts) {
  return std::to_string(counts.graphicsObjects) + " graphics objects, " + std::to_string(counts.heapBytes) +
         " heap bytes, " + std::to_string(counts.openFiles) + " open files";
}

} // namespace soak
