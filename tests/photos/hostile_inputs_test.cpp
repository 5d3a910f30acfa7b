// vorlex-pictures handed what a hostile or careless person might hand it:
// each case is answered with a line that names what is wrong and an exit
// code that says what happened, in little time and memory, and nothing
// outside the output folder changes.

#include "show/picture_slots.h"
#include "tests/photos/hostile_photos.h"
#include "tests/photos/photo_fixtures.h"
#include "tests/photos/program_run.h"
#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

#if defined(__SANITIZE_ADDRESS__)
#define VORLEX_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Asked in a nested #if, because a preprocessor that lacks __has_feature could not parse the call
// even behind a defined() test on the same line.
#define VORLEX_SANITIZED 1
#endif
#endif
#ifdef VORLEX_SANITIZED
// The address sanitizer maps terabytes of shadow memory and runs several
// times slower: its build checks what the tool does, not what it costs.
constexpr bool kMeasured = false;
constexpr unsigned long long kAddressSpace = RLIM_INFINITY;
#else
constexpr bool kMeasured = true;
constexpr unsigned long long kAddressSpace = 2147483648ULL; // as prlimit --as=2147483648
#endif
constexpr double kMostSeconds = 5;
// Half of the 2048 MiB that kAddressSpace allows, so a run can stay within its limit and still
// fail the check on its peak.
constexpr long kMostMegabytes = 1024;

// What a folder tree holds: each entry's kind, size, time and link target,
// and the bytes of each file.
using Snapshot = std::map<std::string, std::string>;

// Walks `root` without following links and leaves out `except` with all below it. Two results
// compare equal only if no entry came, went or changed in what is recorded. Access times are not
// recorded, so reading a photo is no change. Nor is `root` itself an entry: its own time moves
// when the program makes the output folder inside it.
Snapshot snapshot(const std::string& root, const std::string& except) {
  Snapshot found;
  std::error_code error;
  // The overloads with an error code turn a folder that cannot be read into the end of the walk; a
  // range-for would throw there.
  for (auto it = fs::recursive_directory_iterator(root, error); it != fs::recursive_directory_iterator();
       it.increment(error)) {
    const std::string path = it->path().string();
    // The added slash keeps a sibling that merely begins alike: with `except` at world/show,
    // world/show/1.jpg is passed over but world/showcase is not.
    if (path == except || path.starts_with(except + "/")) {
      // Without this the walk would still go down into the folder, and an error in there would end
      // it early and lose the entries that follow.
      if (it->is_directory() && !it->is_symlink()) it.disable_recursion_pending();
      continue;
    }
    struct stat status {};
    // lstat describes a link itself, so a planted link shows up as a link and not as the file it
    // points to.
    lstat(path.c_str(), &status);
    // The mode holds the kind and the permission bits, so a chmod counts as a change. The time in
    // nanoseconds shows a file rewritten with the same bytes.
    std::string what = std::to_string(status.st_mode) + " " + std::to_string(status.st_size) + " " +
                       std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec);
    if (S_ISLNK(status.st_mode)) what += " -> " + fs::read_symlink(path, error).string();
    // Only regular files are opened: reading the FIFO that one case plants would block for want of
    // a writer.
    if (S_ISREG(status.st_mode)) {
      const auto bytes = phototest::readBytes(path);
      what += " " + std::string(bytes.begin(), bytes.end());
    }
    found[path] = what;
  }
  return found;
}

// A small tmpfs (read-only with MS_RDONLY), unmounted when it goes. Where
// mounting is not allowed, a plain folder that the run may put no more than
// the tmpfs would hold into (limitedBytes(): the run's file size limit), or,
// read-only, nothing (empty path()).
class SmallDisk {
public:
  // 65536 bytes, used both as the size of the tmpfs and as the file size limit that stands in for
  // it.
  static constexpr unsigned long long kBytes = 64 * 1024;

