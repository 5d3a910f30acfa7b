// The programs in real processes under hostile conditions, one row a
// condition: a stray signal, tight limits, a full or unusable runtime folder,
// things planted at the instance's names, crowded sockets, a killed run, a
// display that never answers. Each row says how the run is set up, what it is
// sent, and what must follow: the exit code, the time to end, what standard
// error says, the files left, the CPU used meanwhile. Rows that need what the
// test may not have (root for a mount or a second user) are skipped with the
// reason.

#include "tests/support/child_process.h"
#include "tests/support/forked_child.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/x_session.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>
#include <tuple>

namespace {

namespace fs = std::filesystem;
using apptest::ChildProcess;
using namespace std::chrono_literals;

const std::string kProgram = VORLEX_PROGRAM;
const std::string kSaverProgram = VORLEX_XSCREENSAVER_PROGRAM;
const std::string kRenderProgram = VORLEX_RENDER_PROGRAM;
constexpr const char* kSocketName = "vorlex-user.sock";
constexpr const char* kLockName = "vorlex-user-_7b5D2E8F41-7C3A-4B96-A1E0-3F6B9C27D845_7d.lock";
constexpr const char* kTapToEnd = "tap@300:120,160";

std::chrono::milliseconds scaled(std::chrono::milliseconds limit) {
  return forked::sanitizerBuild() ? limit * 10 : limit;
}

std::string shellWord(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return out + "'";
}

// CPU seconds (user and system) a process has used so far.
double cpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string skip;
  for (int i = 3; i < 14; ++i) fields >> skip; // state .. cmajflt
  double user = 0, system = 0;
  fields >> user >> system;
  return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A connection to a Unix socket, held until it goes; -1 when none could be made.
class Connection {
public:
  explicit Connection(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ >= 0 && connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~Connection() {
    if (fd_ >= 0) ::close(fd_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  bool connected() const { return fd_ >= 0; }

private:
  int fd_ = -1;
};

// A display that takes the connection and never answers: a Unix socket at
// /tmp/.X11-unix/X<n> for a free n that only listens.
class SilentDisplay {
public:
  SilentDisplay() {
    mkdir("/tmp/.X11-unix", 01777);
    for (int n = 200; n < 400 && fd_ < 0; ++n) {
      const std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
      const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
      struct stat st {};
      if (lstat(path.c_str(), &st) == 0 || lstat(lock.c_str(), &st) == 0) continue;
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
      const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && listen(fd, 16) == 0) {
        fd_ = fd;
        path_ = path;
        name_ = ":" + std::to_string(n);
      } else {
        ::close(fd);
      }
    }
  }
  ~SilentDisplay() {
    if (fd_ >= 0) {
      ::close(fd_);
      unlink(path_.c_str());
    }
  }
  SilentDisplay(const SilentDisplay&) = delete;
  SilentDisplay& operator=(const SilentDisplay&) = delete;
  const std::string& name() const { return name_; }
  bool listening() const { return fd_ >= 0; }

private:
  int fd_ = -1;
  std::string path_;
  std::string name_;
};

// The full path of a program on PATH (the child is started without a search).
std::string onPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (access((folder + "/" + name).c_str(), X_OK) == 0) return folder + "/" + name;
  }
  return "/usr/bin/" + name;
}

bool canMount() { return geteuid() == 0 && std::system("unshare -m --propagation private true 2>/dev/null") == 0; }

// One run of a row: the user's places, the environment its programs get, and
// how they are launched.
struct UserRun {
  apptest::TemporaryFolder folder;
  std::string runtime = folder.path() + "/run";
  std::string tmp = folder.path() + "/tmp";
  std::map<std::string, std::string> environment;
  std::vector<std::string> launcher; // put before the program, e.g. prlimit
  std::string shellSetup;            // run by sh in the child before the program
  std::vector<std::string> arguments{"/s"};
  std::string program = kProgram;
  std::string socketFolder; // where the instance's socket is looked for
  std::shared_ptr<SilentDisplay> display;
  std::vector<std::string> planted; // left as they are, and not the run's
  int started = 0;

