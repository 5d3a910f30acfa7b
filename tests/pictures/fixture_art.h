#pragma once
// A stand-in for the artwork: every catalogue picture at its size, plain
// gradients, so the packer and the table can be tested without the real art.

#include <string>

namespace fixture {

// Writes <folder>/<id>.jpg for every catalogue picture; false on a write error.
bool writeFixtureArt(const std::string& folder);

} // namespace fixture
