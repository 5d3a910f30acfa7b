#pragma once
// Writes the resource table as C++ source: the bytes of every resource and a
// static constructor that installs the table before main runs.

#include "tools/respack/resource.h"

#include <ostream>
#include <vector>

namespace respack {

void writeTableSource(std::ostream& out, const std::vector<Resource>& resources);

} // namespace respack
