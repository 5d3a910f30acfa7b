#pragma once
// A resource table of a test's own, holding its bytes for as long as it lives.

#include "common/system_facts.h"
#include "platform/res/res.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace fixture {

class TestTable {
public:
  void addJpg(std::int32_t id, std::vector<std::uint8_t> bytes) {
    const std::vector<std::uint8_t>& kept = blobs_.emplace_back(std::move(bytes));
    entries_.push_back({kPictureResourceType, 0, id, kept.data(), static_cast<std::uint32_t>(kept.size())});
  }
  void install() const { res::installTable(entries_); }

private:
  std::deque<std::vector<std::uint8_t>> blobs_;
  std::vector<res::Entry> entries_;
};

} // namespace fixture
