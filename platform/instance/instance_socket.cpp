// The instance socket's server thread and its client.

#include "platform/instance/instance_socket.h"

#include "platform/base/types.h"
#include "platform/wm/device.h"
#include "platform/instance/remote_windows.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace wm::detail {
namespace {

// Bounds each blocking send and receive on both sides of the socket, so a silent peer costs about
// a second and does not hang the caller.
constexpr int kTimeoutSeconds = 1;
// Checked before each recv of up to 256 bytes, so readLine gives up once more than 1024 bytes have
// arrived without a newline.
constexpr std::size_t kMaxLine = 1024;

std::optional<sockaddr_un> socketAddress(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The size must stay strictly below sun_path because the copy below includes the terminating
  // zero. With Linux's 108-byte sun_path the longest accepted path is 107 bytes; a longer one is
  // refused, not cut short, since a cut path would name another file.
  if (path.empty() || path.size() >= sizeof(address.sun_path)) {
    return std::nullopt;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

void setTimeouts(int fd) {
  const timeval timeout{kTimeoutSeconds, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
}

// Compares the user id the kernel recorded for the other end, which the peer cannot choose in its
// message. The server checks its client this way and askInstance checks the server; a failed
// lookup counts as a mismatch.
bool peerIs(int fd, uid_t uid) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer && peer.uid == uid;
}

// Loops because a stream socket may take only part of the text at once; sent marks where the next
// call resumes. MSG_NOSIGNAL turns a closed peer into an error return, where SIGPIPE would by
// default end the process.
bool sendAll(int fd, const std::string& text) {
  std::size_t sent = 0;
  while (sent < text.size()) {
    const ssize_t n = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// One line without its newline; nothing on a timeout, an error or a line too long.
std::optional<std::string> readLine(int fd) {
  std::string line;
  char buffer[256];
  while (line.size() <= kMaxLine) {
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return std::nullopt;
    }
    line.append(buffer, static_cast<std::size_t>(n));
    if (const auto end = line.find('\n'); end != std::string::npos) {
      // Bytes that arrived after the newline are dropped, which suits the protocol of one request
      // and one reply per connection.
      line.resize(end);
      return line;
    }
  }
  return std::nullopt;
}

std::string answer(const std::string& request) {
  // Returns the class name after the verb, or nothing when the verb differs or no name follows.
  // "find Abc" yields "Abc", while "find " alone matches nothing and ends in the final "no".
  auto classOf = [&](std::string_view verb) -> std::optional<std::u16string> {
    if (request.size() <= verb.size() || request.compare(0, verb.size(), verb) != 0) {
      return std::nullopt;
    }
    return dev::utf8ToUtf16(std::string_view(request).substr(verb.size()));
  };
  if (auto cls = classOf("find ")) {
    return hasTopLevelClass(*cls) ? "yes\n" : "no\n";
  }
  if (auto cls = classOf("forward ")) {
    if (!hasTopLevelClass(*cls)) {
      return "no\n";
    }
    // Runs on the server thread, so the window is not touched here; the request is handed over as
    // an input event. The "yes" means the class was found and the event was injected, not that the
    // window has already come forward.
    backend::Event event;
    event.type = backend::Event::Type::bringForward;
    event.className = *cls;
    device::injectInput(event);
    return "yes\n";
  }
  return "no\n";
}

class Server {
public:
  // Builds the server step by step and starts its thread last. Each early return destroys the
  // half-built object, whose destructor closes the descriptors opened so far and, once bound_ is
  // set, removes the socket file.
  static std::unique_ptr<Server> start(const std::string& path, uid_t allowedUid) {
    const auto address = socketAddress(path);
    if (!address) {
      return nullptr;
    }
    // Only the holder of the instance lock serves, so a socket file already
    // there was left by an instance that is gone.
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0) {
      // lstat does not follow a symbolic link, so a link or an ordinary file at this path is left
      // alone and the start fails; only a socket is replaced.
      if (!S_ISSOCK(st.st_mode) || unlink(path.c_str()) != 0) {
        return nullptr;
      }
    }
    auto server = std::unique_ptr<Server>(new Server(path, allowedUid));
    server->listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (server->listenFd_ < 0 ||
        bind(server->listenFd_, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
      return nullptr;
    }
    if (lstat(path.c_str(), &st) != 0) {
      return nullptr;
    }
    // Device and inode identify the file this bind created, which lets the destructor tell it from
    // a later one under the same path.
    server->bound_ = true;
    server->device_ = st.st_dev;
    server->inode_ = st.st_ino;
    // The mode is narrowed before listen, since no client can connect until the socket listens.
    // The pipe must exist before the thread starts, because run polls its read end.
    if (chmod(path.c_str(), 0600) != 0 || listen(server->listenFd_, 8) != 0 || pipe2(server->wake_, O_CLOEXEC) != 0) {
      return nullptr;
    }
    // The thread keeps a plain pointer to the server; that holds because the destructor joins the
    // thread before any member goes away.
    server->thread_ = std::thread([s = server.get()] { s->run(); });
    return server;
  }

  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  ~Server() {
    // A server whose start failed has no thread, so the stop and join are skipped. Otherwise one
    // byte in the pipe wakes poll, and the descriptors are closed only after the join because run
    // uses them until then.
    if (thread_.joinable()) {
      const char stop = 0;
      while (write(wake_[1], &stop, 1) < 0 && errno == EINTR) {
      }
      thread_.join();
    }
    for (int fd : {listenFd_, wake_[0], wake_[1]}) {
      if (fd >= 0) {
        close(fd);
      }
    }
    // Remove the socket file unless a successor has put its own there.
    struct stat st {};
    if (bound_ && lstat(path_.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_) {
      unlink(path_.c_str());
    }
  }

  const std::string& path() const { return path_; }

private:
  Server(std::string path, uid_t allowedUid) : path_(std::move(path)), allowedUid_(allowedUid) {}

  void run() {
    for (;;) {
      pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
      if (poll(fds, 2, -1) < 0) {
        if (errno == EINTR) {
          continue;
        }
        return;
      }
      // Looked at before the listening socket, so a stop wins over clients still waiting. Any
      // event on the pipe ends the loop, errors included.
      if (fds[1].revents != 0) {
        return;
      }
      if ((fds[0].revents & POLLIN) != 0) {
        const int connection = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) {
          // Connections are served one after another on this thread, so a stop also waits for the
          // one in progress.
          serve(connection);
          close(connection);
        }
      }
    }
  }

  void serve(int connection) const {
    setTimeouts(connection);
    if (!peerIs(connection, allowedUid_)) {
      return; // another user: no answer at all
    }
    if (const auto request = readLine(connection)) {
      sendAll(connection, answer(*request));
    }
  }

  std::string path_;
  uid_t allowedUid_;
  int listenFd_ = -1;
  int wake_[2] = {-1, -1};
  bool bound_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::thread thread_;
};

// Stops every server when the process ends. A child made by fork() inherits
// the list but not the threads: it leaves them (and the files) alone.
struct Servers {
  std::mutex mutex;
  pid_t owner = getpid();
  std::vector<std::unique_ptr<Server>> list;
  ~Servers() {
    if (getpid() != owner) {
      for (auto& server : list) {
        // Released, not deleted: the destructor would write to the pipe shared with the parent and
        // so stop the parent's server, then join a thread the child does not have.
        static_cast<void>(server.release());
      }
    }
  }
};

Servers& servers() {
  static Servers s;
  return s;
}

} // namespace

Reply askInstance(const std::string& path, const std::string& request) {
  const auto address = socketAddress(path);
  // The newline ends a request on the wire, so one inside the text would make the server read only
  // the part before it.
  if (!address || request.find('\n') != std::string::npos) {
    return Reply::unreachable;
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return Reply::unreachable;
  }
  setTimeouts(fd);
  Reply reply = Reply::unreachable;
  // The listener's user is checked before anything is sent, so the request goes only to a process
  // of the same effective user.
  if (connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0 && peerIs(fd, geteuid()) &&
      sendAll(fd, request + "\n")) {
    if (const auto line = readLine(fd)) {
      // Only the exact words count; any other line is treated like no answer.
      reply = *line == "yes" ? Reply::yes : *line == "no" ? Reply::no : Reply::unreachable;
    }
  }
  close(fd);
  return reply;
}

bool serveInstance(const std::string& path, uid_t allowedUid) {
  Servers& s = servers();
  const std::lock_guard lock(s.mutex);
  // A path already served counts as success and keeps the user it was started with. The lock is
  // held through the start, so two callers cannot both bind the same path.
  for (const auto& server : s.list) {
    if (server->path() == path) {
      return true;
    }
  }
  auto server = Server::start(path, allowedUid);
  if (!server) {
    return false;
  }
  s.list.push_back(std::move(server));
  return true;
}

} // namespace wm::detail

namespace wm::device {

// Publishes the window classes before the server thread exists, so this step is done before the
// first request can ask about them. The allowed user is the caller's own effective one, matching
// the check in askInstance.
bool serveInstanceSocket(const std::string& path) {
  detail::publishTopLevelClasses();
  return detail::serveInstance(path, geteuid());
}

} // namespace wm::device
