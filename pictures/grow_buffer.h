#pragma once
// A byte block from the runtime heap that grows linearly, one fixed step at a
// time, as rows are appended to it.

#include "common/system_facts.h"

#include <cstdint>

class cGrowBuffer {
public:
  // The size of one surface-sized picture at 3 bytes a pixel.
  static constexpr std::int32_t kGrowStep = kSurfaceWidth * kSurfaceHeight * 3;

  cGrowBuffer();
  ~cGrowBuffer();
  cGrowBuffer(const cGrowBuffer&) = delete;
  cGrowBuffer& operator=(const cGrowBuffer&) = delete;

  // Adds count bytes at the end, growing as needed; false (nothing added) when
  // the block cannot grow that far.
  bool append(const void* bytes, std::int32_t count);
  // Enlarges the block by growStep bytes; false when that fails (the block
  // stays as it was).
  bool grow();

  std::int32_t capacity = 0;         // bytes allocated for data
  std::int32_t growStep = kGrowStep; // bytes added at each growth
  std::int32_t used = 0;             // bytes filled so far; never above capacity
  std::uint8_t* data = nullptr;      // the block
};
