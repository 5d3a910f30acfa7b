#pragma once
// A benchmark's loop over the JPEG library alone.

#include "bench/peers/library_decode.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace benchpeers {

// Picture `id` decoded by `decode` each iteration. It fails when there is no
// such picture or nothing was decoded.
void timeDecode(benchmark::State& state, std::int32_t id,
                void (*decode)(const Bytes& bytes, std::vector<unsigned char>& out));

} // namespace benchpeers
