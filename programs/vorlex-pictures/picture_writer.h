#pragma once
// Writing the show's pictures into the folder the programs read.

#include <cstdint>
#include <string>
#include <vector>

namespace photos {

// Makes the folder (and the folders above it) when missing. Empty when it is
// there to write in, else why not.
std::string prepareFolder(const std::string& folder);

// Writes <folder>/<id>.jpg whole or not at all: into a file of its own first,
// then renamed over the old one. Empty when written, else why not.
std::string writePicture(const std::string& folder, std::int32_t id, const std::vector<std::uint8_t>& jpeg);

} // namespace photos
