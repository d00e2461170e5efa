// The demo's pictures and `pnhost draw`: docs/pictures holds what the code writes today, and draw writes the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/HostProcess.h"

namespace {

using pntest::contentsOf;
using pntest::runProgram;

class DemoRunOnce : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    std::filesystem::remove_all(folder());
    std::filesystem::create_directories(folder());
    code() = runProgram({PN_PNHOST, "demo", (folder() / "demo.oxd").string()}, folder() / "demo.log");
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(folder()); }
  static std::filesystem::path folder() { return pntest::processFolder("pn-demo-pictures-test"); }
  static int& code() {
    static int value = -1;
    return value;
  }
};

TEST_F(DemoRunOnce, TheReadmesPicturesAreWhatTheDemosDrawingDrawsToday) {
  const std::string output = contentsOf(folder() / "demo.log");
  ASSERT_EQ(code(), 0) << output;
  EXPECT_NE(output.find("\n== Pictures\n"), std::string::npos) << output;
  EXPECT_EQ(output.find("runScript"), std::string::npos) << "a module diagnostic in the demo's output";
  for (const char* name : {"plan.svg", "profile-Trunk-Sewer.svg"}) {
    SCOPED_TRACE(name);
    const std::string written = contentsOf(folder() / name);
    ASSERT_FALSE(written.empty()) << "the demo wrote no " << name;
    EXPECT_TRUE(written == contentsOf(std::filesystem::path(PN_DOCS_PICTURES) / name))
        << "docs/pictures/" << name << " is not what the code writes today: run scripts/pictures and commit it";
  }
}

TEST_F(DemoRunOnce, DrawWritesThePlanAndOnePicturePerViewOfTheSavedDrawing) {
  ASSERT_EQ(code(), 0);
  const std::filesystem::path out = folder() / "drawn";
  const std::filesystem::path log = folder() / "draw.log";
  ASSERT_EQ(runProgram({PN_PNHOST, "draw", (folder() / "demo.oxd").string(), "--out", out.string()}, log), 0)
      << contentsOf(log);
  const std::string output = contentsOf(log);
  for (const char* name : {"plan.svg", "profile-Trunk-Sewer.svg", "section-SL-1.svg"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(output.find((out / name).string()), std::string::npos) << output;
    EXPECT_NE(contentsOf(out / name).find("</svg>"), std::string::npos);
  }
  // The plan and the profile are the demo's to the byte. (The section view is not yet: the
  // first drawing of a section pipe network in a process leaves out a cut structure's hatch.)
  for (const char* name : {"plan.svg", "profile-Trunk-Sewer.svg"})
    EXPECT_TRUE(contentsOf(out / name) == contentsOf(folder() / name)) << name << ": the demo's pictures are draw's";
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(out)) ++files;
  EXPECT_EQ(files, 3u);
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 3) << "one line per picture:\n" << output;
}

}  // namespace
