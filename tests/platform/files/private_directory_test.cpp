/*
 * Checks where the private and the user's runtime directory are made, which folders are refused,
 * and what is cleaned away. The tests build folders with chosen permissions, then fork a child
 * that sets XDG_RUNTIME_DIR or TMPDIR and makes the calls, so the environment of the test process
 * stays untouched. The parent judges the exit status, where 0 means success, and then looks at
 * what the child left on disk.
 */
#include "platform/files/files.h"
#include "tests/platform/files/child_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using files_test::runInChild;

namespace {

struct TempFolder {
  fs::path path;
  TempFolder() {
    // mkdtemp writes the chosen name over the six X characters, so it needs a string it may
    // change.
    std::string pattern = (fs::temp_directory_path() / "vorlex-files-test-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    // A test may have taken away the owner's right to write, without which the contents could not
    // be removed.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(path);
  }
};

// Gives the permission bits of the name itself without following a link, or 0 when there is
// nothing there.
mode_t modeOf(const std::string& path) {
  struct stat st {};
  lstat(path.c_str(), &st);
  return st.st_mode & 0777;
}

} // namespace

TEST(PrivateDirectory, IsMadePrivateUnderTheRuntimeDirAndRemovedAtExit) {
  TempFolder runtime;
  fs::permissions(runtime.path, fs::perms::owner_all, fs::perm_options::replace);
  // An exit status can't carry a path, so the child leaves it in this file for the parent.
  const fs::path record = runtime.path / "made";
  const int status = runInChild([&] {
    setenv("XDG_RUNTIME_DIR", runtime.path.c_str(), 1);
    const auto dir = files::privateDirectory();
    if (!dir || fs::path(*dir).parent_path() != runtime.path || modeOf(*dir) != 0700) {
      return 2;
    }
    // The unnamed stream closes at the end of the statement, so the path is written out before the
    // child exits.
    std::ofstream(record) << *dir;
    // Leaves a file behind on purpose: the directory is not empty when the exit handlers come to
    // remove it.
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
  // The permission bits set below don't hold root back, so the test would prove nothing there.
  if (geteuid() == 0) {
    GTEST_SKIP() << "root writes into read-only folders";
  }
  TempFolder tmp;
  // The folder can be listed and entered, but nothing can be made in it.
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

// Uses the same folder twice and changes only its permissions: open to all it is refused, and with
// owner rights alone it is accepted and returned. Its name ends in the effective user id, so user
// 1000 gets vorlex-1000.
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

// The folder of a run that was killed (its lock free) goes with the next run
// that makes one there; a live run's folder, a link, another name and the
// user's instance folder stay, and nothing is followed.
TEST(PrivateDirectory, TheNextRunRemovesOnlyTheFoldersOfRunsThatAreGone) {
  TempFolder runtime;
  TempFolder elsewhere;
  fs::permissions(runtime.path, fs::perms::owner_all, fs::perm_options::replace);
  // If the clean-up followed the link, this file would be gone.
  std::ofstream(elsewhere.path / "keep") << "keep me";
  const fs::path stale = runtime.path / "vorlex-Stale1";
  const fs::path live = runtime.path / "vorlex-Live01";
  const fs::path linked = runtime.path / "vorlex-Link01";
  const fs::path user = runtime.path / ("vorlex-" + std::to_string(geteuid()));
  const fs::path other = runtime.path / "vorlex-other-name";
  // All four are made alike, with a file inside, so only the name or a held lock can spare one of
  // them.
  for (const fs::path& folder : {stale, live, user, other}) {
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    std::ofstream(folder / "Framewelltmp.jpg") << "x";
  }
  fs::create_directory_symlink(elsewhere.path, linked);

  // The live run holds its folder's lock; the pipe ends it.
  int hold[2];
  ASSERT_EQ(pipe(hold), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    // The lock belongs to this open folder and lasts until the holder exits.
    const int fd = open(live.c_str(), O_RDONLY | O_DIRECTORY);
    flock(fd, LOCK_EX);
    // The holder's own copy of the write end has to go, or its read would never see the pipe end.
    close(hold[1]);
    char byte;
    // Whatever the read says, the parent has let go.
    if (read(hold[0], &byte, 1) < 0) _exit(0);
    _exit(0);
  }
  close(hold[0]);
  // Gives the holder time to take the lock before the next run looks at the folders.
  usleep(100'000);

  const int status = runInChild([&] {
    setenv("XDG_RUNTIME_DIR", runtime.path.c_str(), 1);
    return files::privateDirectory() ? 0 : 2;
  });
  // Closing the last write end makes the holder's read return, so this must come before waiting
  // for it.
  close(hold[1]);
  waitpid(holder, nullptr, 0);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(fs::exists(stale));
  for (const fs::path& kept : {live, user, other}) {
    EXPECT_TRUE(fs::exists(kept / "Framewelltmp.jpg")) << kept;
  }
  EXPECT_TRUE(fs::is_symlink(linked));
  EXPECT_TRUE(fs::exists(elsewhere.path / "keep"));
}
