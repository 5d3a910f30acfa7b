#pragma once
// The command line of vorlex-xscreensaver, in XScreenSaver's manner: where to
// draw (-root, -window-id ID, $XSCREENSAVER_WINDOW, else a window of its own),
// which display, and a folder of the person's own pictures.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace saver {

struct Options {
  enum class Target {
    ownWindow,  // none of the options: a window of our own
    rootWindow, // -root without $XSCREENSAVER_WINDOW
    window,     // -window-id, or $XSCREENSAVER_WINDOW
  };
  Target target = Target::ownWindow;
  std::uint64_t window = 0;            // for Target::window
  std::optional<std::string> display;  // -display NAME
  std::optional<std::string> pictures; // --pictures DIR (or a file in it), as given
  bool help = false;
  std::string error; // not empty when the command line is wrong
};

// Reads the arguments after the program name. `xscreensaverWindow` is the
// value of $XSCREENSAVER_WINDOW (null when unset): the window XScreenSaver made
// for us, used unless -window-id names another or -window asks for our own.
Options parseOptions(const std::vector<std::string>& arguments, const char* xscreensaverWindow);

// An X window id, decimal or 0x hexadecimal; none when empty, zero, not a
// number, or larger than 32 bits.
std::optional<std::uint64_t> parseWindowId(std::string_view text);

// The usage text, one option a line.
std::string usage();

} // namespace saver
