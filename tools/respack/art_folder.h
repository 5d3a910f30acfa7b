#pragma once
// Reads the show's pictures from a folder of <id>.jpg and holds each one
// against the catalogue.

#include "tools/respack/resource.h"

#include <string>
#include <vector>

namespace respack {

struct ArtFolder {
  std::vector<Resource> pictures;  // "JPG" resources, in catalogue order
  std::vector<std::string> faults; // "<file>: <why>", one per unfit file
};

// Every catalogue id must have its file, fit to be shown; a numbered .jpg whose
// id the catalogue has no picture for is a fault too.
ArtFolder readArtFolder(const std::string& folder);

} // namespace respack