  UserRun() {
    mkdir(runtime.c_str(), 0700);
    mkdir(tmp.c_str(), 0700);
    socketFolder = runtime;
    environment = {{"HOME", folder.path()}, {"XDG_RUNTIME_DIR", runtime},   {"TMPDIR", tmp},
                   {"XDG_STATE_HOME", ""},  {"VORLEX_BACKEND", "headless"}, {"VORLEX_HEADLESS_INPUT", ""},
                   {"DISPLAY", ""},         {"WAYLAND_DISPLAY", ""}};
  }

  // True once the running instance serves its socket, within `limit`.
  bool waitForSocket(std::chrono::milliseconds limit = scaled(5s)) const {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
      struct stat st {};
      if (lstat((socketFolder + "/" + kSocketName).c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) return true;
      if (std::chrono::steady_clock::now() >= until) return false;
      std::this_thread::sleep_for(20ms);
    }
  }

  std::string stateFolder() const { return folder.path() + "/.local/state/vorlex"; }

  std::unique_ptr<ChildProcess> start(const std::vector<std::string>& words, const std::string& script = "") {
    std::vector<std::string> command = launcher;
    if (!shellSetup.empty()) {
      command.insert(command.end(), {"/bin/sh", "-c", shellSetup + "\nexec \"$0\" \"$@\""});
    }
    command.push_back(program);
    command.insert(command.end(), words.begin(), words.end());
    auto env = environment;
    env["VORLEX_HEADLESS_INPUT"] = script;
    const std::string first = command.front();
    command.erase(command.begin());
    return std::make_unique<ChildProcess>(first, command, env,
                                          folder.path() + "/stderr-" + std::to_string(++started));
  }