  explicit SmallDisk(const std::string& at, unsigned long flags = 0) {
    fs::create_directories(at);
    const std::string options = "size=" + std::to_string(kBytes) + ",mode=0700";
    // Mounting needs privileges the test may lack. On failure a writable disk falls back to the
    // plain folder, while a read-only one leaves path() empty, which its case turns into a skip.
    if (mount("tmpfs", at.c_str(), "tmpfs", MS_NOSUID | MS_NODEV | flags, options.c_str()) == 0) {
      path_ = mounted_ = at;
    } else if ((flags & MS_RDONLY) == 0) {
      path_ = at;
    }
  }
  ~SmallDisk() {
    // MNT_DETACH takes the mount out of the tree at once even if something still holds it open, so
    // the scratch folder around it can then be removed.
    if (!mounted_.empty()) umount2(mounted_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  const std::string& path() const { return path_; }
  // Nonzero only for the fallback folder. A real tmpfs sets its own bound, and 0 is also what the
  // test passes for a case without a disk.
  unsigned long long limitedBytes() const { return !path_.empty() && mounted_.empty() ? kBytes : 0; }

private:
  std::string path_;
  std::string mounted_;
};

// One row of the table. In these rows exit code 0 goes with pictures written, 1 with an output
// folder that is refused or cannot take them, and 2 with no usable photo. An empty list from
// `make` means the case cannot be set up here.
struct Case {
  std::string name;
  // Makes the case's files in `world` and returns the photos to hand the
  // program; `out` is the output folder (made or not, as the case needs).
  std::function<std::vector<std::string>(const std::string& world, const std::string& out,
                                         std::unique_ptr<SmallDisk>& disk)>
      make;
  int code;
  // An empty text is found in any output, so such a row checks standard error through `mostLines`
  // alone; with 0 there it must be silent.
  std::string says;      // on standard error
  std::size_t mostLines; // standard error has at most this many lines
};

// Made on first use and reused within one `world`. A case must call it from its `make`, so that
// the photo is already in the first snapshot.
std::string goodPhoto(const std::string& world) {
  const std::string path = world + "/good.jpg";
  if (!fs::exists(path)) phototest::writeJpegPhoto(path, 640, 480, {180, 120, 60});
  return path;
}

const std::string kNoneRead = "none of the photos given could be read";

std::vector<Case> cases() {
  using phototest::Colour;
  // Turns a writer of one file into a `make`. It captures by value because the function it returns
  // is called after cases() has returned.
  auto one = [](auto write, std::string name) {
    return [write, name](const std::string& world, const std::string&, std::unique_ptr<SmallDisk>&) {
      const std::string path = world + "/" + name;
      write(path);
      return std::vector<std::string>{path};
    };
  };
  auto header = [&](void (*write)(const std::string&, int, int), std::string name, int w, int h) {
    return one([write, w, h](const std::string& path) { write(path, w, h); }, std::move(name));
  };
  // The numbers keep the bounds apart. 100000x1 is a mere 0.1 megapixels, so its shape is what
  // refuses it. 8000x8000 is 64 megapixels, under the 100, but at 8 bytes each it needs 512 MB,
  // over the 300. 10000x9000 is 90 megapixels and must pass.
  return {
      {"a strip 100000x1", header(phototest::writeFlatPng, "strip-wide.png", 100000, 1), 2,
       "is 100000x1 pixels, too thin to fill a picture", 2},
      {"a strip 1x100000", header(phototest::writeFlatPng, "strip-tall.png", 1, 100000), 2,
       "is 1x100000 pixels, too thin to fill a picture", 2},
      {"a strip 16x40000", header(phototest::writeFlatPng, "thin.png", 16, 40000), 2,
       "is 16x40000 pixels, too narrow a strip to fill a picture", 2},
      {"a strip 20000x400, the longest taken", header(phototest::writeFlatPng, "panorama.png", 20000, 400), 0, "",
       0},
      {"a strip 800x16, the thinnest taken", header(phototest::writeFlatPng, "thin.png", 800, 16), 0,
       "enlarged up to 20.0x", 1},
      {"a PNG header of 65500x65500", header(phototest::writePngHeader, "bomb.png", 65500, 65500), 2,
       "is 65500x65500 pixels, more than the 100 megapixels", 2},
      {"a 16-bit interlaced PNG header of 8000x8000",
       header(phototest::writeDeepPngHeader, "deep.png", 8000, 8000), 2,
       "is 8000x8000 pixels of 8 bytes each, more than the 300 MB this tool decodes", 2},
      {"a GIF header of 65535x65535", header(phototest::writeGifHeader, "bomb.gif", 65535, 65535), 2,
       "is 65535x65535 pixels, more than the 100 megapixels", 2},
      {"a JPEG header of 65500x65500", header(phototest::writeJpegHeader, "bomb.jpg", 65500, 65500), 2,
       "is 65500x65500 pixels, more than the 100 megapixels", 2},
      {"a JPEG header of 8000x8000 with no picture data",
       header(phototest::writeJpegHeader, "empty.jpg", 8000, 8000), 2, "empty.jpg: VipsJpeg: ", 2},
      {"a WebP header of 16383x16383", header(phototest::writeWebpHeader, "bomb.webp", 16383, 16383), 2,
       "bomb.webp: ", 2},
      {"a TIFF header of 100000x100000", header(phototest::writeTiffHeader, "bomb.tif", 100000, 100000), 2,
       "is 100000x100000 pixels, more than the 100 megapixels", 2},
      {"an SVG of 1000000x1000000", header(phototest::writeSvg, "bomb.svg", 1000000, 1000000), 2,
       "bomb.svg: is of a kind this tool does not read (svgload_source)", 2},
      {"a PNG of 90 megapixels, just under the bound", header(phototest::writeFlatPng, "big.png", 10000, 9000), 0,
       "", 0},
      {"a JPEG cut in half with an end marker", one(phototest::writeJpegCutInHalf, "half.jpg"), 2,
       "half.jpg: VipsJpeg: ", 2},
      {"a JPEG with 200 bytes flipped", one(phototest::writeJpegWithFlippedBytes, "flipped.jpg"), 2,
       "flipped.jpg: VipsJpeg: ", 2},
      {"a corrupt JPEG beside a good photo, with a name of control bytes",
       [](const std::string& world, const std::string&, std::unique_ptr<SmallDisk>&) {
         // The name holds a newline, a terminal colour sequence and a byte that is not UTF-8. The
         // message must show them escaped; a raw newline would also break the limit of one line.
         const std::string odd = world + "/odd\n\x1b[31m\xff.jpg";
         phototest::writeJpegCutInHalf(odd);
         return std::vector<std::string>{odd, goodPhoto(world)};
       },
       0, "/odd\\n\\x1b[31m\\xff.jpg: VipsJpeg: ", 1},
      {"/dev/zero",
       [](const std::string&, const std::string&, std::unique_ptr<SmallDisk>&) {
         // Reading this device never reaches an end, so it has to be refused by its kind.
         return std::vector<std::string>{"/dev/zero"};
       },
       2, "/dev/zero: is a device, not a photo; skipped", 2},
      {"a FIFO",
       [](const std::string& world, const std::string&, std::unique_ptr<SmallDisk>&) {
         mkfifo((world + "/pipe.jpg").c_str(), 0600);
         return std::vector<std::string>{world + "/pipe.jpg"};
       },
       2, "pipe.jpg: is a pipe, not a photo; skipped", 2},
      {"a file of /proc",
       [](const std::string&, const std::string&, std::unique_ptr<SmallDisk>&) {
         // The kernel presents this as a regular file of size 0, so a check for devices and pipes
         // does not catch it.
         return std::vector<std::string>{"/proc/self/status"};
       },
       2, "/proc/self/status: is a file of the kernel's", 2},
      {"a link named as a photo",
       [](const std::string& world, const std::string&, std::unique_ptr<SmallDisk>&) {
         // The target is a good photo, so the link itself is the one ground for refusal.
         fs::create_symlink(goodPhoto(world), world + "/link.jpg");
         return std::vector<std::string>{world + "/link.jpg"};
       },
       2, "link.jpg: is a symbolic link", 2},
      {"a link planted in a shared output folder",
       [](const std::string& world, const std::string& out, std::unique_ptr<SmallDisk>&) {
         // Lies outside the output folder, so the second snapshot shows it if the program writes
         // through the link.
         std::ofstream(world + "/precious") << "keep me";
         fs::create_directory(out);
         // Mode 1777, as /tmp has. The sticky bit gets the folder past the refusal that plain 0777
         // meets in a later case, so the link is what is judged.
         fs::permissions(out, fs::perms::all | fs::perms::sticky_bit);
         fs::create_symlink(world + "/precious", out + "/166.jpg");
         return std::vector<std::string>{goodPhoto(world)};
       },
       1, "166.jpg in it is a symbolic link", 1},
      {"a slot's name that is a folder",
       [](const std::string& world, const std::string& out, std::unique_ptr<SmallDisk>&) {
         fs::create_directories(out + "/325.jpg");
         return std::vector<std::string>{goodPhoto(world)};
       },
       1, "325.jpg in it is a folder", 1},
      {"an output folder that is a file",
       [](const std::string& world, const std::string& out, std::unique_ptr<SmallDisk>&) {
         std::ofstream(out) << "not a folder";
         return std::vector<std::string>{goodPhoto(world)};
       },
       1, "show: is not a folder; nothing was written", 1},
      {"an output folder any user may write",
       [](const std::string& world, const std::string& out, std::unique_ptr<SmallDisk>&) {
         fs::create_directory(out);
         // Set apart from the creation, since the umask would take bits off the mode of a new
         // folder.
         fs::permissions(out, fs::perms::all);
         return std::vector<std::string>{goodPhoto(world)};
       },
       1, "may be written by other users (mode 0777, no sticky bit)", 1},
      {"an output folder of another user",
       [](const std::string& world, const std::string& out, std::unique_ptr<SmallDisk>&) {
         fs::create_directory(out);
         // Only root can give a folder away; nobody's uid is another user's for root.
         if (geteuid() != 0 || chown(out.c_str(), 65534, 65534) != 0) return std::vector<std::string>{};
         return std::vector<std::string>{goodPhoto(world)};
       },
       1, "belongs to another user (uid 65534)", 1},
      {"an output folder on a full disk",
       [](const std::string& world, const std::string& out, std::unique_ptr<SmallDisk>& disk) {
         // Handed out through the reference, so the mount outlives this function and is still
         // there during the run.
         disk = std::make_unique<SmallDisk>(out);
         if (disk->path().empty()) return std::vector<std::string>{};
         return std::vector<std::string>{goodPhoto(world)};
       },
       1, "has no room for the pictures: ", 1},
      {"an output folder on a read-only disk",
       [](const std::string& world, const std::string& out, std::unique_ptr<SmallDisk>& disk) {
         disk = std::make_unique<SmallDisk>(out, MS_RDONLY);
         if (disk->path().empty()) return std::vector<std::string>{};
         return std::vector<std::string>{goodPhoto(world)};
       },
       1, "cannot be written: Read-only file system", 1},
      {"an output folder full of stray numbered files",
       [](const std::string& world, const std::string& out, std::unique_ptr<SmallDisk>&) {
         fs::create_directory(out);
         // Empty files 1000.jpg to 3999.jpg. The expected count of 3000 holds as long as no
         // picture slot has a number in that range.
         for (int i = 0; i < 3000; ++i) std::ofstream(out + "/" + std::to_string(1000 + i) + ".jpg");
         return std::vector<std::string>{goodPhoto(world)};
       },
       0, "3000 other files named like the show's pictures (1000.jpg, ...) are not used by the show", 1},
  };
}

// Counts newlines, so a last line without one is not counted.
int lineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Each case gets a fresh `world`, is set up, run once under limits and compared with the snapshot
// taken before. The EXPECT checks let the later cases run after one fails.
TEST(HostileInputs, EachIsAnsweredWithOneLineQuicklyInLittleMemoryAndNothingOutsideTheFolderChanges) {
  phototest::startImageLibrary();
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    apptest::TemporaryFolder scratch;
    const std::string world = scratch.path() + "/world";
    // Beside `world` and not in it, so files that land here are not taken for changes.
    const std::string runs = scratch.path() + "/runs";
    fs::create_directories(world);
    fs::create_directories(runs);
    const std::string out = world + "/show";
    std::unique_ptr<SmallDisk> disk; // goes before the scratch folder does
    const std::vector<std::string> photos = c.make(world, out, disk);
    // GTEST_SKIP would return from the whole test and drop the cases still to come, so a skip is
    // just printed.
    if (photos.empty()) {
      std::printf("[  SKIPPED ] %s: cannot be set up here\n", c.name.c_str());
      continue;
    }
    // Taken after `make`, so that what the case planted counts as the state to keep.
    const Snapshot before = snapshot(world, out);
    std::vector<std::string> argv{VORLEX_PICTURES};
    argv.insert(argv.end(), photos.begin(), photos.end());
    argv.insert(argv.end(), {"--into", out});

    const phototest::MeasuredRun run =
        phototest::runMeasured(argv, runs, 60, kAddressSpace, disk ? disk->limitedBytes() : 0);
    EXPECT_FALSE(run.killed);
    EXPECT_EQ(run.code, c.code) << run.err;
    EXPECT_THAT(run.err, HasSubstr(c.says));
    EXPECT_LE(lineCount(run.err), static_cast<int>(c.mostLines)) << run.err;
    if (kMeasured) {
      EXPECT_LT(run.seconds, kMostSeconds);
      EXPECT_LT(run.peakMegabytes, kMostMegabytes);
    }
    EXPECT_EQ(snapshot(world, out), before) << "changed outside the output folder";
    if (c.code == 0) {
      // Every slot must be filled even from a single photo, or when another photo given was
      // corrupt.
      EXPECT_THAT(run.out, HasSubstr(std::to_string(kPictureSlots.size()) + " of " +
                                     std::to_string(kPictureSlots.size()) + " pictures"));
    } else if (c.code == 2) {
      // No row with code 2 makes the folder itself, so if it exists the program made it.
      EXPECT_FALSE(fs::exists(out)) << "made, though nothing was written into it";
    } else if (c.code == 1 && fs::is_directory(out)) {
      // A failed run must clear away its temporary entries. The folder check above is needed
      // because one case puts a file at this path.
      for (const auto& entry : fs::directory_iterator(out)) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(".vorlex-pictures-")) << entry.path();
      }
    }
    std::printf("[  MEASURE ] %-60s exit %d, %.2f s, %ld MB\n%s", c.name.c_str(), run.code, run.seconds,
                run.peakMegabytes, run.err.c_str());
  }
}

} // namespace
