/*
 * Gives each test an X display of its own and a throwaway folder, then starts programs on that
 * display, drives them through xdotool and judges them by xwd screenshots. SetUp settles the
 * display's name and the environment that launch() hands to its programs, so it has to succeed
 * before anything else is called. The helpers that wait poll with a short pause until their
 * condition holds or a deadline passes. TearDown prints what the programs wrote to standard error
 * if the test failed, then takes down programs, display and folder in that order.
 */
#include "tests/e2e/x11_session.h"

#include "tests/e2e/picture_file.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

namespace e2e {
namespace {

constexpr auto kPollPause = 20ms;

// The first line without its newline, or the whole text when it has none; a capture that failed
// gives an empty string, so callers need only test for empty.
std::string firstLine(const std::optional<std::string>& text) {
  if (!text) return {};
  return text->substr(0, text->find('\n'));
}

std::string artefactName() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  // Parameterised tests carry slashes in both names, which would be read as folders:
  // "Programs/E2eDisplayLost.EndsWithOneLineAndSeventeen/Saver" becomes
  // "Programs_E2eDisplayLost.EndsWithOneLineAndSeventeen_Saver".
  for (char& c : name)
    if (c == '/') c = '_';
  return name;
}

} // namespace

void X11Session::SetUp() {
  for (const char* tool : {"Xvfb", "xdotool", "xwd"}) {
    ASSERT_TRUE(xtest::onPath(tool));
  }
  folder_ = std::make_unique<apptest::TemporaryFolder>();
  ASSERT_FALSE(folder_->path().empty());
  const std::string root = folder_->path();
  for (const char* sub : {"/home", "/runtime", "/tmp", "/logs"}) ASSERT_EQ(mkdir((root + sub).c_str(), 0700), 0);

  // A fixture that overrides displayServer() gets that command as its server; an empty list means
  // the default Xvfb screen. Only one of server_ and display_ is set.
  if (const std::vector<std::string> server = displayServer(); !server.empty()) {
    ASSERT_TRUE(xtest::onPath(server.front()));
    ASSERT_TRUE(startServer(server)) << server.front() << " did not start";
  } else {
    display_ = xtest::VirtualDisplay::start(kScreenWidth, kScreenHeight);
    ASSERT_TRUE(display_) << "Xvfb did not start";
    displayName_ = display_->name();
  }
  // This process's own settings must not reach the programs or the X tools.
  for (const char* name : {"XSCREENSAVER_WINDOW", "VORLEX_WINDOWED", "VORLEX_HEADLESS_INPUT", "WAYLAND_DISPLAY"})
    unsetenv(name);
  environment_ = {{"DISPLAY", displayName_}, {"HOME", root + "/home"},  {"XDG_RUNTIME_DIR", root + "/runtime"},
                  {"TMPDIR", root + "/tmp"}, {"VORLEX_BACKEND", ""}, {"SDL_VIDEODRIVER", ""}};
}

void X11Session::TearDown() {
  if (HasFailure()) {
    // logs_[i] is the command line of children_[i]. This has to come before the children are
    // cleared, since their output is read through them.
    for (std::size_t i = 0; i < logs_.size() && i < children_.size(); ++i) {
      const std::string text = children_[i]->standardError();
      if (!text.empty()) std::cout << "standard error of " << logs_[i] << ":\n" << text;
    }
  }
  children_.clear(); // killed and reaped, before their display goes
  display_.reset();
  server_.reset();
  folder_.reset();
}

// Starts an X server that picks a free display number itself and reports it through a pipe. False
// when the pipe, the start or the report fails.
bool X11Session::startServer(const std::vector<std::string>& command) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  // Only the write end may pass to the server; its number goes on the command line, right after
  // the program's name.
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  std::vector<std::string> argv = command;
  argv.insert(argv.begin() + 1, {"-displayfd", std::to_string(fds[1])});
  server_ = xtest::Child::spawn(argv);
  // With this copy closed the server holds the write end, so a server that dies early ends the
  // read below instead of leaving it to wait out the poll.
  close(fds[1]);
  std::string number;
  pollfd wanted{fds[0], POLLIN, 0};
  // The number arrives as digits and a newline, read byte by byte: "7\n" gives ":7". The ten
  // seconds apply to each wait for a byte, not to the whole loop.
  while (server_ && poll(&wanted, 1, 10000) > 0) {
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (!server_ || number.empty()) return false;
  displayName_ = ":" + number;
  // xdotool and xwd are run here without a display argument and find the server through this
  // variable.
  setenv("DISPLAY", displayName_.c_str(), 1);
  return true;
}

// Acts only on a server from displayServer(); the default display is left running. Waiting for the
// exit means the server is gone before the test goes on.
void X11Session::killDisplay() {
  if (server_) {
    server_->signal(SIGKILL);
    server_->waitExit(kExitLimit);
  }
}

