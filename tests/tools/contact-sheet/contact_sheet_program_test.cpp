/*
 * Runs the contact sheet program through the shell and checks its exit status, its printed text
 * and the files it leaves. Each test gets a fresh scratch folder from SetUp, which TearDown
 * deletes. run fills output_ anew each time, so output_ must be read before the next run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs the program in a scratch folder of its own.
class ContactSheetProgram : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp overwrites the six X's in place, so it needs a writable string.
    std::string pattern = (fs::temp_directory_path() / "vorlex-contact-sheet-test-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  void TearDown() override { fs::remove_all(dir_); }

  int run(const std::string& arguments) {
    // Both variables point into the scratch folder, so temporary files put there show up in
    // filesLeft. The arguments are left unquoted for the shell to split.
    const std::string command = "cd '" + dir_.string() +
                                "' && export XDG_RUNTIME_DIR=\"$PWD\" TMPDIR=\"$PWD\" && '" +
                                VORLEX_CONTACT_SHEET + "' " + arguments + " > out.txt 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(dir_ / "out.txt");
    output_.assign(std::istreambuf_iterator<char>(in), {});
    // std::system returns a wait status, not an exit code. -1 stands for an end other than a
    // normal exit.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Every file the program left, besides its captured output.
  std::vector<std::string> filesLeft() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename() != "out.txt") names.push_back(e.path().filename().string());
    return names;
  }

  fs::path dir_;
  std::string output_;
};

TEST_F(ContactSheetProgram, OptionsAreNeverTakenForTheFileName) {
  struct Case {
    const char* arguments;
    int status;
  };
  const Case cases[] = {
      {"--help", 0}, {"", 2}, {"--size 3 sheet.png", 2}, {"-x", 2}, {"a.png b.png", 2}, {"--help sheet.png", 0},
  };
  // The cases share one folder, so a file written by one also fails those after it.
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.arguments), c.status) << c.arguments << ": " << output_;
    EXPECT_NE(output_.find("usage: vorlex_contact_sheet"), std::string::npos) << c.arguments;
    EXPECT_TRUE(filesLeft().empty()) << c.arguments << " wrote a file";
  }
}

TEST_F(ContactSheetProgram, WritesTheSheetToTheNamedFileEvenOneThatLooksLikeAnOption) {
  // The -- ends the options, so the name after it may begin with a dash.
  ASSERT_EQ(run("-- -sheet.png"), 0) << output_;
  const fs::path sheet = dir_ / "-sheet.png";
  ASSERT_TRUE(fs::exists(sheet));
  std::ifstream in(sheet, std::ios::binary);
  char magic[8] = {};
  in.read(magic, 8);
  // A PNG file starts with byte 0x89, and the three letters follow it.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

} // namespace
