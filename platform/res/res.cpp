#include "platform/res/res.h"
#include "platform/res/diagnostics.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace res {
namespace {

// The installed table. A handle carries the table's generation above the
// entry's place, so a handle found in a table that has since been replaced is
// refused rather than pointing at some other entry.
struct Table {
  std::vector<Entry> installed; // as installTable gave them
  std::vector<StandIn> standIns;
  std::vector<Entry> entries; // the installed ones with the stand-ins in place
  std::vector<bool> inReadOnlyFile; // by entry: its bytes lie in a read-only segment of a loaded file
  const Entry* lastLoaded = nullptr;
  std::uint32_t generation = 1;
  bool notingReads = false;
  std::vector<device::Read> reads; // while notingReads, what loadResource handed out
};

constexpr std::uint32_t kPlaceBits = 20;
constexpr std::uint32_t kPlaceMask = (1u << kPlaceBits) - 1;
constexpr std::uint32_t kGenerationMask = (1u << (32 - kPlaceBits)) - 1;

// Reached through a function so that a table installed from another file's
// static constructor finds it constructed.
Table& table() {
  static Table installed;
  return installed;
}

bool isOwnModule(base::Instance module) { return module == base::kModuleInstance || module == 0; }

char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// Type names compare without regard to ASCII case.
bool sameName(const char16_t* a, const char16_t* b) {
  for (; *a != 0 && *b != 0; ++a, ++b) {
    if (upper(*a) != upper(*b)) {
      return false;
    }
  }
  return *a == *b;
}

Entry entryOf(const StandIn& standIn) {
  return {standIn.typeName.empty() ? nullptr : standIn.typeName.c_str(), standIn.type, standIn.id,
          standIn.bytes.data(), static_cast<std::uint32_t>(standIn.bytes.size())};
}

bool sameType(const Entry& a, const Entry& b) {
  if (a.typeName == nullptr || b.typeName == nullptr) {
    return a.typeName == b.typeName && a.type == b.type;
  }
  return sameName(a.typeName, b.typeName);
}

// Addresses [start, end).
struct Span {
  std::uintptr_t start = 0;
  std::uintptr_t end = 0;
};

// The segments of the program and its libraries that are mapped from their
// files and never written: the pictures the resource packer made live there.
std::vector<Span> readOnlyFileSegments() {
  std::vector<Span> found;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* out) {
        for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& segment = info->dlpi_phdr[i];
          if (segment.p_type == PT_LOAD && (segment.p_flags & PF_W) == 0) {
            const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
            static_cast<std::vector<Span>*>(out)->push_back({start, start + segment.p_filesz});
          }
        }
        return 0;
      },
      &found);
  return found;
}

// A resource's pages in a read-only segment of a file hold what the file
// holds: given back to the system they are read from it again if the bytes
// are used again, so the process keeps only the resource it used last.
void givePagesBack(const Entry& entry) {
  static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(entry.data) / page * page;
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(entry.data) + entry.size;
  madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
}

// Puts the stand-ins in place and makes every earlier handle stale.
void rebuild(Table& t) {
  t.entries = t.installed;
  for (const StandIn& standIn : t.standIns) {
    const Entry replacement = entryOf(standIn);
    const auto same = std::find_if(t.entries.begin(), t.entries.end(), [&](const Entry& entry) {
      return entry.id == replacement.id && sameType(entry, replacement);
    });
    if (same != t.entries.end()) {
      *same = replacement;
    } else {
      t.entries.push_back(replacement);
    }
  }
  t.entries.resize(std::min<std::size_t>(t.entries.size(), kPlaceMask));
  const std::vector<Span> readOnly = readOnlyFileSegments();
  t.inReadOnlyFile.assign(t.entries.size(), false);
  for (std::size_t i = 0; i < t.entries.size(); ++i) {
    const auto start = reinterpret_cast<std::uintptr_t>(t.entries[i].data);
    const std::uintptr_t end = start + t.entries[i].size;
    t.inReadOnlyFile[i] = std::any_of(readOnly.begin(), readOnly.end(),
                                      [&](const Span& s) { return s.start <= start && end <= s.end; });
  }
  t.lastLoaded = nullptr;
  t.generation = t.generation % kGenerationMask + 1;
}

template <class Matches>
Hrsrc find(base::Instance module, std::int32_t id, Matches matchesType) {
  if (!isOwnModule(module)) {
    return {};
  }
  const Table& t = table();
  for (std::size_t place = 0; place < t.entries.size(); ++place) {
    const Entry& entry = t.entries[place];
    if (entry.id == id && matchesType(entry)) {
      return Hrsrc{t.generation << kPlaceBits | static_cast<std::uint32_t>(place + 1)};
    }
  }
  return {};
}

const Entry* entryOf(base::Instance module, Hrsrc resource) {
  const Table& t = table();
  const std::uint32_t place = resource.value & kPlaceMask;
  if (!isOwnModule(module) || resource.value >> kPlaceBits != t.generation || place == 0 ||
      place > t.entries.size()) {
    return nullptr;
  }
  return &t.entries[place - 1];
}

} // namespace

Hrsrc findResource(base::Instance module, std::int32_t id, const char16_t* typeName) {
  if (typeName == nullptr) {
    return {};
  }
  return find(module, id, [typeName](const Entry& entry) {
    return entry.typeName != nullptr && sameName(entry.typeName, typeName);
  });
}

Hrsrc findResource(base::Instance module, std::int32_t id, std::uint16_t type) {
  return find(module, id, [type](const Entry& entry) { return entry.typeName == nullptr && entry.type == type; });
}

const void* loadResource(base::Instance module, Hrsrc resource) {
  const Entry* entry = entryOf(module, resource);
  if (entry == nullptr) {
    return nullptr;
  }
  Table& t = table();
  if (t.notingReads) {
    t.reads.push_back({entry->typeName != nullptr ? entry->typeName : u"", entry->type, entry->id});
  }
  if (t.lastLoaded != nullptr && t.lastLoaded != entry &&
      t.inReadOnlyFile[static_cast<std::size_t>(t.lastLoaded - t.entries.data())]) {
    givePagesBack(*t.lastLoaded);
  }
  t.lastLoaded = entry;
  return entry->data;
}

std::uint32_t sizeofResource(base::Instance module, Hrsrc resource) {
  const Entry* entry = entryOf(module, resource);
  return entry != nullptr ? entry->size : 0;
}

void installTable(std::span<const Entry> entries) {
  Table& t = table();
  t.installed.assign(entries.begin(), entries.end());
  rebuild(t);
}

void installStandIns(std::vector<StandIn> standIns) {
  Table& t = table();
  t.standIns = std::move(standIns);
  rebuild(t);
}

namespace device {

void noteReads(bool on) {
  Table& t = table();
  t.notingReads = on;
  if (!on) {
    t.reads.clear();
  }
}

std::vector<Read> takeReads() {
  std::vector<Read> taken;
  taken.swap(table().reads);
  return taken;
}

} // namespace device

} // namespace res
