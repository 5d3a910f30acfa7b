/*
 * Checks that a second start of a program notices the first and can raise its window, with real
 * helper processes as the other instance. The fixture gives each case a runtime directory and a
 * scope, and the lock and socket files live there. comDLL1009 claims an identifier and gives 1
 * when another process already holds it, 0 otherwise. After a 1, wm::findWindow can return a
 * handle to the holder's window, through which it is shown or brought forward. The helpers report
 * over their output, and reading those lines keeps the two processes in step.
 */
#include "platform/backend/headless/headless_backend.h"
#include "platform/comdll/comdll.h"
#include "platform/comdll/wiring.h"
#include "platform/instance/instance_names.h"
#include "platform/gdi/wiring.h"
#include "platform/gdi/diagnostics.h"
#include "platform/wm/wiring.h"
#include "platform/wm/diagnostics.h"
#include "platform/wm/instance_socket.h"
#include "platform/wm/wm.h"
#include "tests/platform/instance/instance_child.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace instance_test {
namespace {

namespace fs = std::filesystem;
using wm::Hwnd;

// The same identifier in two encodings: comDLL1009 takes the UTF-16 form, while the helper's
// arguments and the file names take the UTF-8 one. Change both together, or the two processes
// claim different identifiers.
constexpr const char16_t* kIdentifier = u"{5D2E8F41-7C3A-4B96-A1E0-3F6B9C27D845}";
constexpr const char* kIdentifierUtf8 = "{5D2E8F41-7C3A-4B96-A1E0-3F6B9C27D845}";
constexpr const char16_t* kClass = u"VorlexQuenderel";
constexpr const char* kClassUtf8 = "VorlexQuenderel";

wm::LResult plainProc(Hwnd h, std::uint32_t m, wm::WParam w, wm::LParam l) {
  return wm::defWindowProc(h, m, w, l);
}

// Each case gets a runtime directory and a scope of its own.
class InstanceTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place, so the template has to be a writable string.
    // Afterwards it holds the real directory name.
    std::string pattern = std::filesystem::temp_directory_path() / "vorlex-instance-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory = pattern;
    setenv("XDG_RUNTIME_DIR", directory.c_str(), 1);
    static int counter = 0;
    // The process id keeps parallel runs apart and the counter keeps cases apart: the second case
    // of process 4711 gets "test-4711-2".
    scope = "test-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    comdll::device::setInstanceScope(scope);
    gdi::device::reset();
    gdi::device::initScreen();
    wm::device::reset();
    wm::device::attachBackend(&host);
  }

  void TearDown() override {
    // TearDown runs before the fixture's members are destroyed, so the window layer is reset while
    // host still exists.
    wm::device::reset();
    gdi::device::reset();
    std::error_code ignored;
    // The overload with an error code does not throw, so a failed removal cannot fail the case.
    fs::remove_all(directory, ignored);
  }

  std::string socketPath() const { return directory + "/" + comdll::instance::socketFileName(scope); }

  // Starts a helper that claims the identifier and waits for its "ready", so whatever the caller
  // does next comes after that claim. The check is an EXPECT because gtest's ASSERT macros cannot
  // be used in a function that returns a value.
  std::unique_ptr<Child> holder() {
    auto child = std::make_unique<Child>(std::vector<std::string>{"hold", scope, kIdentifierUtf8, kClassUtf8});
    EXPECT_EQ(child->line(), "ready");
    return child;
  }

  // Gives this process a window of the class the helpers look for, so that it can play the first
  // instance itself.
  static Hwnd makeMainWindow() {
    wm::WndClass wc;
    wc.proc = plainProc;
    wc.className = kClass;
    wm::registerClass(wc);
    return wm::createWindow(0, kClass, u"", wm::WS_VISIBLE, 0, 0, 240, 320, {}, 0, 0, nullptr);
  }

  std::string directory;
  std::string scope;
  backend::headless::HeadlessBackend host{{.virtualTime = true}};
};

TEST_F(InstanceTest, ALiveHolderBlocksTheClaimAndAKilledOneNoLonger) {
  auto first = holder();
  EXPECT_EQ(comDLL1009(kIdentifier, 0), 1);

  comdll::device::setInstanceScope(scope + "-elsewhere");
  EXPECT_EQ(comDLL1009(kIdentifier, 0), 0) << "another scope neither sees nor blocks it";
  comdll::device::setInstanceScope(scope);

  first->killHard();
  EXPECT_EQ(comDLL1009(kIdentifier, 0), 0) << "a killed holder leaves nothing in the way";
  EXPECT_EQ(comDLL1009(kIdentifier, 0), 0) << "this process's own claim";

  // The roles are now swapped: this process holds the claim, so the helper prints "taken" and
  // exits with 1.
  Child later({"hold", scope, kIdentifierUtf8, kClassUtf8});
  EXPECT_EQ(later.line(), "taken");
  EXPECT_EQ(later.wait(), 1);
}

