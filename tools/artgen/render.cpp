/*
 * Draws and encodes the entries on several threads that share one counter into a size-sorted
 * order. Results go back by original index, so their order matches the entries whichever thread
 * finishes first.
 */
#include "tools/artgen/render.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "tools/artgen/picture.h"

namespace artgen {

std::vector<EncodedPicture> renderPictures(const std::vector<CatalogueEntry>& entries, unsigned threads) {
  std::vector<EncodedPicture> results(entries.size());
  // The biggest pictures first, so no thread is left with a long one at the end.
  std::vector<std::size_t> order(entries.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return entries[a].width * entries[a].height > entries[b].width * entries[b].height;
  });
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    // The atomic increment hands each position to one thread, so writes to results never share a
    // slot and need no lock.
    for (std::size_t n = next++; n < order.size(); n = next++) {
      const CatalogueEntry& e = entries[order[n]];
      results[order[n]] = encodeJpegWithin(drawPicture(e).toRgb8(), e.width, e.height, e.targetBytes);
    }
  };
  std::vector<std::thread> pool;
  // Counts from 1 because the calling thread works too.
  for (unsigned t = 1; t < std::max(1U, threads); ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  return results;
}

} // namespace artgen
