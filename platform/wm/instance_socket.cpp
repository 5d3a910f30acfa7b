// The instance socket's server thread and its client.

#include "platform/wm/instance_socket.h"

#include "platform/base/types.h"
#include "platform/wm/wiring.h"
#include "platform/wm/remote_windows.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace wm::detail {
namespace {

constexpr int kTimeoutSeconds = 1;
constexpr std::size_t kMaxLine = 1024;
// Connections served side by side; past this the longest waiting one goes.
constexpr std::size_t kMaxClients = 256;
// After a failed accept (no descriptor or memory left) the server waits this
// long before it tries again, instead of being woken at once by the same
// pending connection.
constexpr auto kAcceptBackoff = std::chrono::milliseconds(250);

// A socket address for `path`. A Unix socket address holds at most 107 bytes;
// a longer path is reached through a descriptor of its folder, as
// /proc/self/fd/<n>/<name>, which `folder` keeps open while it is used.
class SocketAddress {
public:
  explicit SocketAddress(const std::string& path) {
    address_.sun_family = AF_UNIX;
    if (path.empty() || path.find('\0') != std::string::npos) {
      return;
    }
    if (path.size() < sizeof(address_.sun_path)) {
      set(path);
      return;
    }
    const auto slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) {
      return;
    }
    folder_ = open(path.substr(0, slash).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_ >= 0) {
      set("/proc/self/fd/" + std::to_string(folder_) + path.substr(slash));
    }
  }
  ~SocketAddress() {
    if (folder_ >= 0) {
      close(folder_);
    }
  }
  SocketAddress(const SocketAddress&) = delete;
  SocketAddress& operator=(const SocketAddress&) = delete;

  explicit operator bool() const { return ok_; }
  const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&address_); }
  socklen_t size() const { return sizeof address_; }

private:
  void set(const std::string& text) {
    if (text.size() < sizeof(address_.sun_path)) {
      std::memcpy(address_.sun_path, text.c_str(), text.size() + 1);
      ok_ = true;
    }
  }

  sockaddr_un address_{};
  int folder_ = -1;
  bool ok_ = false;
};

void setTimeouts(int fd) {
  const timeval timeout{kTimeoutSeconds, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
}

bool peerIs(int fd, uid_t uid) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer && peer.uid == uid;
}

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
      line.resize(end);
      return line;
    }
  }
  return std::nullopt;
}