apptest::ChildProcess& X11Session::launch(const std::string& program, const std::vector<std::string>& arguments,
                                          const std::map<std::string, std::string>& environment) {
  std::map<std::string, std::string> all = environment_;
  // The caller's values win over the session's for the same name.
  for (const auto& [name, value] : environment) all[name] = value;
  const std::string log = folder_->path() + "/logs/" + std::to_string(children_.size()) + ".txt";
  children_.push_back(std::make_unique<apptest::ChildProcess>(program, arguments, all, log));
  std::string line = std::filesystem::path(program).filename().string();
  for (const std::string& a : arguments) line += " " + a;
  logs_.push_back(line);
  EXPECT_TRUE(children_.back()->started()) << "could not start " << line;
  // The reference outlives later launches: the vector holds pointers, so its growth does not move
  // the children. It ends with TearDown.
  return *children_.back();
}

std::string X11Session::otherWindow(int width, int height, int x, int y, std::uint32_t colour) {
  // The count of children so far makes the name new for each launch, so an id left by an earlier
  // helper is not taken for this one's.
  const std::string idFile = folder_->path() + "/window-" + std::to_string(children_.size());
  char rgb[8];
  // The mask keeps it to six digits, which fit the buffer with their terminator: 0xFF20A040 gives
  // "20a040".
  std::snprintf(rgb, sizeof rgb, "%06x", colour & 0xFFFFFFu);
  apptest::ChildProcess& helper = launch(VORLEX_E2E_X_WINDOW, {std::to_string(width), std::to_string(height),
                                                               std::to_string(x), std::to_string(y), rgb, idFile});
  const auto until = std::chrono::steady_clock::now() + kShowLimit;
  // Stops early once the helper has exited, as no id will come from it then.
  while (std::chrono::steady_clock::now() < until && !helper.waitFor(0ms)) {
    std::ifstream in(idFile);
    std::string id;
    if (in >> id) return id;
    std::this_thread::sleep_for(kPollPause);
  }
  ADD_FAILURE() << "the other program's window did not appear: " << helper.standardError();
  return {};
}

std::string X11Session::windowNamed(const std::string& pattern, std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const std::string id = firstLine(xtest::capture({"xdotool", "search", "--onlyvisible", "--name", pattern}));
    // Looks before it checks the time, so even a zero timeout gets one search. Of several matches
    // the first is taken; none by the deadline gives an empty id.
    if (!id.empty() || std::chrono::steady_clock::now() >= until) return id;
    std::this_thread::sleep_for(kPollPause);
  }
}

std::string X11Session::focusedWindow() { return firstLine(xtest::capture({"xdotool", "getwindowfocus"})); }

std::optional<xtest::Image> X11Session::screenshot(const std::string& window) {
  const auto dump = window.empty() ? xtest::capture({"xwd", "-root", "-silent"})
                                   : xtest::capture({"xwd", "-id", window, "-silent"});
  if (!dump) return std::nullopt;
  return xtest::parseXwd(*dump);
}

// Returns the first screenshot `fault` accepts, with lastFault empty. On timeout it saves the last
// picture taken and leaves in lastFault what was wrong; a failed capture in between changes
// neither.
std::optional<xtest::Image> X11Session::waitForPicture(const std::string& window, const Check& fault,
                                                       std::chrono::milliseconds timeout, std::string& lastFault) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  std::optional<xtest::Image> last;
  lastFault = "no screenshot could be taken";
  do {
    if (auto shot = screenshot(window)) {
      if (auto view = DeviceView::of(*shot)) {
        lastFault = fault(*view);
        if (lastFault.empty()) return shot;
      } else {
        lastFault = "the window is smaller than the device screen";
      }
      last = std::move(shot);
    }
    std::this_thread::sleep_for(kPollPause);
  } while (std::chrono::steady_clock::now() < until);
  if (last) keep(*last, "last-seen");
  return std::nullopt;
}

void X11Session::keep(const xtest::Image& image, const std::string& tag) {
  const std::filesystem::path folder = VORLEX_E2E_ARTEFACTS;
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  const std::filesystem::path file = folder / (artefactName() + "-" + tag + ".png");
  if (savePng(image, file.string())) {
    std::cout << "screenshot: " << file.string() << "\n";
  } else {
    std::cout << "could not write the screenshot " << file.string() << "\n";
  }
}

void X11Session::xdotool(const std::vector<std::string>& arguments) {
  std::vector<std::string> command{"xdotool"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  std::string line;
  for (const std::string& a : command) line += " " + a;
  // A failed command marks the test as failed but does not stop it.
  EXPECT_EQ(xtest::run(command), 0) << line;
}

bool X11Session::eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(kPollPause);
  }
}

} // namespace e2e
