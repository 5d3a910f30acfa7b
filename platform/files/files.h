#pragma once
// Files of the device. A bare file name (no directory part) resolves inside the
// process's private directory: made 0700 in $XDG_RUNTIME_DIR, else under $TMPDIR
// or /tmp, on first use, and removed when the process ends (also when it ends
// through exit()). It is locked while the process lives; the folders of runs
// that were killed are removed by the next run that makes one in the same place.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace files {

// The host path a device file name stands for. Nothing when the private
// directory cannot be made.
std::optional<std::string> resolve(const char16_t* name);

// The private directory, made on first use; nothing when it cannot be made.
std::optional<std::string> privateDirectory();

// A file handle; 0 is none.
struct Hfile {
  std::int32_t value = 0;
  constexpr explicit operator bool() const { return value != 0; }
};

// Creates the file for writing, replacing one that exists: created exclusively
// with mode 0600, never through a link. None when it cannot be made.
Hfile createForWrite(const char16_t* name);
// False unless all `count` bytes were written. A file made by createForWrite
// that cannot take them all (no space left, the file size limit) is removed at
// once, so that no part of it is ever read as the whole, and the cause is said
// on standard error, once for each cause in a run.
bool write(Hfile file, const void* data, std::uint32_t count, std::uint32_t* written);
bool close(Hfile file);
bool deleteFile(const char16_t* name);
bool exists(const char16_t* name);

// The runtime library's stream open, by wide name and wide mode ("rb", "wb").
std::FILE* wfopen(const char16_t* name, const char16_t* mode);

// The per-user directory for the instance lock and the instance's socket:
// $XDG_RUNTIME_DIR, else a 0700 directory of the user's under the temp folder,
// checked to be the user's own. Nothing when no such place can be had.
std::optional<std::string> userRuntimeDirectory();

// The user's own state folder for the program, the place of last resort for the
// instance lock and socket: $XDG_STATE_HOME/vorlex, else ~/.local/state/vorlex,
// made 0700 as needed and checked to be the user's own, not writable by others
// and not a link. Nothing when no such place can be had.
std::optional<std::string> userStateDirectory();

} // namespace files
