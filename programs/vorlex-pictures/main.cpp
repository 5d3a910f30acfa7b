// vorlex-pictures: makes the show's stills and wide pictures from a person's
// own photos, into a folder the programs take with VORLEX_PICTURES or
// vorlex-xscreensaver --pictures.
//
// Exit codes: 0 when every picture was written; 2 for a wrong command line or
// when no photo could be read; 1 when the folder cannot take the pictures, or
// a picture could not be made or written.

#include "programs/vorlex-pictures/photo_files.h"
#include "programs/vorlex-pictures/photo_picture.h"
#include "programs/vorlex-pictures/photo_scale.h"
#include "programs/vorlex-pictures/picture_making.h"
#include "programs/vorlex-pictures/picture_options.h"
#include "programs/vorlex-pictures/picture_writer.h"
#include "programs/vorlex-pictures/show_slots.h"
#include "programs/vorlex-pictures/shown_name.h"
#include "programs/vorlex-pictures/slot_assignment.h"

#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kProgram = "vorlex-pictures";

// One line that says how far the work is: rewritten in place on a terminal,
// a line a picture anywhere else (the photos' headers are counted only on a
// terminal: a folder of thousands of them would be thousands of lines).
class Progress {
public:
  Progress() : terminal_(isatty(STDOUT_FILENO) != 0) {}
  bool terminal() const { return terminal_; }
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

void problem(Progress& progress, const std::string& what, const std::string& why) {
  progress.end();
  std::fprintf(stderr, "%s: %s: %s\n", kProgram, what.c_str(), photos::shownName(why).c_str());
}

// The photos whose headers can be read and whose size is within bounds; the
// others are named on standard error.
std::vector<photos::PhotoShape> readablePhotos(const std::vector<std::string>& inputs, Progress& progress) {
  const photos::PhotoFiles files = photos::findPhotoFiles(inputs);
  for (const std::string& line : files.problems) std::fprintf(stderr, "%s: %s\n", kProgram, line.c_str());
  std::vector<photos::PhotoShape> readable;
  for (std::size_t i = 0; i < files.paths.size(); ++i) {
    const std::string& path = files.paths[i];
    if (progress.terminal()) {
      progress.show("%s: reading photo %zu of %zu: %s", kProgram, i + 1, files.paths.size(),
                    photos::shownName(path).c_str());
    }
    auto file = photos::openPhotoFile(path);
    auto shape = std::holds_alternative<photos::PhotoFile>(file)
                     ? photos::readPhotoShape(std::get<photos::PhotoFile>(file))
                     : std::variant<photos::Shape, std::string>(std::get<std::string>(file));
    if (const auto* why = std::get_if<std::string>(&shape)) {
      problem(progress, photos::shownName(path), *why + "; skipped");
      continue;
    }
    readable.push_back({path, std::get<photos::Shape>(shape)});
  }
  progress.end();
  return readable;
}

// The work's progress on standard output, its problems on standard error.
class Report final : public photos::WorkReport {
public:
  explicit Report(Progress& progress) : progress_(progress) {}
  void photoSkipped(const std::string& photo, const std::string& why) override {
    problem(progress_, photos::shownName(photo), why + "; skipped");
  }
  void makingPicture(std::size_t done, std::size_t of, const photos::SlotShape& slot,
                     const std::string& photo) override {
    progress_.show("%s: picture %zu of %zu: %d.jpg (%dx%d) from %s", kProgram, done, of, slot.id, slot.shape.width,
                   slot.shape.height, photos::shownName(photo).c_str());
  }
  void pictureFailed(const photos::SlotShape& slot, const std::string& photo, const std::string& why) override {
    problem(progress_, std::to_string(slot.id) + ".jpg from " + photos::shownName(photo), why);
  }

private:
  Progress& progress_;
};

// One line for each photo that is enlarged more than is kind to it.
void warnOfEnlargements(const std::vector<photos::SlotShape>& slots, const std::vector<photos::PhotoShape>& photos,
                        const std::vector<std::size_t>& chosen) {
  for (std::size_t p = 0; p < photos.size(); ++p) {
    double most = 0;
    std::size_t soft = 0;
    std::size_t used = 0;
    for (std::size_t s = 0; s < slots.size(); ++s) {
      if (chosen[s] != p) continue;
      ++used;
      const double factor = photos::enlargement(photos[p].shape, slots[s].shape);
      most = std::max(most, factor);
      soft += factor > photos::kSoftEnlargement ? 1 : 0;
    }
    if (soft == 0) continue;
    std::fprintf(stderr,
                 "%s: warning: %s is only %dx%d pixels: enlarged up to %.1fx for %zu of its %zu pictures, "
                 "which will look soft\n",
                 kProgram, photos::shownName(photos[p].name).c_str(), photos[p].shape.width,
                 photos[p].shape.height, most, soft, used);
  }
}

} // namespace

