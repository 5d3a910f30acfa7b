#include "platform/files/files.h"
#include "tests/platform/files/child_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using files_test::runInChild;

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
  EXPECT_EQ(written, sizeof bytes);
  EXPECT_TRUE(files::close(file));

  struct stat st {};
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
  EXPECT_EQ(files::wfopen(u"read-link.jpg", u"rb"), nullptr);
  fs::remove(*path);
  fs::remove(target);
}

TEST(FileIo, RefusesNoneHandles) {
  EXPECT_FALSE(files::write(files::Hfile{}, "x", 1, nullptr));
  EXPECT_FALSE(files::close(files::Hfile{}));
  EXPECT_EQ(files::wfopen(u"whatever", u"q"), nullptr);
}