std::string answer(const std::string& request) {
  auto classOf = [&](std::string_view verb) -> std::optional<std::u16string> {
    if (request.size() <= verb.size() || request.compare(0, verb.size(), verb) != 0) {
      return std::nullopt;
    }
    return base::utf8ToUtf16(std::string_view(request).substr(verb.size()));
  };
  if (auto cls = classOf("find ")) {
    return hasTopLevelClass(*cls) ? "yes\n" : "no\n";
  }
  if (auto cls = classOf("forward ")) {
    if (!hasTopLevelClass(*cls)) {
      return "no\n";
    }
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
  static std::unique_ptr<Server> start(const std::string& path, uid_t allowedUid) {
    const SocketAddress address(path);
    if (!address) {
      return nullptr;
    }
    // Only the holder of the instance lock serves, so a socket file already
    // there was left by an instance that is gone.
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0) {
      if (!S_ISSOCK(st.st_mode) || st.st_uid != geteuid() || unlink(path.c_str()) != 0) {
        return nullptr;
      }
    }
    auto server = std::unique_ptr<Server>(new Server(path, allowedUid));
    server->listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (server->listenFd_ < 0 || bind(server->listenFd_, address.get(), address.size()) != 0) {
      return nullptr;
    }
    if (lstat(path.c_str(), &st) != 0) {
      return nullptr;
    }
    server->bound_ = true;
    server->device_ = st.st_dev;
    server->inode_ = st.st_ino;
    if (chmod(path.c_str(), 0600) != 0 || listen(server->listenFd_, SOMAXCONN) != 0 ||
        pipe2(server->wake_, O_CLOEXEC) != 0) {
      return nullptr;
    }
    try {
      server->thread_ = std::thread([s = server.get()] { s->run(); });
    } catch (const std::system_error& e) {
      throw std::runtime_error(std::string("could not start the instance socket's thread: ") + e.code().message());
    }
    return server;
  }

  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  ~Server() {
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
  using Clock = std::chrono::steady_clock;

  // A connection being served: its request so far, and when it is given up.
  struct Client {
    int fd = -1;
    Clock::time_point deadline;
    std::string received;
  };

  Server(std::string path, uid_t allowedUid) : path_(std::move(path)), allowedUid_(allowedUid) {}

  // Every connection is polled at once, each with a deadline of its own, so a
  // client that is slow or says nothing holds up no other.
  void run() {
    std::vector<Client> clients;
    std::optional<Clock::time_point> acceptAgain;
    std::vector<pollfd> fds;
    for (;;) {
      const Clock::time_point now = Clock::now();
      if (acceptAgain && now >= *acceptAgain) {
        acceptAgain.reset();
      }
      fds.assign({{wake_[0], POLLIN, 0}, {acceptAgain ? -1 : listenFd_, POLLIN, 0}});
      std::optional<Clock::time_point> next = acceptAgain;
      for (const Client& client : clients) {
        fds.push_back({client.fd, POLLIN, 0});
        next = next ? std::min(*next, client.deadline) : client.deadline;
      }
      int timeout = -1;
      if (next) {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - now).count();
        timeout = static_cast<int>(std::clamp<long long>(wait, 0, 60'000));
      }
      if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) {
        break;
      }
      if (fds[0].revents != 0) {
        break;
      }
      // Served before new ones are taken: `fds` follows `clients` in order.
      const Clock::time_point after = Clock::now();
      std::vector<Client> open;
      for (std::size_t i = 0; i < clients.size(); ++i) {
        Client& client = clients[i];
        const bool done = (fds[i + 2].revents != 0 && !serve(client)) || after >= client.deadline;
        if (done) {
          close(client.fd);
        } else {
          open.push_back(std::move(client));
        }
      }
      clients = std::move(open);
      if ((fds[1].revents & POLLIN) != 0 && !acceptAll(clients, after)) {
        acceptAgain = after + kAcceptBackoff;
      }
    }
    for (const Client& client : clients) {
      close(client.fd);
    }
  }

  // Takes every pending connection; false when one could not be taken for
  // want of a descriptor or memory.
  bool acceptAll(std::vector<Client>& clients, Clock::time_point now) const {
    for (;;) {
      const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (fd < 0) {
        if (errno == EINTR || errno == ECONNABORTED) {
          continue;
        }
        return errno == EAGAIN;
      }
      if (!peerIs(fd, allowedUid_)) {
        close(fd); // another user: no answer at all
        continue;
      }
      if (clients.size() >= kMaxClients) {
        close(clients.front().fd);
        clients.erase(clients.begin());
      }
      clients.push_back({fd, now + std::chrono::seconds(kTimeoutSeconds), {}});
    }
  }

  // Reads what has come; false once the client is answered or gone.
  static bool serve(Client& client) {
    char buffer[256];
    for (;;) {
      const ssize_t n = recv(client.fd, buffer, sizeof buffer, 0);
      if (n < 0 && errno == EINTR) {
        continue;
      }
      if (n < 0 && errno == EAGAIN) {
        return true;
      }
      if (n <= 0) {
        return false;
      }
      client.received.append(buffer, static_cast<std::size_t>(n));
      if (const auto end = client.received.find('\n'); end != std::string::npos) {
        client.received.resize(end);
        // One short line: it fits in the empty send buffer of a new connection.
        const std::string reply = answer(client.received);
        static_cast<void>(send(client.fd, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT));
        return false;
      }
      if (client.received.size() > kMaxLine) {
        return false;
      }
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
  const SocketAddress address(path);
  if (!address || request.find('\n') != std::string::npos) {
    return Reply::unreachable;
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return Reply::unreachable;
  }
  setTimeouts(fd);
  Reply reply = Reply::unreachable;
  if (connect(fd, address.get(), address.size()) == 0 && peerIs(fd, geteuid()) && sendAll(fd, request + "\n")) {
    if (const auto line = readLine(fd)) {
      reply = *line == "yes" ? Reply::yes : *line == "no" ? Reply::no : Reply::unreachable;
    }
  }
  close(fd);
  return reply;
}

bool serveInstance(const std::string& path, uid_t allowedUid) {
  Servers& s = servers();
  const std::lock_guard lock(s.mutex);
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

bool serveInstanceSocket(const std::string& path) {
  detail::publishTopLevelClasses();
  return detail::serveInstance(path, geteuid());
}

} // namespace wm::device
