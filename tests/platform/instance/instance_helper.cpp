// A second process for the instance tests.
//   instance_helper hold <scope> <identifier> <class>
//     claims the identifier ("taken" and exit 1 when another process holds
//     it), makes a top-level window of the class, says "ready", then runs its
//     message loop until its standard input closes; says "raised" each time
//     another start brings it forward.
//   instance_helper ask <scope> <identifier> <class>
//     a second start: says "claim <result>", then "found" or "none" for the
//     class, and "forwarded <0|1>" after asking to bring the window forward.

#include "platform/backend/headless/headless_backend.h"
#include "platform/comdll/comdll.h"
#include "platform/comdll/wiring.h"
#include "platform/gdi/wiring.h"
#include "platform/wm/wiring.h"
#include "platform/wm/wm.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

namespace {

void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

class SayingBackend : public backend::headless::HeadlessBackend {
public:
  void raise() override { say("raised"); }
};

wm::LResult helperProc(wm::Hwnd h, std::uint32_t message, wm::WParam wParam, wm::LParam lParam) {
  if (message == wm::WM_DESTROY) {
    wm::postQuitMessage(0);
    return 0;
  }
  return wm::defWindowProc(h, message, wParam, lParam);
}

int hold(const std::u16string& identifier, const std::u16string& className) {
  if (comDLL1009(identifier.c_str(), 0) == 1) {
    say("taken");
    return 1;
  }
  gdi::device::initScreen();
  SayingBackend host;
  wm::device::attachBackend(&host);
  wm::WndClass wc;
  wc.proc = helperProc;
  wc.className = className.c_str();
  wm::registerClass(wc);
  wm::createWindow(0, className.c_str(), u"", wm::WS_VISIBLE, 0, 0, 240, 320, {}, 0, 0, nullptr);
  say("ready");

  std::thread stdinWatcher([&host] {
    char c = 0;
    while (read(STDIN_FILENO, &c, 1) > 0) {
    }
    host.inject(backend::Event::closeRequest());
  });
  wm::Msg msg;
  while (wm::getMessage(&msg, {}, 0, 0)) {
    wm::translateMessage(&msg);
    wm::dispatchMessage(&msg);
  }
  stdinWatcher.join();
  wm::device::attachBackend(nullptr);
  return static_cast<int>(msg.wParam);
}

int ask(const std::u16string& identifier, const std::u16string& className) {
  say("claim " + std::to_string(comDLL1009(identifier.c_str(), 0)));
  const wm::Hwnd found = wm::findWindow(className.c_str(), nullptr);
  say(found ? "found" : "none");
  if (found) {
    say(std::string("forwarded ") + (wm::setForegroundWindow(found) ? "1" : "0"));
  }
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: instance_helper hold|ask <scope> <identifier> <class>\n");
    return 2;
  }
  const std::string mode = argv[1];
  comdll::device::setInstanceScope(argv[2]);
  const std::u16string identifier = base::utf8ToUtf16(argv[3]);
  const std::u16string className = base::utf8ToUtf16(argv[4]);
  return mode == "hold" ? hold(identifier, className) : mode == "ask" ? ask(identifier, className) : 2;
}
