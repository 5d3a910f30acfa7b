/*
 * Times one decoder on one picture; the bytes are fetched before the loop and the output buffer is
 * reused, so neither lookup nor regrowth recurs in it.
 */
#include "bench/peers/decode_timing.h"

namespace benchpeers {

void timeDecode(benchmark::State& state, std::int32_t id,
                void (*decode)(const Bytes& bytes, std::vector<unsigned char>& out)) {
  const Bytes bytes = resourceBytes(id);
  if (!bytes.data) {
    state.SkipWithError("no such picture");
    return;
  }
  std::vector<unsigned char> out;
  for (auto _ : state) {
    decode(bytes, out);
    benchmark::DoNotOptimize(out.data());
  }
  // Checked once, after the timing, on the last iteration's output.
  if (out.empty()) state.SkipWithError("nothing was decoded (the temporary file could not be read back)");
}

} // namespace benchpeers
