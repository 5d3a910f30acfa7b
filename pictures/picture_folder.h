#pragma once
// A folder of the person's own pictures, read when a program starts: each
// <id>.jpg of a still or wide slot that fits the catalogue stands in for the
// show's own picture of that id. Everything else of the folder is named and
// left out; the show then uses its own picture. The folder is outside input:
// only regular files named for an id are opened, links are not followed, and
// no file is read past a size no picture of the show comes near.

#include "platform/res/res.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace picture_folder {

inline constexpr std::size_t kMaxPictureBytes = 4 * 1024 * 1024;

struct FolderPictures {
  std::vector<res::StandIn> standIns; // "JPG" resources, in id order
  std::vector<std::string> notes;     // one line for each file left out, and for an unusable folder
};

// The pictures of `folder`, or of the folder that holds it when it names a
// file. A folder without any file named for a picture of the show gets one
// note, which says how to make one, and no others.
FolderPictures readPictureFolder(const std::string& folder);

// The folder named by `option` when given, else by $VORLEX_PICTURES; an empty
// name is none. Installs its pictures as stand-ins and writes each note to
// standard error after "<program>: ". Never fails: without a usable folder the
// show's own pictures are used.
void usePictureFolder(const char* program, const std::optional<std::string>& option = std::nullopt);

} // namespace picture_folder
