/*
 * Reads the screen saver's command line and decides which window the show plays in. The first bad
 * option stops the reading and leaves its message in the result's error, with the other fields
 * only partly filled, so error has to be looked at first. The window is chosen after all words are
 * read, so an explicit id wins wherever it stands. Ids from the command line and from the
 * environment go through the same parser.
 */
#include "programs/vorlex-xscreensaver/saver_options.h"

#include <cctype>

namespace saver {

// The whole text must be digits of its base, and the value from 1 to 0xFFFFFFFF. "0x1A" gives 1 *
// 16 + 10 = 26; zero is refused, being X's value for no window.
std::optional<std::uint64_t> parseWindowId(std::string_view text) {
  unsigned base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    unsigned digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c))) {
      // Only letters a to f get here, in either case: 'C' becomes 'c' and gives 2 + 10 = 12.
      digit = static_cast<unsigned>(std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
    } else {
      return std::nullopt;
    }
    value = value * base + digit;
    // Checked after each digit, so the value is below 2^32 before the next multiplication and
    // cannot overflow 64 bits.
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  if (value == 0) return std::nullopt;
  return value;
}

Options parseOptions(const std::vector<std::string>& arguments, const char* xscreensaverWindow) {
  Options result;
  std::optional<bool> root; // -root (true) or -window (false), the last one given
  std::optional<std::uint64_t> explicitWindow;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    // A value that looks like an option is a missing value.
    const bool hasValue = i + 1 < arguments.size() && !arguments[i + 1].starts_with("-");
    if (a == "-root" || a == "--root") {
      root = true;
    } else if (a == "-window" || a == "--window") {
      root = false;
    } else if (a == "-window-id" || a == "--window-id") {
      if (!hasValue) {
        result.error = a + " needs a window id";
        return result;
      }
      explicitWindow = parseWindowId(arguments[++i]);
      if (!explicitWindow) {
        result.error = "not a window id: " + arguments[i];
        return result;
      }
    } else if (a == "-display" || a == "--display") {
      if (!hasValue) {
        result.error = a + " needs a display name";
        return result;
      }
      result.display = arguments[++i];
    } else if (a == "-pictures" || a == "--pictures") {
      if (!hasValue) {
        result.error = a + " needs a folder";
        return result;
      }
      result.pictures = arguments[++i];
    } else if (a == "-h" || a == "-help" || a == "--help") {
      // Reading goes on after a request for help, so a bad option later in the line still sets an
      // error beside it.
      result.help = true;
    } else {
      result.error = "unknown option: " + a;
      return result;
    }
  }
  // An unset root is not equal to false, so the environment's window is used with -root and also
  // with neither option; only a final -window turns it off. An empty variable counts as unset.
  if (explicitWindow) {
    result.target = Options::Target::window;
    result.window = *explicitWindow;
  } else if (root != false && xscreensaverWindow && *xscreensaverWindow) {
    // A malformed id is an error and does not fall back to the root window.
    const auto window = parseWindowId(xscreensaverWindow);
    if (!window) {
      result.error = std::string("XSCREENSAVER_WINDOW is not a window id: ") + xscreensaverWindow;
      return result;
    }
    result.target = Options::Target::window;
    result.window = *window;
  } else if (root == true) {
    // Only an explicit -root gets here, with no window from the environment; with neither option
    // the target keeps its default.
    result.target = Options::Target::rootWindow;
  }
  return result;
}

std::string usage() {
  return "usage: vorlex-xscreensaver [-root | -window | -window-id ID] [-display NAME] [--pictures DIR]\n"
         "  -root              draw on the root window (or on $XSCREENSAVER_WINDOW when set)\n"
         "  -window            draw in a window of its own (the default without the above)\n"
         "  -window-id ID      draw into the X window ID (decimal or 0x hexadecimal)\n"
         "  -display NAME      the X display to use instead of $DISPLAY\n"
         "  --pictures DIR     your own pictures instead of $VORLEX_PICTURES: a folder made by\n"
         "                     vorlex-pictures, or any file in it\n"
         "  -h, -help, --help  print this text and exit\n"
         "Each option may be given with one dash or two. Plays the Vorlex show until SIGTERM,\n"
         "SIGINT or SIGHUP; input does not end it.\n";
}

} // namespace saver
