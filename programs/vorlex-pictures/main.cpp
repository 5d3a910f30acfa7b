// vorlex-pictures: makes the show's stills and wide pictures from a person's
// own photos, into a folder the programs take with VORLEX_PICTURES or
// vorlex-xscreensaver --pictures.
//
// Exit codes: 0 when every picture was written; 2 for a wrong command line or
// when no photo could be read; 1 when a picture could not be made or written.

#include "pictures/picture_catalogue.h"
#include "programs/vorlex-pictures/photo_files.h"
#include "programs/vorlex-pictures/photo_picture.h"
#include "programs/vorlex-pictures/picture_options.h"
#include "programs/vorlex-pictures/picture_writer.h"
#include "programs/vorlex-pictures/slot_assignment.h"
#include "show/picture_slots.h"
#include "pictures/picture_check.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kProgram = "vorlex-pictures";

// One line that says how far the work is: rewritten in place on a terminal,
// a line a step anywhere else.
class Progress {
public:
  Progress() : terminal_(isatty(STDOUT_FILENO) != 0) {}
  void show(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    std::va_list arguments;
    va_start(arguments, format);
    if (terminal_) std::fputs("\r\033[K", stdout);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::fputs(terminal_ ? "" : "\n", stdout);
    std::fflush(stdout);
    open_ = terminal_;
  }
  // Ends the line before anything else is written.
  void end() {
    if (open_) std::fputs("\n", stdout);
    std::fflush(stdout);
    open_ = false;
  }

private:
  bool terminal_;
  bool open_ = false;
};

std::vector<photos::SlotShape> slotShapes() {
  std::vector<photos::SlotShape> slots;
  for (const std::int32_t id : kPictureSlots) {
    if (const CataloguePicture* picture = findCataloguePicture(id)) {
      slots.push_back({id, {picture->width, picture->height}});
    }
  }
  return slots;
}

// The photos that can be read, each named with its shape; the others are
// named on standard error.
std::vector<photos::PhotoShape> readablePhotos(const std::vector<std::string>& inputs, Progress& progress) {
  const photos::PhotoFiles files = photos::findPhotoFiles(inputs);
  for (const std::string& problem : files.problems) std::fprintf(stderr, "%s: %s\n", kProgram, problem.c_str());
  std::vector<photos::PhotoShape> readable;
  for (std::size_t i = 0; i < files.paths.size(); ++i) {
    const std::string& path = files.paths[i];
    progress.show("%s: reading photo %zu of %zu: %s", kProgram, i + 1, files.paths.size(), path.c_str());
    const auto shape = photos::readPhotoShape(path);
    if (const auto* why = std::get_if<std::string>(&shape)) {
      progress.end();
      std::fprintf(stderr, "%s: %s: %s; skipped\n", kProgram, path.c_str(), why->c_str());
      continue;
    }
    readable.push_back({path, std::get<photos::Shape>(shape)});
  }
  progress.end();
  return readable;
}

} // namespace

int main(int argc, char** argv) {
  const auto parsed = photos::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (const auto* message = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "%s: %s\n%s", kProgram, message->c_str(), photos::kUsage);
    return 2;
  }
  const auto& options = std::get<photos::Options>(parsed);
  if (options.help) {
    std::fputs(photos::kUsage, stdout);
    return 0;
  }
  const photos::ImageLibrary library(kProgram);
  if (!library.ok()) {
    std::fprintf(stderr, "%s: the image library did not start\n", kProgram);
    return 1;
  }

  Progress progress;
  const std::vector<photos::PhotoShape> photos = readablePhotos(options.inputs, progress);
  if (photos.empty()) {
    std::fprintf(stderr, "%s: none of the photos given could be read; nothing was written\n", kProgram);
    return 2;
  }
  if (const std::string why = photos::prepareFolder(options.into); !why.empty()) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, options.into.c_str(), why.c_str());
    return 1;
  }

  const std::vector<photos::SlotShape> slots = slotShapes();
  const std::vector<std::size_t> chosen = photos::assignPhotos(slots, photos);
  int failures = 0;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const photos::SlotShape& slot = slots[i];
    const std::string& photo = photos[chosen[i]].name;
    progress.show("%s: picture %zu of %zu: %d.jpg (%dx%d) from %s", kProgram, i + 1, slots.size(), slot.id,
                  slot.shape.width, slot.shape.height, photo.c_str());
    auto made = photos::makePicture(photo, slot.shape);
    std::string why;
    if (const auto* fault = std::get_if<std::string>(&made)) {
      why = *fault;
    } else {
      const auto& jpeg = std::get<std::vector<std::uint8_t>>(made);
      why = picture_check::checkPicture(jpeg, slot.shape.width, slot.shape.height);
      if (why.empty()) why = photos::writePicture(options.into, slot.id, jpeg);
    }
    if (!why.empty()) {
      progress.end();
      std::fprintf(stderr, "%s: %d.jpg from %s: %s\n", kProgram, slot.id, photo.c_str(), why.c_str());
      ++failures;
    }
  }
  progress.end();
  std::printf("%s: %zu pictures from %zu photos in %s\n", kProgram,
              slots.size() - static_cast<std::size_t>(failures), photos.size(), options.into.c_str());
  return failures == 0 ? 0 : 1;
}
