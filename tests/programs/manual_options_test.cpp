// Each program's --help and the OPTIONS of its manual page name the same
// options, so neither can gain or lose one without the other.

#include "tests/support/child_process.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Options = std::set<std::string>;

std::string contents(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

// The lines of a manual's OPTIONS section; of its subsection `subsection`
// when that is not empty.
std::vector<std::string> optionsSection(const std::string& manual, const std::string& subsection) {
  std::vector<std::string> section;
  bool inOptions = false;
  bool inSubsection = subsection.empty();
  for (const std::string& line : lines(manual)) {
    if (line.starts_with(".SH")) {
      inOptions = line == ".SH OPTIONS";
      continue;
    }
    if (line.starts_with(".SS")) {
      inSubsection = subsection.empty() || line == ".SS " + subsection;
      continue;
    }
    if (inOptions && inSubsection) section.push_back(line);
  }
  return section;
}

// The words of a roff line's arguments, quotes taken off and \- read as -.
std::vector<std::string> roffWords(const std::string& line) {
  std::string text;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '-') {
      text += '-';
      ++i;
    } else {
      text += line[i] == '"' ? ' ' : line[i];
    }
  }
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string withoutTrailing(std::string word, const std::string& characters) {
  while (!word.empty() && characters.find(word.back()) != std::string::npos) word.pop_back();
  return word;
}

// The options a manual's section names: the words of each tagged paragraph's
// tag (the line after .TP) that begin with a dash or a slash.
Options manualOptions(const std::vector<std::string>& section) {
  Options options;
  for (std::size_t i = 0; i + 1 < section.size(); ++i) {
    if (section[i] != ".TP") continue;
    const std::vector<std::string> words = roffWords(section[i + 1]);
    for (std::size_t w = 1; w < words.size(); ++w) { // after the macro's name
      const std::string word = withoutTrailing(words[w], ",.;");
      if (word.starts_with("-") || word.starts_with("/")) options.insert(word);
    }
  }
  return options;
}

bool isPlaceholder(const std::string& word) {
  for (const char c : word) {
    if (!std::isupper(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)) && c != '_') {
      return false;
    }
  }
  return !word.empty();
}

// The options a usage text names: on each line that begins (after blanks)
// with a dash, the options and their placeholders before the description.
Options helpOptions(const std::string& usage) {
  Options options;
  for (const std::string& line : lines(usage)) {
    std::istringstream in(line);
    std::string word;
    if (!(in >> word) || !word.starts_with("-")) continue;
    do {
      word = withoutTrailing(word, ",");
      if (word.starts_with("-")) {
        options.insert(word.substr(0, word.find('=')));
      } else if (!isPlaceholder(word) && word != "|") {
        break;
      }
    } while (in >> word);
  }
  return options;
}

// What a program prints to standard output for --help.
std::string helpOf(const std::string& program) {
  std::string output;
  FILE* pipe = ::popen((program + " --help").c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
  EXPECT_EQ(::pclose(pipe), 0) << program << " --help";
  return output;
}

std::string describe(const Options& options) {
  std::string text;
  for (const std::string& option : options) text += " " + option;
  return text.empty() ? " (none)" : text;
}

TEST(ManualOptionsTest, EachProgramsHelpAndItsManualNameTheSameOptions) {
  struct Case {
    const char* program;
    const char* manual;
    const char* subsection; // the program's part of a page that covers two
  };
  const Case cases[] = {
      {VORLEX_PROGRAM_XSCREENSAVER, "vorlex.1", "vorlex\\-xscreensaver"},
      {VORLEX_PROGRAM_PICTURES, "vorlex-pictures.1", ""},
  };
  for (const Case& c : cases) {
    const Options help = helpOptions(helpOf(c.program));
    const Options manual =
        manualOptions(optionsSection(contents(std::string(VORLEX_MANUALS) + "/" + c.manual), c.subsection));
    EXPECT_FALSE(help.empty()) << c.program;
    EXPECT_EQ(help, manual) << c.program << " --help:" << describe(help) << "\n"
                            << c.manual << ":" << describe(manual);
  }
}

// The command line of vorlex is one switch and nothing else, so it has no
// --help: each switch of its manual starts the program, and the options of the
// other programs are refused with the code for a wrong command line.
TEST(ManualOptionsTest, VorlexTakesTheSwitchesOfItsManualAndNoOtherOption) {
  const Options switches =
      manualOptions(optionsSection(contents(std::string(VORLEX_MANUALS) + "/vorlex.1"), "vorlex"));
  ASSERT_FALSE(switches.empty());
  const Options others =
      manualOptions(optionsSection(contents(std::string(VORLEX_MANUALS) + "/vorlex.1"), "vorlex\\-xscreensaver"));
  struct Run {
    std::string argument;
    int code;
  };
  std::vector<Run> runs;
  for (const std::string& option : switches) runs.push_back({option, 0});
  for (const std::string& option : others) runs.push_back({option, 16});
  for (const Run& run : runs) {
    const apptest::TemporaryFolder scratch;
    apptest::ChildProcess vorlex(VORLEX_PROGRAM_VORLEX, {run.argument},
                                 {{"VORLEX_BACKEND", "headless"},
                                  {"VORLEX_HEADLESS_INPUT", "close@100"},
                                  {"DISPLAY", ""},
                                  {"WAYLAND_DISPLAY", ""},
                                  {"XDG_RUNTIME_DIR", scratch.path()},
                                  {"TMPDIR", scratch.path()}},
                                 scratch.path() + "/stderr");
    ASSERT_TRUE(vorlex.started());
    EXPECT_EQ(vorlex.waitFor(60s), run.code) << "vorlex " << run.argument << ": " << vorlex.standardError();
  }
}

} // namespace
