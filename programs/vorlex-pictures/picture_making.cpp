#include "programs/vorlex-pictures/picture_making.h"

#include "programs/vorlex-pictures/photo_files.h"
#include "programs/vorlex-pictures/photo_picture.h"
#include "programs/vorlex-pictures/photo_scale.h"
#include "pictures/picture_check.h"

#include <algorithm>

namespace photos {
namespace {

std::vector<std::size_t> slotsOf(std::size_t photo, const std::vector<std::size_t>& chosen) {
  std::vector<std::size_t> slots;
  for (std::size_t s = 0; s < chosen.size(); ++s) {
    if (chosen[s] == photo) slots.push_back(s);
  }
  return slots;
}

std::variant<vips::VImage, std::string> decode(const PhotoShape& photo, Shape kept) {
  auto file = openPhotoFile(photo.name);
  if (const auto* why = std::get_if<std::string>(&file)) return *why;
  return decodePhoto(std::get<PhotoFile>(file), photo.shape, kept);
}

// The first photo that no slot uses and that proves corrupt when it is
// decoded (each decoded once, at a small size); photos.size() when none is.
std::size_t firstCorruptUnused(const std::vector<PhotoShape>& photos, const std::vector<std::size_t>& chosen,
                               const std::vector<bool>& broken, std::vector<bool>& checked, WorkReport& report) {
  constexpr Shape kSmall{32, 32};
  for (std::size_t p = 0; p < photos.size(); ++p) {
    if (broken[p] || checked[p] || std::find(chosen.begin(), chosen.end(), p) != chosen.end()) continue;
    checked[p] = true;
    const auto decoded = decode(photos[p], kSmall);
    if (const auto* why = std::get_if<std::string>(&decoded)) {
      report.photoSkipped(photos[p].name, *why);
      return p;
    }
  }
  return photos.size();
}

} // namespace

// Each photo is decoded once, at the size the largest of its pictures needs,
// and all its pictures are cut from that. A photo that turns out corrupt is
// named and left out, and the pictures are shared out again among the rest;
// the pictures of the photos that keep their slots stay as made.
MadePictures makePictures(const std::vector<SlotShape>& slots, const std::vector<Neighbours>& neighbours,
                          const std::vector<PhotoShape>& photos, WorkReport& report) {
  std::vector<bool> broken(photos.size(), false);
  std::vector<bool> checked(photos.size(), false); // decoded whole, without a fault
  MadePictures made;
  std::vector<std::size_t> from(slots.size(), photos.size()); // the photo each picture was made from
  made.jpegs.resize(slots.size());
  std::size_t done = 0;
  for (;;) {
    std::vector<PhotoShape> usable;
    std::vector<std::size_t> index; // into `photos`
    for (std::size_t p = 0; p < photos.size(); ++p) {
      if (!broken[p]) usable.push_back(photos[p]), index.push_back(p);
    }
    if (usable.empty()) {
      made.chosen.clear();
      return made;
    }
    made.chosen = assignPhotos(slots, usable, neighbours);
    for (std::size_t& photo : made.chosen) photo = index[photo];
    // The next photo with a picture not yet made from it, in slot order.
    std::size_t next = photos.size();
    for (std::size_t s = 0; s < slots.size() && next == photos.size(); ++s) {
      if (from[s] != made.chosen[s]) next = made.chosen[s];
    }
    if (next == photos.size()) {
      // Every picture is made; the photos left over are read through once
      // (small, which is quick) so that a corrupt one is named too, and kept
      // out of the sharing as it would have been had it been used.
      const std::size_t bad = firstCorruptUnused(photos, made.chosen, broken, checked, report);
      if (bad == photos.size()) return made;
      broken[bad] = true;
      continue;
    }

    const PhotoShape& photo = photos[next];
    const std::vector<std::size_t> mine = slotsOf(next, made.chosen);
    std::vector<Shape> sizes;
    for (const std::size_t s : mine) sizes.push_back(slots[s].shape);
    auto decoded = decode(photo, keptSize(photo.shape, sizes));
    if (const auto* why = std::get_if<std::string>(&decoded)) {
      report.photoSkipped(photo.name, *why);
      broken[next] = true;
      continue;
    }
    checked[next] = true;
    for (const std::size_t s : mine) {
      const SlotShape& slot = slots[s];
      if (from[s] == next) continue;
      done = std::min(done + 1, slots.size()); // pictures made again for a photo found corrupt count once
      report.makingPicture(done, slots.size(), slot, photo.name);
      auto picture = makePicture(std::get<vips::VImage>(decoded), slot.shape);
      std::string why;
      if (const auto* fault = std::get_if<std::string>(&picture)) {
        why = *fault;
      } else {
        why = picture_check::checkPicture(std::get<std::vector<std::uint8_t>>(picture), slot.shape.width,
                                          slot.shape.height);
      }
      from[s] = next;
      if (why.empty()) {
        made.jpegs[s] = std::move(std::get<std::vector<std::uint8_t>>(picture));
      } else {
        made.jpegs[s].reset();
        report.pictureFailed(slot, photo.name, why);
      }
    }
  }
}

} // namespace photos