  // What is left in the user's places but the instance lock files.
  std::vector<std::string> leftOver() const {
    std::vector<std::string> found;
    for (const std::string& place : {runtime, tmp, stateFolder()}) {
      std::error_code ignored;
      for (const auto& entry : fs::directory_iterator(place, ignored)) {
        const std::string name = entry.path().filename().string();
        const bool lockFile = entry.is_regular_file() && name.ends_with(".lock");
        const bool wasPlanted =
            std::find(planted.begin(), planted.end(), entry.path().string()) != planted.end() ||
            name.starts_with("planted");
        if (!lockFile && !wasPlanted) found.push_back(entry.path().string());
      }
    }
    return found;
  }
};

struct Row {
  const char* name;
  // Why the row cannot run here, or nothing.
  std::function<std::optional<std::string>()> cannotRun = [] { return std::nullopt; };
  std::function<void(UserRun&)> setUp = [](UserRun&) {};
  // Before anything is sent: this long, or by default until the instance
  // serves its socket (a row whose program makes none waits 1.5 s).
  std::optional<std::chrono::milliseconds> settle{};
  // What is sent while the program runs; its own checks may fail the row.
  std::function<void(UserRun&, ChildProcess&)> send = [](UserRun&, ChildProcess&) {};
  bool secondStartEndsWithOne = false;
  std::optional<int> closeSignal = SIGTERM; // then sent; nothing: it ends by itself
  int exitCode = 0;
  std::chrono::milliseconds timeToEnd = 1000ms;
  std::vector<std::string> stderrSays{};
  std::vector<std::string> stderrNeverSays{"Empty input file", "Premature end", "terminate called"};
  double maxCpuShare = 0.5; // of one core, from the start of `send` to the signal
};

// A row's sending that waits until the program has said `text` (at most
// long past the moment it should), polling its standard error.
std::function<void(UserRun&, ChildProcess&)> untilSaid(std::string text) {
  return [text = std::move(text)](UserRun&, ChildProcess& program) {
    const auto until = std::chrono::steady_clock::now() + scaled(20s);
    while (program.standardError().find(text) == std::string::npos && std::chrono::steady_clock::now() < until &&
           !program.waitFor(0ms)) {
      std::this_thread::sleep_for(50ms);
    }
  };
}

void rootOnly(Row& row, const char* why) {
  row.cannotRun = [why]() -> std::optional<std::string> {
    if (geteuid() != 0) return std::string("needs root ") + why;
    return std::nullopt;
  };
}

std::vector<Row> rows() {
  std::vector<Row> table;
  auto add = [&table](Row row) { table.push_back(std::move(row)); };

  add({.name = "AStraySigusr2LeavesTheCloseSignalsArmed", .send = [](UserRun&, ChildProcess& p) {
         p.signal(SIGUSR2);
         std::this_thread::sleep_for(300ms);
       }});

  for (int number : {SIGINT, SIGHUP}) {
    add({.name = number == SIGINT ? "SigintEndsTheShowWithZero" : "SighupEndsTheShowWithZero",
         .closeSignal = number});
  }

  add({.name = "AHeldConnectionUnderSevenDescriptorsDoesNotSpin",
       .cannotRun = []() -> std::optional<std::string> {
         if (forked::sanitizerBuild()) return std::string("the sanitizers' runtime needs descriptors of its own");
         return std::nullopt;
       },
       // Descriptors the test's own runner left open are closed first.
       .setUp = [](UserRun& run) { run.shellSetup = "exec 3>&- 4>&- 5>&- 6>&-; ulimit -n 7"; },
       .settle = 3000ms, // the five seconds then take in the first picture's moment (~7 s)
       .send =
           [](UserRun& run, ChildProcess&) {
             ASSERT_TRUE(run.waitForSocket());
             const Connection held(run.socketFolder + "/" + kSocketName);
             EXPECT_TRUE(held.connected());
             std::this_thread::sleep_for(5s);
           },
       .maxCpuShare = 0.05});

  // With no room at all not even standard error (a file here) can be written:
  // the show must just go on. With a little room the cause is said.
  add({.name = "NoRoomForFilesLoadsNoPictureButTheShowGoesOn",
       .setUp = [](UserRun& run) { run.shellSetup = "ulimit -f 0"; },
       .send = [](UserRun&, ChildProcess&) { std::this_thread::sleep_for(10s); }});
  add({.name = "ATinyFileSizeLimitSaysWhyNoPictureLoads",
       .setUp = [](UserRun& run) { run.shellSetup = "ulimit -f 2"; },
       .send = untilSaid("File too large"), // when the first picture comes, at ~7 s
       .stderrSays = {"File too large"}});

  {
    Row full{.name = "AFullRuntimeFolderIsAFailedLoadNamingTheCause",
             .send = untilSaid("No space left on device"),
             .stderrSays = {"No space left on device"}};
    full.cannotRun = []() -> std::optional<std::string> {
      if (!canMount()) return std::string("needs root and a mount namespace for a small tmpfs");
      return std::nullopt;
    };
    full.setUp = [](UserRun& run) {
      // Both places on one 64 KiB tmpfs of the child's own, filled.
      const std::string places = run.folder.path() + "/small";
      mkdir(places.c_str(), 0700);
      run.runtime = places + "/run";
      run.tmp = places + "/tmp";
      run.environment["XDG_RUNTIME_DIR"] = run.runtime;
      run.environment["TMPDIR"] = run.tmp;
      run.launcher = {onPath("unshare"), "-m", "--propagation", "private"};
      run.shellSetup = "mount -t tmpfs -o size=64k,mode=0700 vorlex-small " + shellWord(places) +
                       " && mkdir -m 0700 " + shellWord(run.runtime) + " " + shellWord(run.tmp) +
                       " && (head -c 1M /dev/zero > " + shellWord(places + "/filler") + ") 2>/dev/null; ";
    };
    add(full);
  }

  add({.name = "ALongRuntimeFolderStillKeepsOneInstance",
       .setUp =
           [](UserRun& run) {
             std::string path = run.folder.path() + "/";
             path += std::string(100 - std::min<std::size_t>(path.size(), 90), 'r');
             mkdir(path.c_str(), 0700);
             run.runtime = path;
             run.socketFolder = path;
             run.environment["XDG_RUNTIME_DIR"] = path;
           },
       .secondStartEndsWithOne = true});

  add({.name = "AHundredIdleConnectionsDoNotStarveASecondStart", .send = [](UserRun& run, ChildProcess&) {
         ASSERT_TRUE(run.waitForSocket());
         std::vector<std::unique_ptr<Connection>> idle;
         for (int i = 0; i < 100; ++i)
           idle.push_back(std::make_unique<Connection>(run.socketFolder + "/" + kSocketName));
         EXPECT_TRUE(idle.back()->connected());
         std::this_thread::sleep_for(100ms);
         const auto started = std::chrono::steady_clock::now();
         auto second = run.start({"/s"});
         EXPECT_EQ(second->waitFor(scaled(1s)), 1) << second->standardError();
         EXPECT_LT(std::chrono::steady_clock::now() - started, scaled(1s));
       }});

  // Unusable usual places: the instance moves to the user's state folder, the
  // same for every start, and what was planted is left as it is.
  struct Planted {
    const char* name;
    std::function<void(UserRun&)> plant;
  };
  const std::vector<Planted> planted = {
      {"AFifoAtTheLocksName",
       [](UserRun& run) {
         run.planted.push_back(run.runtime + "/" + kLockName);
         mkfifo(run.planted.back().c_str(), 0600);
       }},
      {"AFolderAtTheLocksName",
       [](UserRun& run) {
         run.planted.push_back(run.runtime + "/" + kLockName);
         mkdir(run.planted.back().c_str(), 0700);
       }},
      {"ALinkAtTheLocksName",
       [](UserRun& run) {
         std::ofstream(run.folder.path() + "/planted-target") << "keep";
         run.planted.push_back(run.runtime + "/" + kLockName);
         ASSERT_EQ(symlink((run.folder.path() + "/planted-target").c_str(), run.planted.back().c_str()), 0);
       }},
      {"AFileAtTheSocketsName",
       [](UserRun& run) {
         run.planted.push_back(run.runtime + "/" + kSocketName);
         std::ofstream(run.planted.back()) << "keep";
       }},
      {"ALinkAtTheSocketsName",
       [](UserRun& run) {
         run.planted.push_back(run.runtime + "/" + kSocketName);
         ASSERT_EQ(symlink("/dev/null", run.planted.back().c_str()), 0);
       }},
      {"NoRuntimeFolderAndNoTempFolder",
       [](UserRun& run) {
         run.environment["XDG_RUNTIME_DIR"] = "";
         run.environment["TMPDIR"] = run.folder.path() + "/missing";
       }},
      {"NoRuntimeFolderAndTheTempFolderAFile",
       [](UserRun& run) {
         std::ofstream(run.folder.path() + "/planted-file") << "x";
         run.environment["XDG_RUNTIME_DIR"] = "";
         run.environment["TMPDIR"] = run.folder.path() + "/planted-file";
       }},
  };
  for (const Planted& p : planted) {
    add({.name = p.name,
         .setUp =
             [plant = p.plant](UserRun& run) {
               plant(run);
               run.socketFolder = run.stateFolder();
             },
         .secondStartEndsWithOne = true});
  }
  {
    Row other{.name = "AnotherUsersFolderInTheTempFolder",
              .setUp =
                  [](UserRun& run) {
                    const std::string taken = run.tmp + "/vorlex-" + std::to_string(geteuid());
                    run.planted.push_back(taken);
                    mkdir(taken.c_str(), 0700);
                    const passwd* nobody = getpwnam("nobody");
                    ASSERT_NE(nobody, nullptr);
                    ASSERT_EQ(chown(taken.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
                    run.environment["XDG_RUNTIME_DIR"] = "";
                    run.socketFolder = run.stateFolder();
                  },
              .secondStartEndsWithOne = true};
    rootOnly(other, "to make a folder for another user");
    add(other);
  }
  add({.name = "AReadOnlyRuntimeFolder",
       .setUp =
           [](UserRun& run) {
             if (geteuid() == 0) {
               // Root writes through modes: the folder is mounted read-only in the
               // child's own namespace instead.
               run.launcher = {onPath("unshare"), "-m", "--propagation", "private"};
               run.shellSetup = "mount --bind " + shellWord(run.runtime) + " " + shellWord(run.runtime) +
                                " && mount -o remount,bind,ro " + shellWord(run.runtime) + " || exit 77";
             } else {
               chmod(run.runtime.c_str(), 0500);
             }
             run.socketFolder = run.stateFolder();
           },
       .secondStartEndsWithOne = true});
  table.back().cannotRun = []() -> std::optional<std::string> {
    if (geteuid() == 0 && !canMount())
      return std::string("root without a mount namespace cannot make a folder read-only");
    return std::nullopt;
  };

  add({.name = "AnEmptyBackendVariableMeansUnset",
       .setUp = [](UserRun& run) { run.environment["VORLEX_BACKEND"] = ""; }});

  add({.name = "AKilledRunsPrivateFolderGoesWithTheNextRun",
       .send =
           [](UserRun& run, ChildProcess& p) {
             p.signal(SIGKILL);
             p.waitFor(scaled(2s));
             auto next = run.start({"/s"}, kTapToEnd);
             EXPECT_EQ(next->waitFor(scaled(5s)), 0) << next->standardError();
           },
       .closeSignal = std::nullopt,
       .exitCode = 128 + SIGKILL});

  // A display that takes the connection and never answers: the closing
  // signals still end the start at once.
  for (const auto& [name, program, number] :
       {std::tuple{"ASilentDisplayHoldsNoSigtermOfTheShow", kProgram, SIGTERM},
        std::tuple{"ASilentDisplayHoldsNoSigintOfTheShow", kProgram, SIGINT},
        std::tuple{"ASilentDisplayHoldsNoSighupOfTheShow", kProgram, SIGHUP},
        std::tuple{"ASilentDisplayHoldsNoSigtermOfTheSaverProgram", kSaverProgram, SIGTERM}}) {
    Row row{.name = name,
            .setUp =
                [program = program](UserRun& run) {
                  run.display = std::make_shared<SilentDisplay>();
                  ASSERT_TRUE(run.display->listening()) << "no free display number";
                  run.environment["DISPLAY"] = run.display->name();
                  run.environment.erase("VORLEX_BACKEND");
                  run.program = program;
                  if (program == kSaverProgram) run.arguments = {"-root"};
                },
            .settle = 300ms,
            .closeSignal = number,
            // XScreenSaver's programs die of the signal that ends them.
            .exitCode = program == kSaverProgram ? 128 + number : 0};
    row.cannotRun = []() -> std::optional<std::string> {
      if (access("/tmp/.X11-unix", W_OK) != 0 && mkdir("/tmp/.X11-unix", 01777) != 0) {
        return std::string("cannot make a display socket in /tmp/.X11-unix");
      }
      return std::nullopt;
    };
    add(row);
  }
  return table;
}

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class HostileConditions : public testing::TestWithParam<Row> {};

TEST_P(HostileConditions, EndAsTheyMust) {
  const Row& row = GetParam();
  if (const auto why = row.cannotRun()) GTEST_SKIP() << *why;
  UserRun run;
  row.setUp(run);
  if (HasFatalFailure()) return;

  const auto started = std::chrono::steady_clock::now();
  auto saver = run.start(run.arguments);
  ASSERT_TRUE(saver->started());
  if (row.settle) {
    std::this_thread::sleep_for(*row.settle);
  } else {
    run.waitForSocket(scaled(1500ms));
  }
  if (const auto early = saver->waitFor(0ms); early && row.closeSignal) {
    if (*early == 77) GTEST_SKIP() << "the row's set-up could not be made here";
    FAIL() << "ended by itself with " << *early << ": " << saver->standardError();
  }

  const double cpuBefore = cpuSeconds(saver->pid());
  const auto sendStarted = std::chrono::steady_clock::now();
  row.send(run, *saver);
  if (row.secondStartEndsWithOne) {
    EXPECT_TRUE(run.waitForSocket()) << "the instance serves no socket in " << run.socketFolder;
    const auto secondStarted = std::chrono::steady_clock::now();
    auto second = run.start({"/s"});
    EXPECT_EQ(second->waitFor(scaled(1s)), 1) << second->standardError();
    EXPECT_LT(std::chrono::steady_clock::now() - secondStarted, scaled(1s));
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sendStarted).count();
  if (row.closeSignal) {
    const double used = cpuSeconds(saver->pid()) - cpuBefore;
    EXPECT_LE(used, row.maxCpuShare * seconds + 0.05) << used << " s of CPU in " << seconds << " s";
    saver->signal(*row.closeSignal);
  }

  const auto signalled = std::chrono::steady_clock::now();
  EXPECT_EQ(saver->waitFor(scaled(row.timeToEnd)), row.exitCode) << saver->standardError();
  EXPECT_LT(std::chrono::steady_clock::now() - signalled, scaled(row.timeToEnd));
  static_cast<void>(started);

  const std::string said = saver->standardError();
  for (const std::string& text : row.stderrSays) EXPECT_NE(said.find(text), std::string::npos) << said;
  for (const std::string& text : row.stderrNeverSays) EXPECT_EQ(said.find(text), std::string::npos) << said;
  EXPECT_EQ(run.leftOver(), std::vector<std::string>{});
  for (const std::string& path : run.planted) {
    struct stat st {};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path << " was planted and must stay";
  }
  if (const std::string target = run.folder.path() + "/planted-target"; fs::exists(target)) {
    std::string text;
    std::ifstream(target) >> text;
    EXPECT_EQ(text, "keep") << "written through a planted link";
  }
  chmod(run.runtime.c_str(), 0700);
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileConditions, testing::ValuesIn(rows()),
                         [](const testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

// A limit on the address space that leaves no room for a thread ends the start
// with one line naming what failed and 16, never an abort; the start ends by
// itself, and leaves nothing. Which limit stops which thread depends on the
// machine's libraries, so a range of limits is tried: each start must either
// fail that way, be refused by the loader (not ours), or run and end on SIGTERM.
TEST(HostileLimits, AnAddressSpaceTooSmallForAThreadEndsTheStartWith16) {
  if (forked::sanitizerBuild()) GTEST_SKIP() << "the sanitizer reserves more address space than any such limit";
  int failedCleanly = 0;
  for (int megabytes = 24; megabytes <= 48; megabytes += 2) {
    SCOPED_TRACE(std::to_string(megabytes) + " MB");
    UserRun run;
    run.launcher = {onPath("prlimit"), "--as=" + std::to_string(megabytes << 20), "--"};
    auto saver = run.start({"/s"});
    auto code = saver->waitFor(scaled(1500ms));
    if (!code) {
      saver->signal(SIGTERM);
      code = saver->waitFor(scaled(1s));
      EXPECT_EQ(code, 0) << saver->standardError();
    } else if (*code == 16) {
      // A thread that could not start, or memory that ran out before one did.
      const std::string said = saver->standardError();
      EXPECT_TRUE(said.starts_with("vorlex: could not") || said == "vorlex: out of memory\n") << said;
      EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
      ++failedCleanly;
    } else {
      EXPECT_EQ(*code, 127) << saver->standardError(); // the loader could not map a library
    }
    EXPECT_EQ(run.leftOver(), std::vector<std::string>{});
  }
  EXPECT_GT(failedCleanly, 0) << "no limit stopped a thread";
}

// The programs that run once per use (the saver host's program, the render
// tool) leave nothing at all behind, not even an instance lock.
TEST(HostileLeftovers, OneUseProgramsLeaveNothingInTheUsersPlaces) {
  struct Case {
    const char* name;
    std::string program;
    std::vector<std::string> arguments;
    bool onDisplay;
    int exitCode; // ended by itself, or by the SIGTERM it is sent (XScreenSaver's programs die of it)
  };
  const Case cases[] = {{"render", kRenderProgram, {"--frames", "30"}, false, 0},
                        {"saver program", kSaverProgram, {"-root"}, true, 128 + SIGTERM}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserRun run;
    std::unique_ptr<xtest::VirtualDisplay> display;
    if (c.onDisplay && forked::sanitizerBuild()) {
      std::printf("skipped %s: the display's own libraries leak under the leak checker\n", c.name);
      continue;
    }
    if (c.onDisplay) {
      display = xtest::VirtualDisplay::start(320, 240);
      if (!display) {
        std::printf("skipped %s: no Xvfb here\n", c.name);
        continue;
      }
      run.environment["DISPLAY"] = display->name();
    }
    run.program = c.program;
    auto child = run.start(c.arguments);
    auto code = child->waitFor(scaled(c.onDisplay ? 1500ms : 20s));
    if (!code) {
      child->signal(SIGTERM);
      code = child->waitFor(scaled(1s));
    }
    EXPECT_EQ(code, c.exitCode) << child->standardError();
    for (const std::string& place : {run.runtime, run.tmp}) {
      std::vector<std::string> found;
      for (const auto& entry : fs::directory_iterator(place)) found.push_back(entry.path().string());
      EXPECT_EQ(found, std::vector<std::string>{}) << place;
    }
  }
}

} // namespace
