/*
 * Sets up a small tree of folders for a user without privileges and runs programs in it. make
 * settles who the user is and builds the tree; copyProgram and writeHomeFile fill it; start
 * combines the user's environment with the caller's and hands the command to ChildProcess, through
 * setpriv when this process is root. run is start followed by a bounded wait. The destructor
 * removes the tree, so children should have ended before the object goes.
 */
#include "tests/support/unprivileged_user.h"

#include "tests/support/test_run_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace apptest {
namespace fs = std::filesystem;

namespace {

constexpr const char* kSetpriv = "/usr/bin/setpriv";

bool makeFolder(const std::string& path, mode_t mode, uid_t uid, gid_t gid, bool chownIt) {
  // mkdir's mode is cut by the umask (0755 under a umask of 077 becomes 0700), so chmod sets it
  // again in full. A path that already exists counts as a failure.
  if (mkdir(path.c_str(), mode) != 0 || chmod(path.c_str(), mode) != 0) return false;
  return !chownIt || chown(path.c_str(), uid, gid) == 0;
}

} // namespace

std::unique_ptr<UnprivilegedUser> UnprivilegedUser::make(std::string& why) {
  std::unique_ptr<UnprivilegedUser> user(new UnprivilegedUser());
  if (geteuid() == 0) {
    const passwd* nobody = getpwnam("nobody");
    // A "nobody" with uid 0 would still be root, so it is refused too.
    if (!nobody || nobody->pw_uid == 0) {
      why = "running as root, and there is no user \"nobody\" to run the hosts as";
      return nullptr;
    }
    if (access(kSetpriv, X_OK) != 0) {
      why = "running as root, and setpriv (util-linux) is not installed to drop to \"nobody\"";
      return nullptr;
    }
    user->asRoot_ = true;
    user->uid_ = nobody->pw_uid;
    user->gid_ = nobody->pw_gid;
    user->name_ = nobody->pw_name;
  } else {
    user->uid_ = geteuid();
    user->gid_ = getegid();
    const passwd* self = getpwuid(user->uid_);
    user->name_ = self ? self->pw_name : std::to_string(user->uid_);
  }
  // Where every user can pass through, whatever TMPDIR says.
  const std::string parent = sharedTestRunRoot();
  std::string pattern = parent + "/vorlex-unprivileged-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    why = "cannot make a folder in " + parent;
    return nullptr;
  }
  // From here on an early return lets the destructor remove whatever has been made.
  user->root_ = pattern;
  // mkdtemp makes the folder 0700, which would shut the user out of everything inside it.
  chmod(user->root_.c_str(), 0755);
  user->home_ = user->root_ + "/home";
  user->runtime_ = user->root_ + "/runtime";
  user->temp_ = user->root_ + "/tmp";
  user->programs_ = user->root_ + "/bin";
  user->logs_ = user->root_ + "/logs";
  const bool chownIt = user->asRoot_;
  // When this process is root, home, runtime and temp are handed to the user, while programs and
  // logs stay root's: the user can read them but not change them. The zero ids go unused, since
  // chownIt is false there.
  if (!makeFolder(user->home_, 0755, user->uid_, user->gid_, chownIt) ||
      !makeFolder(user->runtime_, 0700, user->uid_, user->gid_, chownIt) ||
      !makeFolder(user->temp_, 0700, user->uid_, user->gid_, chownIt) ||
      !makeFolder(user->programs_, 0755, 0, 0, false) || !makeFolder(user->logs_, 0755, 0, 0, false)) {
    why = "cannot make the user's folders under " + user->root_;
    return nullptr;
  }
  return user;
}

UnprivilegedUser::~UnprivilegedUser() {
  std::error_code ignored;
  if (!root_.empty()) fs::remove_all(root_, ignored);
}

std::string UnprivilegedUser::copyProgram(const std::string& program) {
  const std::string copy = programs_ + "/" + fs::path(program).filename().string();
  std::error_code error;
  // The copy is named by the file name alone, so a second program of the same name replaces the
  // first.
  fs::copy_file(program, copy, fs::copy_options::overwrite_existing, error);
  // Lets the user read and run the copy whatever mode the original had.
  if (error || chmod(copy.c_str(), 0755) != 0) return {};
  return copy;
}

bool UnprivilegedUser::writeHomeFile(const std::string& relative, const std::string& text) const {
  const std::string path = home_ + "/" + relative;
  {
    // Folders within `relative` must exist already, as none are made here. The block closes the
    // file before its owner changes.
    std::ofstream out(path, std::ios::trunc);
    out << text;
    // Brings out write errors that buffering would hide; a file that could not be opened fails
    // here as well.
    if (!out.flush()) return false;
  }
  return !asRoot_ || chown(path.c_str(), uid_, gid_) == 0;
}

std::map<std::string, std::string> UnprivilegedUser::environment() const {
  return {{"HOME", home_}, {"XDG_RUNTIME_DIR", runtime_}, {"TMPDIR", temp_}, {"USER", name_}, {"LOGNAME", name_}};
}

std::unique_ptr<ChildProcess> UnprivilegedUser::start(const std::vector<std::string>& argv,
                                                      const std::map<std::string, std::string>& extra,
                                                      const std::string& logName) const {
  auto environment = this->environment();
  // The caller's value wins over the user's own for the same name.
  for (const auto& [name, value] : extra) environment[name] = value;
  // An empty argv throws std::out_of_range here.
  std::string program = argv.at(0);
  std::vector<std::string> arguments(argv.begin() + 1, argv.end());
  if (asRoot_) {
    // For example {"/r/bin/app", "-v"} becomes setpriv with the id options, then "--",
    // "/r/bin/app", "-v". The "--" keeps setpriv from reading the program's options as its own.
    // setpriv then turns into the program by exec, so the child's pid is the program's.
    arguments.insert(arguments.begin(), {"--reuid=" + std::to_string(uid_), "--regid=" + std::to_string(gid_),
                                         "--clear-groups", "--", program});
    program = kSetpriv;
  }
  return std::make_unique<ChildProcess>(program, arguments, environment, logs_ + "/" + logName);
}

int UnprivilegedUser::run(const std::vector<std::string>& argv, const std::map<std::string, std::string>& extra,
                          std::chrono::milliseconds timeout) const {
  const auto child = start(argv, extra, fs::path(argv.at(0)).filename().string() + "-run.log");
  if (!child->started()) return -1;
  // Exit codes are not negative, so -1 cannot be mistaken for one; it stands for a failed start as
  // well as a timeout.
  if (const auto code = child->waitFor(timeout)) return *code;
  return -1; // the child's end kills it
}

std::vector<std::string> UnprivilegedUser::filesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // A folder that cannot be opened gives an empty list, the same as an empty folder.
  for (const auto& entry : fs::directory_iterator(folder, error))
    names.push_back(entry.path().filename().string());
  return names;
}

std::vector<pid_t> UnprivilegedUser::processesRunning(const std::string& path) {
  std::vector<pid_t> pids;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code ignored;
    const fs::path exe = fs::read_symlink(entry.path() / "exe", ignored);
    // Processes that have ended since the listing, or whose link may not be read, are passed over.
    // The link holds a resolved path, so `path` must be absolute and without symbolic links to
    // match.
    if (!ignored && exe == path) pids.push_back(static_cast<pid_t>(std::stol(name)));
  }
  return pids;
}

} // namespace apptest
