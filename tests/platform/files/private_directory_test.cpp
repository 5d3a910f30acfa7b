#include "platform/files/files.h"
#include "tests/platform/files/child_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using files_test::runInChild;

namespace {

struct TempFolder {
  fs::path path;
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "vorlex-files-test-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(path);
  }
};

mode_t modeOf(const std::string& path) {
  struct stat st {};
  lstat(path.c_str(), &st);
  return st.st_mode & 0777;
}

} // namespace

TEST(PrivateDirectory, IsMadePrivateUnderTheRuntimeDirAndRemovedAtExit) {
  TempFolder runtime;
  fs::permissions(runtime.path, fs::perms::owner_all, fs::perm_options::replace);
  const fs::path record = runtime.path / "made";
  const int status = runInChild([&] {
    setenv("XDG_RUNTIME_DIR", runtime.path.c_str(), 1);
    const auto dir = files::privateDirectory();
    if (!dir || fs::path(*dir).parent_path() != runtime.path || modeOf(*dir) != 0700) {
      return 2;
    }
    std::ofstream(record) << *dir;
    auto file = files::createForWrite(u"left-over.jpg");
    files::close(file);
    return 0;
  });
  ASSERT_EQ(status, 0);
  std::string made;
  std::ifstream(record) >> made;
  EXPECT_FALSE(fs::exists(made)) << "the private directory outlived its process";
}

TEST(PrivateDirectory, FallsBackToTheTempFolderWhenTheRuntimeDirIsNotPrivate) {
  TempFolder runtime, tmp;
  fs::permissions(runtime.path, fs::perms::all, fs::perm_options::replace); // 0777: not private
  const int status = runInChild([&] {
    setenv("XDG_RUNTIME_DIR", runtime.path.c_str(), 1);
    setenv("TMPDIR", tmp.path.c_str(), 1);
    const auto dir = files::privateDirectory();
    return dir && fs::path(*dir).parent_path() == tmp.path ? 0 : 2;
  });
  EXPECT_EQ(status, 0);
}

TEST(PrivateDirectory, NoPlaceToMakeItMeansNoFileNotACrash) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "root writes into read-only folders";
  }
  TempFolder tmp;
  fs::permissions(tmp.path, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
  const int status = runInChild([&] {
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", tmp.path.c_str(), 1);
    return !files::privateDirectory() && !files::createForWrite(u"x.jpg") &&
                   files::wfopen(u"x.jpg", u"rb") == nullptr
               ? 0
               : 2;
  });
  EXPECT_EQ(status, 0);
}

TEST(UserRuntimeDirectory, RefusesAFolderThatIsNotTheUsersOwn) {
  TempFolder tmp;
  const fs::path planted = tmp.path / ("vorlex-" + std::to_string(geteuid()));
  fs::create_directory(planted);
  fs::permissions(planted, fs::perms::all, fs::perm_options::replace); // group and others may write
  const int status = runInChild([&] {
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", tmp.path.c_str(), 1);
    return files::userRuntimeDirectory() ? 2 : 0;
  });
  EXPECT_EQ(status, 0);
  fs::permissions(planted, fs::perms::owner_all, fs::perm_options::replace);
  const int ok = runInChild([&] {
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", tmp.path.c_str(), 1);
    const auto dir = files::userRuntimeDirectory();
    return dir && *dir == planted.string() ? 0 : 2;
  });
  EXPECT_EQ(ok, 0);
}