int main(int argc, char** argv) {
  const auto parsed = photos::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (const auto* message = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "%s: %s\n%s", kProgram, photos::shownName(*message).c_str(), photos::kUsage);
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
  const std::string into = photos::shownName(options.into);
  const std::vector<photos::SlotShape> slots = photos::showSlots();
  std::vector<std::int32_t> ids;
  for (const photos::SlotShape& slot : slots) ids.push_back(slot.id);

  Progress progress;
  const std::vector<photos::PhotoShape> photos = readablePhotos(options.inputs, progress);
  if (photos.empty()) {
    std::fprintf(stderr, "%s: none of the photos given could be read; nothing was written\n", kProgram);
    return 2;
  }
  auto opened = photos::OutputFolder::open(options.into, ids);
  if (const auto* why = std::get_if<std::string>(&opened)) {
    std::fprintf(stderr, "%s: %s: %s; nothing was written\n", kProgram, into.c_str(), why->c_str());
    return 1;
  }
  const auto& folder = std::get<photos::OutputFolder>(opened);
  if (const auto strays = folder.strays(ids); strays.count > 0) {
    std::fprintf(stderr,
                 "%s: %s: %zu other file%s named like the show's pictures (%s%s) %s not used by the show; "
                 "left as %s\n",
                 kProgram, into.c_str(), strays.count, strays.count == 1 ? "" : "s",
                 photos::shownName(strays.first).c_str(), strays.count == 1 ? "" : ", ...",
                 strays.count == 1 ? "is" : "are", strays.count == 1 ? "it is" : "they are");
  }

  Report report(progress);
  const photos::MadePictures made = photos::makePictures(slots, photos::showNeighbours(slots), photos, report);
  progress.end();
  if (made.chosen.empty()) {
    if (folder.made()) rmdir(options.into.c_str()); // as it was: not there
    std::fprintf(stderr, "%s: none of the photos given could be read; nothing was written\n", kProgram);
    return 2;
  }
  warnOfEnlargements(slots, photos, made.chosen);
  std::size_t written = 0;
  std::size_t failures = 0;
  for (std::size_t s = 0; s < slots.size(); ++s) {
    if (!made.jpegs[s]) {
      ++failures;
      continue;
    }
    if (const std::string why = folder.write(slots[s].id, *made.jpegs[s]); !why.empty()) {
      std::fprintf(stderr, "%s: %s/%d.jpg: %s\n", kProgram, into.c_str(), slots[s].id, why.c_str());
      ++failures;
      continue;
    }
    ++written;
  }
  std::size_t used = 0;
  for (std::size_t p = 0; p < photos.size(); ++p) {
    used += std::find(made.chosen.begin(), made.chosen.end(), p) != made.chosen.end() ? 1 : 0;
  }
  std::printf("%s: %zu of %zu pictures from %zu photos in %s\n", kProgram, written, slots.size(), used,
              into.c_str());
  return failures == 0 ? 0 : 1;
}
