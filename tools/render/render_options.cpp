/*
 * Turns the command line into Options, or into a message, in one pass from left to right that ends
 * at the first fault or at a request for help. Each option but help takes the argument after it as
 * its value, and a repeated option replaces its earlier value. Paths are not opened here; only the
 * preview's ending is checked.
 */
#include "tools/render/render_options.h"

#include <charconv>

namespace render {

// The default of 1923 is plain text here and has to change together with Options::frames.
const char* const kUsage = "usage: vorlex-render [--frames N] [--trace FILE.csv] [--frames-dir DIR]\n"
                           "                     [--screen FILE.png] [--preview FILE.webp|FILE.png] [--tap N]\n"
                           "Plays the show in saver mode without a display, in virtual time, and records it.\n"
                           "  --frames N         frames to play (default 1923: the opening and one pass)\n"
                           "  --trace FILE.csv   one line a frame: its number, scene, whether it was shown,\n"
                           "                     the rows it changed (top:bottom, bottom not included) and\n"
                           "                     the pictures it loaded (their ids, separated by ;)\n"
                           "  --frames-dir DIR   every shown frame as a PNG in DIR\n"
                           "  --screen FILE.png  the picture on the device's screen before the show starts\n"
                           "  --preview FILE     an animation of the run, WebP or PNG (APNG) by its name,\n"
                           "                     up to its last black frame so that it loops smoothly\n"
                           "  --tap N            tap the screen after frame N\n"
                           "  --help             print this text and exit\n";

namespace {

// from_chars stops at the first character that does not fit, so "12x" is caught by the test of
// `end`; empty text and numbers too large for 64 bits set `error`.
std::optional<std::int64_t> count(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < 0) {
    return std::nullopt;
  }
  return value;
}

} // namespace

std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    // Comes before the check for a value, as help takes none. Arguments after it are not looked
    // at, but a fault before it is reported instead.
    if (name == "--help" || name == "-h") {
      options.help = true;
      return options;
    }
    if (!name.starts_with("--")) {
      return "not an option: \"" + name + "\"";
    }
    // "-5" and "--trace" count as a missing value, while a lone "-" passes as one. This runs
    // before the name is looked up, so an unknown option at the end is reported as lacking its
    // value.
    if (i + 1 >= args.size() || (args[i + 1].size() > 1 && args[i + 1][0] == '-')) {
      return "missing value for " + name;
    }
    const std::string& value = args[++i];
    if (name == "--frames" || name == "--tap") {
      // Only the chosen side of the conditional below runs, so --frames leaves tapAfter empty.
      const auto n = count(value);
      if (!n) {
        return name + " takes a whole number, not \"" + value + "\"";
      }
      (name == "--frames" ? options.frames : options.tapAfter.emplace()) = *n;
    } else if (name == "--trace") {
      options.trace = value;
    } else if (name == "--frames-dir") {
      options.framesDir = value;
    } else if (name == "--screen") {
      options.screen = value;
    } else if (name == "--preview") {
      // makePreviewWriter returns null for other endings, and the recorder uses its result without
      // a test.
      if (!value.ends_with(".webp") && !value.ends_with(".png")) {
        return "--preview writes .webp or .png, not \"" + value + "\"";
      }
      options.preview = value;
    } else {
      return "unknown option " + name;
    }
  }
  return options;
}

} // namespace render
