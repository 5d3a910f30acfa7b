#pragma once
// Screenshots as PNG files.

#include "tests/support/x_session.h"

#include <string>

namespace e2e {

bool savePng(const xtest::Image& image, const std::string& path);

} // namespace e2e
