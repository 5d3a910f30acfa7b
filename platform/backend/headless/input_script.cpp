// The input script's text form, as VORLEX_HEADLESS_INPUT carries it.

#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/shared/failure.h"

#include <charconv>
#include <limits>

namespace backend::headless {
namespace {

// Turns the script text into timed events and builds the headless backend from them.
// parseInputScript() cuts the text at ';', and parseEntry() cuts each entry at its first '@' and
// the first ':' after it, then checks the arguments by kind. The pieces are views into the
// caller's text, trimmed as they are cut. The first bad entry ends the parse, and its quoted text
// and reason travel up to makeHeadlessBackend(), which reports them and returns null.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
    s.remove_prefix(1);
  }
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
    s.remove_suffix(1);
  }
  return s;
}

// Gives at least one part, and keeps empty ones: "1,,2" gives "1", "" and "2", and an empty text
// gives one empty part. An argument left out between commas therefore still counts, and number()
// refuses it.
std::vector<std::string_view> split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const auto at = s.find(separator);
    parts.push_back(trim(s.substr(0, at)));
    if (at == std::string_view::npos) {
      return parts;
    }
    s.remove_prefix(at + 1);
  }
}

// A whole number, decimal or 0x hexadecimal, within [low, high].
template <class T>
std::optional<T> number(std::string_view s, T low, T high) {
  int base = 10;
  // Needs a digit after the prefix: "0x1B" is read as 27, while a bare "0x" stays decimal, stops
  // at the 'x' and is refused below.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    s.remove_prefix(2);
    base = 16;
  }
  T value{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
  // The number must use up the whole text, so "12a" is refused, as is a value too large for T,
  // which from_chars reports in ec.
  if (s.empty() || ec != std::errc{} || end != s.data() + s.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

std::optional<ScriptedEvent> parseEntry(std::string_view entry, std::string* error) {
  // Returns the empty result itself, so each check can report and leave in one statement; a null
  // error drops the reason.
  const auto fail = [&](const std::string& why) -> std::optional<ScriptedEvent> {
    if (error != nullptr) {
      *error = "\"" + std::string(entry) + "\": " + why;
    }
    return std::nullopt;
  };
  const auto atSign = entry.find('@');
  if (atSign == std::string_view::npos) {
    return fail("expected <kind>@<ms>");
  }
  const std::string_view kind = trim(entry.substr(0, atSign));
  std::string_view rest = entry.substr(atSign + 1);
  std::string_view arguments;
  bool hasArguments = false;
  // The colon is remembered apart from what follows it, so "close@5:" is refused although its
  // arguments are empty.
  if (const auto colon = rest.find(':'); colon != std::string_view::npos) {
    arguments = trim(rest.substr(colon + 1));
    rest = rest.substr(0, colon);
    hasArguments = true;
  }
  const auto at = number<std::uint64_t>(trim(rest), 0, std::numeric_limits<std::uint64_t>::max());
  if (!at) {
    return fail("the time must be a whole number of milliseconds");
  }
  ScriptedEvent scripted;
  scripted.at = *at;
  Event& e = scripted.event;
  // Without a colon the list must be truly empty, where split() would give one empty part.
  const auto args = hasArguments ? split(arguments, ',') : std::vector<std::string_view>{};

  if (kind == "move") {
    constexpr std::int32_t kLimit = 32767;
    // The count is checked before indexing, so a single argument leads to the message and not to a
    // read past the end.
    const auto x = args.size() == 2 ? number<std::int32_t>(args[0], 0, kLimit) : std::nullopt;
    const auto y = args.size() == 2 ? number<std::int32_t>(args[1], 0, kLimit) : std::nullopt;
    if (!x || !y) {
      return fail("a move takes x,y (0 to 32767)");
    }
    // The event keeps its default type, tap; takeReady() reads only the position of an entry
    // marked as a move.
    scripted.move = true;
    e.x = *x;
    e.y = *y;
  } else if (kind == "tap") {
    constexpr std::int32_t kLimit = 32767;
    if (args.size() < 2 || args.size() > 3) {
      return fail("a tap takes x,y[,button]");
    }
    const auto x = number<std::int32_t>(args[0], 0, kLimit);
    const auto y = number<std::int32_t>(args[1], 0, kLimit);
    // A button left out becomes 1, while one that is written but empty or out of range fails the
    // check below.
    const auto button = args.size() == 3 ? number<int>(args[2], 1, 2) : std::optional<int>(1);
    if (!x || !y || !button) {
      return fail("a tap takes x,y (0 to 32767) and button 1 or 2");
    }
    e.type = Event::Type::tap;
    e.x = *x;
    e.y = *y;
    e.button = *button;
  } else if (kind == "key") {
    if (args.empty() || args.size() > 2 || (args.size() == 2 && args[1] != "alt")) {
      return fail("a key takes <code>[,alt]");
    }
    // "key@2000:0x1B,alt" gives key code 27 with alt set; the event's character stays 0.
    const auto code = number<std::uint32_t>(args[0], 1, 0xFF);
    if (!code) {
      return fail("a key code is 1 to 255");
    }
    e.type = Event::Type::key;
    e.keyCode = *code;
    e.alt = args.size() == 2;
  } else if (kind == "activate" || kind == "deactivate" || kind == "close") {
    if (hasArguments) {
      return fail("takes no arguments");
    }
    e.type = kind == "close" ? Event::Type::close : Event::Type::activation;
    e.active = kind == "activate";
  } else {
    return fail("unknown kind (tap, move, key, activate, deactivate, close)");
  }
  return scripted;
}

} // namespace

std::optional<std::vector<ScriptedEvent>> parseInputScript(std::string_view text, std::string* error) {
  std::vector<ScriptedEvent> script;
  if (trim(text).empty()) {
    return script;
  }
  for (std::string_view entry : split(text, ';')) {
    if (entry.empty()) {
      continue; // a trailing or doubled ';'
    }
    auto parsed = parseEntry(entry, error);
    if (!parsed) {
      // One bad entry discards the whole script, including the entries already read.
      return std::nullopt;
    }
    script.push_back(std::move(*parsed));
  }
  return script;
}

} // namespace backend::headless

namespace backend {

std::unique_ptr<Backend> makeHeadlessBackend(headless::Options options, std::string_view inputScript,
                                             std::string* failure) {
  std::string error;
  auto script = headless::parseInputScript(inputScript, &error);
  if (!script) {
    reportFailure(failure, std::string(headless::kInputScriptVariable) + ": " + error);
    return nullptr;
  }
  // Added behind the entries already in options, which therefore fire first at equal times, as the
  // backend's sort is stable.
  options.script.insert(options.script.end(), script->begin(), script->end());
  return std::make_unique<headless::HeadlessBackend>(std::move(options));
}

} // namespace backend
