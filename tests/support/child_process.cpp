/*
 * Starts a program with posix_spawn and follows it through its pid and a stored exit status. The
 * constructor does all the setup and leaves the pid at -1 when the spawn fails, which turns
 * signal, waitFor and the destructor into no-ops. waitFor reaps the child and stores its status;
 * once that is set, the pid itself is no longer signalled or waited for, since the system may have
 * given it to another process.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace apptest {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::map<std::string, std::string>& environment, const std::string& stderrPath)
    : stderrPath_(stderrPath) {
  std::vector<std::string> env;
  // Inherited variables that the caller also names are left out here and added below, since with
  // two entries of one name it would be up to the child which value it sees.
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    const std::string name = entry.substr(0, entry.find('='));
    if (environment.count(name) == 0) env.push_back(entry);
  }
  for (const auto& [name, value] : environment) env.push_back(name + "=" + value);

  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  // These pointers go into the strings of env, so env must be complete by now: growing it later
  // could move the strings.
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The child starts with no signal blocked, whatever this thread has blocked.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  // A process group of its own, so what it starts in turn (a compositor's
  // bar, a daemon's programs) goes with it.
  posix_spawnattr_setpgroup(&attributes, 0);
  // Without these flags the signal mask and the process group set above would be ignored.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data()) == 0) {
    pid_ = pid;
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
  if (pid_ <= 0) return;
  if (!status_) {
    kill(pid_, SIGKILL);
    // Reaps the killed child, so that no zombie stays behind.
    waitpid(pid_, nullptr, 0);
  }
  // Whatever it started and left behind.
  kill(-pid_, SIGKILL);
}

void ChildProcess::signal(int number) const {
  if (pid_ > 0 && !status_) kill(pid_, number);
}

std::optional<int> ChildProcess::waitFor(std::chrono::milliseconds timeout) {
  if (status_ || pid_ <= 0) return status_;
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (true) {
    int raw = 0;
    // WNOHANG returns 0 while the child runs. The look comes before the deadline check, so a
    // timeout of zero still notices a child that has ended.
    if (waitpid(pid_, &raw, WNOHANG) == pid_) {
      // An exit with 3 gives 3; a death by SIGKILL (9) gives 128 + 9 = 137.
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      return status_;
    }
    if (std::chrono::steady_clock::now() >= until) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

std::string ChildProcess::standardError() const {
  std::ifstream in(stderrPath_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

} // namespace apptest
