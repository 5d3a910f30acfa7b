// e2e-exit-recorder: runs a program as a host would and writes down how it
// ended, for hosts that never say (XScreenSaver's daemon kills its programs
// and does not wait for them). Usage:
//   e2e-exit-recorder STATUS-FILE PROGRAM [ARGUMENT...]
// SIGTERM, SIGINT and SIGHUP are passed on to the program; once it has ended
// its exit code (128 + n for an end by signal n) is added to STATUS-FILE as a
// line of its own, and this program ends the same way: the same exit code, or
// death by the same signal.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <initializer_list>

namespace {

volatile sig_atomic_t child = 0;

void passOn(int number) {
  if (child > 0) kill(child, number);
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: e2e-exit-recorder STATUS-FILE PROGRAM [ARGUMENT...]\n", stderr);
    return 2;
  }
  struct sigaction action {};
  action.sa_handler = passOn;
  sigemptyset(&action.sa_mask);
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) sigaction(number, &action, nullptr);

  // Held until the child is known, so none comes between.
  sigset_t closing;
  sigset_t before;
  sigemptyset(&closing);
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&closing, number);
  sigprocmask(SIG_BLOCK, &closing, &before);
  const pid_t pid = fork();
  if (pid < 0) return 1;
  if (pid == 0) {
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) signal(number, SIG_DFL);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    execv(argv[2], argv + 2);
    std::perror(argv[2]);
    _exit(127);
  }
  child = pid;
  sigprocmask(SIG_SETMASK, &before, nullptr);
  int raw = 0;
  while (waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
  }
  const int code = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  if (std::FILE* file = std::fopen(argv[1], "a")) {
    std::fprintf(file, "%d\n", code);
    std::fclose(file);
  }
  if (WIFSIGNALED(raw)) {
    signal(WTERMSIG(raw), SIG_DFL);
    raise(WTERMSIG(raw));
  }
  return code;
}
