#pragma once
// The JPEG library on its own, as the benchmarks and the floors measure the
// picture loads beside it: a picture resource's bytes decoded with default
// parameters into a plain buffer, from memory or through a temporary file
// written, read back with the library's stdio source and deleted, as the load
// does.

#include <cstdint>
#include <vector>

namespace benchpeers {

struct Bytes {
  const unsigned char* data = nullptr;
  unsigned long size = 0;
};

// The bytes of picture resource `id` of the program's own module; none when
// there is no such picture.
Bytes resourceBytes(std::int32_t id);

void decodeFromMemory(const Bytes& bytes, std::vector<unsigned char>& out);
// The temporary file lives in the load's own folder. `out` is left empty when
// the file cannot be read back.
void decodeThroughFile(const Bytes& bytes, std::vector<unsigned char>& out);
// The pictures `ids` in turn, each through the temporary file into `out`, as
// the floors make a frame's loads.
void decodePicturesThroughFile(const std::vector<std::int32_t>& ids, std::vector<unsigned char>& out);

} // namespace benchpeers