// A scope of a tool's own run (this test's) is the run's alone: its lock file
// goes with the process, where the user's own would stay for every start.
TEST_F(InstanceTest, AHolderOfAScopeOfItsOwnLeavesNoLockFileWhenItEnds) {
  auto first = holder();
  const fs::path lock = fs::path(directory) / comdll::instance::lockFileName(scope, kIdentifierUtf8);
  EXPECT_TRUE(fs::exists(lock));
  first->closeInput();
  // The lock and socket go when the process ends, so the wait has to come before the checks for
  // the files.
  EXPECT_EQ(first->wait(), 0);
  EXPECT_FALSE(fs::exists(lock));
  EXPECT_FALSE(fs::exists(socketPath()));
}

TEST_F(InstanceTest, ASecondStartFindsTheMainWindowAndBringsItForward) {
  auto first = holder();
  ASSERT_EQ(comDLL1009(kIdentifier, 0), 1);

  const Hwnd remote = wm::findWindow(kClass, nullptr);
  ASSERT_TRUE(remote);
  EXPECT_FALSE(wm::isWindow(remote)) << "a remote handle answers only show and foreground";
  EXPECT_EQ(wm::findWindow(u"NoSuchClass", nullptr), Hwnd{});

  EXPECT_TRUE(wm::setForegroundWindow(remote));
  // The helper prints one "raised" for each request it carries out. Reading it shows that the
  // request arrived, which the return value alone would not.
  EXPECT_EQ(first->line(), "raised");
  EXPECT_TRUE(wm::showWindow(remote, wm::SW_SHOW));
  EXPECT_EQ(first->line(), "raised");
  EXPECT_FALSE(wm::showWindow(remote, wm::SW_HIDE));
  EXPECT_EQ(wm::sendMessage(remote, wm::WM_CLOSE, 0, 0), 0);

  first->closeInput(); // the helper closes its window and ends
  EXPECT_EQ(first->wait(), 0);
  EXPECT_FALSE(fs::exists(socketPath())) << "the socket goes with the process";
  EXPECT_FALSE(wm::setForegroundWindow(remote)) << "nobody answers any more";
}

TEST_F(InstanceTest, TheNextHolderReplacesAKilledInstancesSocketAndAnswersFromIt) {
  auto first = holder();
  first->killHard();
  ASSERT_TRUE(fs::exists(socketPath())) << "a killed instance leaves its socket file";

  makeMainWindow();
  ASSERT_EQ(comDLL1009(kIdentifier, 0), 0);

  // The helper gets its answers and ends before this test has fetched a single message. The raise
  // is checked only after getMessage below.
  Child second({"ask", scope, kIdentifierUtf8, kClassUtf8});
  EXPECT_EQ(second.line(), "claim 1");
  EXPECT_EQ(second.line(), "found");
  EXPECT_EQ(second.line(), "forwarded 1");
  EXPECT_EQ(second.wait(), 0);

  wm::Msg msg;
  ASSERT_TRUE(wm::getMessage(&msg, {}, 0, 0)); // takes the request on the way
  EXPECT_EQ(host.raiseCount(), 1u);
}

