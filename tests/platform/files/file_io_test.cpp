/*
 * Follows files through the file layer: a name is resolved to a path, written through a handle,
 * read back through a C stream and deleted. The link tests plant a symbolic link at the resolved
 * path first and then use the same calls. The last test needs process-wide limits and its own
 * error output, so it works in a forked child and reports through the exit status.
 */
#include "platform/files/files.h"
#include "tests/platform/files/child_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using files_test::runInChild;

// A bare name lands in the private directory and an absolute path is kept as it is. An empty name
// and the parent folder give no path.
TEST(FileIo, BareNamesLiveInThePrivateDirectory) {
  const auto dir = files::privateDirectory();
  ASSERT_TRUE(dir);
  EXPECT_EQ(files::resolve(u"Framewelltmp.jpg"), *dir + "/Framewelltmp.jpg");
  EXPECT_EQ(files::resolve(u"/etc/hostname"), "/etc/hostname");
  EXPECT_FALSE(files::resolve(u""));
  EXPECT_FALSE(files::resolve(u".."));
}

TEST(FileIo, WritesReadsBackAndDeletes) {
  const char bytes[] = "picture bytes";
  auto file = files::createForWrite(u"round-trip.bin");
  ASSERT_TRUE(file);
  std::uint32_t written = 0;
  EXPECT_TRUE(files::write(file, bytes, sizeof bytes, &written));
  // sizeof counts the closing zero too, so 14 bytes are written and read back.
  EXPECT_EQ(written, sizeof bytes);
  EXPECT_TRUE(files::close(file));

  struct stat st {};
  // lstat looks at the name itself, so a link there would not pass for the file. Only the owner
  // may read or write it.
  ASSERT_EQ(lstat(files::resolve(u"round-trip.bin")->c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  std::FILE* in = files::wfopen(u"round-trip.bin", u"rb");
  ASSERT_NE(in, nullptr);
  char back[sizeof bytes] = {};
  EXPECT_EQ(std::fread(back, 1, sizeof back, in), sizeof bytes);
  std::fclose(in);
  EXPECT_EQ(std::memcmp(back, bytes, sizeof bytes), 0);

  EXPECT_TRUE(files::deleteFile(u"round-trip.bin"));
  EXPECT_FALSE(files::exists(u"round-trip.bin"));
  EXPECT_EQ(files::wfopen(u"round-trip.bin", u"rb"), nullptr);
}

TEST(FileIo, ALinkAtTheNameIsReplacedNeverFollowed) {
  // The process id keeps test runs at the same time from sharing a file.
  const fs::path victim = fs::temp_directory_path() / ("vorlex-victim-" + std::to_string(getpid()));
  std::ofstream(victim) << "keep me";
  const auto path = files::resolve(u"linked.jpg");
  ASSERT_TRUE(path);
  fs::create_symlink(victim, *path);

  auto file = files::createForWrite(u"linked.jpg");
  ASSERT_TRUE(file);
  files::write(file, "new", 3, nullptr);
  files::close(file);

  std::string kept;
  // Had the write gone through the link, the target would have lost its text.
  std::getline(std::ifstream(victim), kept);
  EXPECT_EQ(kept, "keep me");
  EXPECT_FALSE(fs::is_symlink(*path));
  files::deleteFile(u"linked.jpg");
  fs::remove(victim);
}

TEST(FileIo, ReadingThroughALinkIsRefused) {
  const fs::path target = fs::temp_directory_path() / ("vorlex-target-" + std::to_string(getpid()));
  std::ofstream(target) << "x";
  const auto path = files::resolve(u"read-link.jpg");
  fs::create_symlink(target, *path);
  // The target exists and can be read, so the null stream comes from the link alone.
  EXPECT_EQ(files::wfopen(u"read-link.jpg", u"rb"), nullptr);
  fs::remove(*path);
  fs::remove(target);
}

TEST(FileIo, RefusesNoneHandles) {
  EXPECT_FALSE(files::write(files::Hfile{}, "x", 1, nullptr));
  EXPECT_FALSE(files::close(files::Hfile{}));
  EXPECT_EQ(files::wfopen(u"whatever", u"q"), nullptr);
}

// A write the file size limit cuts short leaves no part of the file to be read
// as the whole, and says why once, however many files fail the same way.
TEST(FileIo, AWriteCutShortRemovesTheFileAndSaysSoOnce) {
  // The size limit, the ignored signal and the redirected error output all end with the child. The
  // codes 9 to 14 tell which step failed.
  const int status = runInChild([] {
    // A pipe, as the size limit holds for files only.
    int said[2];
    if (pipe(said) != 0 || dup2(said[1], STDERR_FILENO) < 0) {
      return 9;
    }
    // By default this signal ends the process. Once it is ignored, a write past the limit fails
    // with an error instead.
    signal(SIGXFSZ, SIG_IGN);
    // Of the 21 bytes offered, 4 fit. The write has to report failure and still count those 4.
    const rlimit limit{4, 4};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
      return 10;
    }
    const char bytes[] = "more than four bytes";
    // The second round fails in the same way, which shows whether the message is repeated.
    for (int i = 0; i < 2; ++i) {
      auto file = files::createForWrite(u"cut.jpg");
      if (!file) {
        return 11;
      }
      std::uint32_t written = 99;
      if (files::write(file, bytes, sizeof bytes, &written) || written != 4) {
        return 12;
      }
      files::close(file);
      if (files::exists(u"cut.jpg") || files::wfopen(u"cut.jpg", u"rb") != nullptr) {
        return 13;
      }
    }
    // Both write ends have to be closed before reading. Otherwise, if nothing had been said,
    // read() would wait for ever instead of returning 0.
    close(said[1]);
    close(STDERR_FILENO);
    std::string text(4096, '\0');
    const ssize_t n = read(said[0], text.data(), text.size());
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    // The first line break being the last character means that exactly one line was said.
    const bool once =
        text.find("cut.jpg: File too large") != std::string::npos && text.find('\n') == text.size() - 1;
    return once ? 0 : 14;
  });
  EXPECT_EQ(status, 0);
}
