// `pnhost draw` and `pnhost info` on what is not a readable drawing with parts: one clear line, non-zero, nothing written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/HostProcess.h"
#include "ox/OxDbDatabase.h"

namespace {

using pntest::contentsOf;
using pntest::runProgram;

// Runs the built program as a child process against six inputs it has to turn down, then against
// wrong command lines. The fixture lays out the bad inputs in a folder of this process's own and
// removes it afterwards. Each run sends output and errors to one log file, which is cut to nothing
// at the start of the next run, so a test must read the log before running the program again.
class DrawRefuses : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "a folder");
    std::ofstream(folder / "empty.oxd").close();
    std::ofstream(folder / "notes.oxd") << "not a drawing\n";
    // A drawing with no network part, and the same cut short.
    OxDbDatabase db;
    ASSERT_EQ(db.saveAs(folder / "plain.oxd"), Oxad::eOk);
    const std::string bytes = contentsOf(folder / "plain.oxd");
    // Integer arithmetic keeps the first two thirds: of 1,000 bytes, 666 stay. The start of the
    // file is therefore intact and reading fails only further in, which the "damaged at byte" case
    // relies on.
    std::ofstream(folder / "cut.oxd", std::ios::binary) << bytes.substr(0, bytes.size() * 2 / 3);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::filesystem::path folder = pntest::processFolder("pn-draw-refuses-test");
};

TEST_F(DrawRefuses, WhatIsNoDrawingOrHasNothingToDrawGetsOneLineAndNothingWritten) {
  struct Case {
    const char* file;
    const char* says;
  };
  const Case cases[] = {
      {"missing.oxd", "no such file"},
      {"a folder", "is a directory"},
      {"empty.oxd", "an empty file"},
      {"notes.oxd", "not a drawing file (eBadDwgHeader)"},
      {"cut.oxd", "damaged at byte"},
      {"plain.oxd", "holds no pipe or structure"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Nothing here creates this path, so its existence after the run would mean that draw wrote
    // something before refusing.
    const std::filesystem::path out = folder / "out";
    const std::filesystem::path log = folder / "log.txt";
    const int code = runProgram({PN_PNHOST, "draw", (folder / c.file).string(), "--out", out.string()}, log);
    const std::string output = contentsOf(log);
    EXPECT_TRUE(code == 1 || code == 2) << code;
    // Counting line ends checks both that there is a message and that it is a single, finished
    // line.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    EXPECT_NE(output.find(c.says), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(out)) << "nothing is written";
    if (std::string(c.file) == "plain.oxd") continue;  // a good drawing file: info lists it
    EXPECT_EQ(runProgram({PN_PNHOST, "info", (folder / c.file).string()}, log), 1);
    EXPECT_NE(contentsOf(log).find(c.says), std::string::npos) << contentsOf(log);
  }
}

TEST_F(DrawRefuses, WrongArgumentsAreAUsageError) {
  const std::filesystem::path log = folder / "log.txt";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{PN_PNHOST, "draw"}, {PN_PNHOST, "draw", "a.oxd", "b.oxd"},
        {PN_PNHOST, "draw", "a.oxd", "--colour"}, {PN_PNHOST, "demo", (folder / "no" / "demo.oxd").string()}}) {
    // The last argument names the failing case, since it differs in all four lists.
    SCOPED_TRACE(args.back());
    EXPECT_EQ(runProgram(args, log), 2) << contentsOf(log);
    const std::string output = contentsOf(log);
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
  }
}

}  // namespace
