// The 24-bit picture builder and the growing row buffer with random sizes,
// each held to a plain model: every pixel of the bitmap where it belongs and
// every padding byte zero; every appended byte in the buffer, in order, and
// the buffer grown in whole steps only.

#include "pictures/grow_buffer.h"
#include "pictures/picture_builder.h"
#include "platform/gdi/wiring.h"
#include "platform/gdi/diagnostics.h"
#include "platform/gdi/gdi.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// An abort is reported by the fuzzer as a crash on the current input and, unlike assert, stays
// active when NDEBUG is defined.
void check(bool condition) {
  if (!condition) std::abort();
}

// Sizes start below zero so that empty and negative pictures are tried too.
void fuzzBuilder(FuzzedDataProvider& input) {
  const std::int32_t width = input.ConsumeIntegralInRange<std::int32_t>(-3, 700);
  const std::int32_t height = input.ConsumeIntegralInRange<std::int32_t>(-3, 40);
  const std::size_t bytes = width > 0 && height > 0 ? static_cast<std::size_t>(width) * height * 3 : 0;
  std::vector<std::uint8_t> rgb = input.ConsumeBytes<std::uint8_t>(bytes);
  // A short input yields fewer bytes than asked for. The filler differs from byte to byte (7, 158,
  // 53 from index 0), so swapped channels or shifted pixels show up.
  for (std::size_t i = rgb.size(); i < bytes; ++i) rgb.push_back(static_cast<std::uint8_t>(i * 151 + 7));

  // Counted before the bitmap exists, so that anything left behind shows as a difference at the
  // end.
  const std::size_t liveBefore = gdi::device::liveObjects();
  const gdi::Bitmap bitmap = makeBitmapFromRgb(bytes > 0 ? rgb.data() : nullptr, width, height);
  // Sizes without pixels only have to return; whether a bitmap comes back is not checked.
  if (width <= 0 || height <= 0) {
    if (bitmap) gdi::deleteObject(bitmap);
    return;
  }
  check(static_cast<bool>(bitmap));
  gdi::BitmapDesc desc;
  check(gdi::getBitmapInfo(bitmap, &desc));
  const std::int32_t padded = align4(width);
  check(desc.width == padded && desc.height == height && desc.bitsPixel == 24);
  check(desc.contentWidth == width);
  check(desc.widthBytes == padded * 3 && desc.bits != nullptr);

  // Memory row r holds picture row height - 1 - r, blue, green, red.
  const auto* memory = static_cast<const std::uint8_t*>(desc.bits);
  for (std::int32_t r = 0; r < height; ++r) {
    const std::uint8_t* row = memory + static_cast<std::size_t>(r) * desc.widthBytes;
    const std::uint8_t* source = rgb.data() + static_cast<std::size_t>(height - 1 - r) * width * 3;
    for (std::int32_t x = 0; x < width; ++x) {
      check(row[3 * x] == source[3 * x + 2] && row[3 * x + 1] == source[3 * x + 1] &&
            row[3 * x + 2] == source[3 * x]);
    }
    // Padding begins after the real pixels, not after the widened width.
    for (std::int32_t i = 3 * width; i < desc.widthBytes; ++i) check(row[i] == 0);
  }
  check(gdi::deleteObject(bitmap));
  check(gdi::device::liveObjects() == liveBefore);
}

// Applies random operations to the buffer and to a plain vector, and compares the two after each
// one.
void fuzzGrowBuffer(FuzzedDataProvider& input) {
  cGrowBuffer buffer;
  check(buffer.capacity == 0 && buffer.used == 0 && buffer.growStep == cGrowBuffer::kGrowStep);
  // Mostly small steps, so that a short input grows the buffer many times.
  if (input.ConsumeBool()) buffer.growStep = input.ConsumeIntegralInRange<std::int32_t>(-2, 4096);
  // A step of zero or less is a valid case here: grow must then refuse and leave the capacity
  // alone.
  const std::int32_t step = buffer.growStep;
  std::vector<std::uint8_t> model;
  // The size limit bounds the time and memory one input can take.
  while (input.remaining_bytes() > 0 && model.size() < (1u << 20)) {
    const int what = input.ConsumeIntegralInRange(0, 9);
    if (what == 0) {
      const std::int32_t before = buffer.capacity;
      const bool grew = buffer.grow();
      check(grew == (step > 0));
      check(buffer.capacity == (grew ? before + step : before));
    } else {
      const std::int32_t count = input.ConsumeIntegralInRange<std::int32_t>(-2, 3000);
      const bool none = what == 1;
      std::vector<std::uint8_t> bytes = input.ConsumeBytes<std::uint8_t>(count > 0 ? count : 0);
      // Makes the vector exactly count bytes long even when the input ran out, so append never
      // reads past it.
      bytes.resize(count > 0 ? static_cast<std::size_t>(count) : 0, 0x5A);
      const bool added = buffer.append(none ? nullptr : bytes.data(), count);
      // Without a positive step the capacity stays 0, so only an empty append can succeed.
      const bool fits = step > 0 || static_cast<std::int64_t>(model.size()) + count <= buffer.capacity;
      // A null source is acceptable only with a count of 0; a negative count is refused either
      // way.
      const bool expected = count >= 0 && !(none && count > 0) && fits;
      check(added == expected);
      // A refused append leaves the model as it was, so the checks below also prove that the
      // buffer kept its contents.
      if (added) model.insert(model.end(), bytes.begin(), bytes.end());
    }
    check(buffer.used == static_cast<std::int32_t>(model.size()));
    check(buffer.used <= buffer.capacity);
    // Testing the step first also avoids a remainder by zero.
    check(step <= 0 || buffer.capacity % step == 0);
    // The empty case is split off because memcmp must not be given a null pointer, even for zero
    // bytes.
    check(model.empty() || std::memcmp(buffer.data, model.data(), model.size()) == 0);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  // The first draw picks the half to run, so one corpus serves both.
  if (input.ConsumeBool()) {
    fuzzBuilder(input);
  } else {
    fuzzGrowBuffer(input);
  }
  return 0;
}
