// Test helper: claims the system's instance identifier, as a run that lost its
// main window would hold it, says so on standard error and waits to be killed.

#include "app/entry.h"
#include "platform/comdll/comdll.h"

#include <unistd.h>

#include <cstdio>

int main() {
  if (comDLL1009(kInstanceIdentifier, 0) != 0) {
    std::fputs("already held\n", stderr);
    return 1;
  }
  std::fputs("claimed\n", stderr);
  for (;;) {
    pause();
  }
}