TEST_F(InstanceTest, AnotherUsersRequestIsNotAnswered) {
  makeMainWindow();
  const std::string ours = directory + "/ours.sock";
  const std::string strict = directory + "/strict.sock";
  ASSERT_TRUE(wm::detail::serveInstance(ours, geteuid()));
  // Asking for a user id one above our own makes this process the stranger, so no second account
  // is needed.
  ASSERT_TRUE(wm::detail::serveInstance(strict, geteuid() + 1)); // as if we were someone else

  EXPECT_EQ(wm::detail::askInstance(ours, std::string("find ") + kClassUtf8), wm::detail::Reply::yes);
  EXPECT_EQ(wm::detail::askInstance(ours, "find Other"), wm::detail::Reply::no);
  // A stranger gets "unreachable" and not "no", so the reply does not tell whether the window
  // exists.
  EXPECT_EQ(wm::detail::askInstance(strict, std::string("find ") + kClassUtf8), wm::detail::Reply::unreachable);
  struct stat st {};
  ASSERT_EQ(stat(ours.c_str(), &st), 0);
  // The mask drops the file type bits. What is left must be read and write for the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(InstanceTest, IdentifiersBecomeSafeFileNamesInThePrivatePlace) {
  using comdll::instance::safeName;
  // Characters outside the plain set become an underscore and their hex code: the opening brace is
  // 0x7b, so it turns into "_7b", while the hyphens stay.
  EXPECT_EQ(safeName(kIdentifierUtf8), "_7b5D2E8F41-7C3A-4B96-A1E0-3F6B9C27D845_7d");
  EXPECT_EQ(safeName("../x"), "_2e_2e_2fx");
  // An underscore is 0x5f, so "a_b" is written "a_5fb". The literal name "a_5fb" must therefore
  // come out as something else.
  EXPECT_NE(safeName("a_5fb"), safeName("a_b")) << "the escape itself is escaped";
  // The two names differ only in their 201st character, so simply cutting them to 48 would make
  // them equal.
  const std::string longA(200, 'a');
  const std::string longB = longA + "b";
  EXPECT_LE(safeName(longA).size(), 48u);
  EXPECT_NE(safeName(longA), safeName(longB));

  EXPECT_EQ(comDLL1009(u"../../escape/attempt", 0), 0);
  EXPECT_TRUE(fs::exists(directory + "/" + comdll::instance::lockFileName(scope, "../../escape/attempt")));
  for (const auto& entry : fs::directory_iterator(directory)) {
    // rfind with position 0 can match only at the start, which makes this a test for the prefix.
    EXPECT_EQ(entry.path().filename().string().rfind("vorlex-", 0), 0u) << entry.path();
  }
}

TEST_F(InstanceTest, WithoutAPrivatePlaceTheCallerGoesOnAsTheFirstInstance) {
  unsetenv("XDG_RUNTIME_DIR");
  const std::vector<std::pair<const char*, const char*>> unusable = {
      {"TMPDIR", "/nonexistent/vorlex-test"},
      {"XDG_STATE_HOME", "/nonexistent/vorlex-test"},
      {"HOME", "/nonexistent"}};
  std::vector<std::optional<std::string>> saved;
  for (const auto& [name, value] : unusable) {
    const char* old = std::getenv(name);
    // The value is copied because a later setenv may invalidate the pointer from getenv. An empty
    // optional marks a variable that was not set at all, which is unset again below and not made
    // empty.
    saved.push_back(old != nullptr ? std::optional<std::string>(old) : std::nullopt);
    setenv(name, value, 1);
  }
  testing::internal::CaptureStderr();
  EXPECT_EQ(comDLL1009(kIdentifier, 0), 0);
  EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("the instance check is off"));
  for (std::size_t i = 0; i < unusable.size(); ++i) {
    if (saved[i]) {
      setenv(unusable[i].first, saved[i]->c_str(), 1);
    } else {
      unsetenv(unusable[i].first);
    }
  }
}

// A socket path longer than a socket address holds is still served and
// reached, and clients that connect and say nothing hold up no answer.
TEST_F(InstanceTest, ALongPathIsServedAndIdleClientsHoldUpNoAnswer) {
  makeMainWindow();
  std::string folder = directory + "/";
  // The folder name alone has 150 characters, more than the 108 bytes Linux gives sun_path, so the
  // full path cannot be put into an address.
  folder += std::string(150, 'd');
  ASSERT_TRUE(fs::create_directory(folder));
  const std::string path = folder + "/long.sock";
  ASSERT_GT(path.size(), sizeof(sockaddr_un::sun_path));
  ASSERT_TRUE(wm::detail::serveInstance(path, geteuid()));

  // Idle clients, connected through the folder as the server was bound.
  const int folderFd = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folderFd, 0);
  // The open folder gives a short name for the same socket, which does fit into sun_path.
  const std::string shortPath = "/proc/self/fd/" + std::to_string(folderFd) + "/long.sock";
  std::vector<int> idle;
  for (int i = 0; i < 20; ++i) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The extra byte copies the terminating null.
    std::memcpy(address.sun_path, shortPath.c_str(), shortPath.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    idle.push_back(fd);
  }
  // Served in turn at a second each, the 20 idle clients would cost about 20 seconds, twice the
  // limit checked below.
  const auto asked = std::chrono::steady_clock::now();
  EXPECT_EQ(wm::detail::askInstance(path, std::string("find ") + kClassUtf8), wm::detail::Reply::yes);
  // One at a time, the server would give each idle client its second first.
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(10)) << "it waited on the idle ones";
  // Closed only after the answer is timed, because a closed connection would no longer be an idle
  // client.
  for (int fd : idle) close(fd);
  close(folderFd);
}

} // namespace
} // namespace instance_test
