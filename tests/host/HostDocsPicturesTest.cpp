// The demo's pictures and `pnhost draw`: docs/pictures holds what the code writes today, and draw writes the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <regex>
#include <string>
#include <vector>

#include "host/HostProcess.h"
#include "interference/PnDbInterference.h"
#include "labels/PnDbSpanningPipeProfileLabel.h"
#include "network/PnDbNetwork.h"
#include "pipe/PnDbPipe.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"
#include "land/PnDbMarkerStyle.h"
#include "ox/OxDbDatabase.h"
#include "parts/PnOpenedObject.h"

namespace {

using pntest::contentsOf;
using pntest::runProgram;

// Runs the demo program once for the whole suite and checks its printed log, its SVG pictures and
// its saved drawing against one another. The tests share the folder holding these files and the
// demo's exit code. Each test first asserts that the code is 0, because nothing else can be judged
// after a failed run. Texts listed in a section of the log are looked up in a picture, and where
// positions matter they are compared with geometry from the log or the reopened drawing. One test
// also runs the draw command on the saved drawing and compares its pictures with the demo's.
class DemoRunOnce : public ::testing::Test {
protected:
  // The folder is emptied first, so a picture left over from an earlier run cannot stand in for
  // one the demo failed to write.
  static void SetUpTestSuite() {
    std::filesystem::remove_all(folder());
    std::filesystem::create_directories(folder());
    code() = runProgram({PN_PNHOST, "demo", (folder() / "demo.oxd").string()}, folder() / "demo.log");
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(folder()); }
  static std::filesystem::path folder() { return pntest::processFolder("pn-demo-pictures-test"); }
  // Holds the exit code across the suite's tests. It starts at -1, so a demo that never ran is not
  // taken for a success.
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
    // Compared inside EXPECT_TRUE rather than EXPECT_EQ, so a mismatch prints the short hint and
    // not two entire SVG files.
    EXPECT_TRUE(written == contentsOf(std::filesystem::path(PN_DOCS_PICTURES) / name))
        << "docs/pictures/" << name << " is not what the code writes today: run scripts/pictures and commit it";
  }
}

TEST_F(DemoRunOnce, ThePlanShowsTheTextOfEachPlanLabelAndTheDemoListsEachLabel) {
  ASSERT_EQ(code(), 0);
  const std::string output = contentsOf(folder() / "demo.log");
  const std::size_t section = output.find("\n== Plan labels\n");
  ASSERT_NE(section, std::string::npos) << output;
  // Cuts the section off at the next heading. The search starts one character further on so that
  // it does not find this heading again. For the last section find gives npos, and the huge length
  // that results makes substr run to the end of the log.
  const std::string lines = output.substr(section, output.find("\n== ", section + 1) - section);
  const std::string plan = contentsOf(folder() / "plan.svg");
  for (const char* name : {"Pipe 1", "Pipe 2", "MH 1", "MH 2", "MH 3"}) {
    SCOPED_TRACE(name);
    // The closing bracket before the name and the end tag after it force the whole text to match,
    // so "Pipe 1" is not satisfied by a longer text such as "Pipe 1 1.44%".
    EXPECT_NE(plan.find(std::string(">") + name + "</text>"), std::string::npos) << "plan.svg shows the label's text";
    EXPECT_NE(lines.find(std::string("label \"") + name + "\""), std::string::npos) << lines;
  }
  EXPECT_NE(lines.find("pipe label \"Pipe 1\": anchor 0x0800B174 at 0.50"), std::string::npos) << lines;
}

// The lines of a demo section, from its heading to the next.
std::string sectionLines(const std::string& output, const std::string& heading) {
  const std::size_t section = output.find("\n== " + heading + "\n");
  // An absent heading gives an empty string, which callers have to check, since a later search in
  // it would only report a missing line.
  if (section == std::string::npos) return {};
  return output.substr(section, output.find("\n== ", section + 1) - section);
}

// The drawing position of the SVG text element showing `text` (the pictures negate y);
// false when there is none.
bool textPosition(const std::string& svg, const std::string& text, double& x, double& y) {
  // The text goes into the pattern as it is. The dot in "MH 2 99.20" therefore matches any
  // character, and a text with brackets or a plus sign would need escaping by the caller. Only the
  // first matching element is used.
  const std::regex element("<text x=\"([-0-9.e]+)\" y=\"([-0-9.e]+)\"[^>]*>" + text + "</text>");
  std::smatch match;
  if (!std::regex_search(svg, match, element)) return false;
  x = std::stod(match[1]);
  y = -std::stod(match[2]);
  return true;
}

TEST_F(DemoRunOnce, TheProfileShowsEachProfileLabelsTextAndTheDemoListsEachLabel) {
  ASSERT_EQ(code(), 0);
  const std::string lines = sectionLines(contentsOf(folder() / "demo.log"), "Profile labels");
  ASSERT_FALSE(lines.empty());
  const std::string profile = contentsOf(folder() / "profile-Trunk-Sewer.svg");
  // These texts include computed figures, such as a slope or a level, so a changed figure in the
  // demo's network shows up here as a missing label.
  for (const char* text : {"Pipe 1 1.44%", "Pipe 2 3.22%", "MH 1 100.00", "MH 2 99.20", "MH 3 97.80", "Crossing Pipe"}) {
    SCOPED_TRACE(text);
    EXPECT_NE(profile.find(std::string(">") + text + "</text>"), std::string::npos) << "profile.svg shows the text";
    EXPECT_NE(lines.find(std::string("label \"") + text + "\""), std::string::npos) << lines;
  }
  EXPECT_NE(lines.find("pipe label \"Pipe 2 3.22%\": anchor at 0.50"), std::string::npos) << lines;
  EXPECT_NE(lines.find("structure label \"MH 3 97.80\": anchor at 1.00"), std::string::npos) << lines;
  EXPECT_NE(lines.find("crossing label \"Crossing Pipe\": crossing 0"), std::string::npos) << lines;
}

// Compares two independent accounts of a moved label: the position printed in the log and the
// position of its text element in the picture. They differ by the offset that the label style
// gives the text, which the table below supplies.
TEST_F(DemoRunOnce, TheMovedProfileLabelsStandInTheProfileWhereTheirLabelsSayTheyAre) {
  ASSERT_EQ(code(), 0);
  const std::string lines = sectionLines(contentsOf(folder() / "demo.log"), "Profile label placement");
  const std::string profile = contentsOf(folder() / "profile-Trunk-Sewer.svg");
  struct Moved {
    const char* text;
    // Only the start of the line has to match. For MH 2 it stops at the opening bracket of the
    // offset, so the offset's numbers are left unchecked.
    const char* line;  // what the demo reports of the move
    double styleX;     // the text's offset in the demo's label style
    double styleY;
  };
  const Moved moved[] = {
      {"Pipe 1 1.44%", "pipe label \"Pipe 1 1.44%\" moved: anchor ratio 0.50, offset (0.00, -6.00), dimension option 1",
       0.0, 1.5},
      {"MH 2 99.20", "structure label \"MH 2 99.20\" moved: anchor ratio 1.00, offset (", -4.0, 1.5},
  };
  for (const Moved& m : moved) {
    SCOPED_TRACE(m.text);
    const std::size_t line = lines.find(m.line);
    ASSERT_NE(line, std::string::npos) << lines;
    std::smatch at;
    const std::string rest = lines.substr(line, lines.find('\n', line) - line);
    // The end anchor picks the position that closes the line, not the offset pair earlier in it,
    // and captures its x and y.
    ASSERT_TRUE(std::regex_search(rest, at, std::regex(R"(at \(([-0-9.]+), ([-0-9.]+)\)$)"))) << rest;
    double x = 0.0;
    double y = 0.0;
    ASSERT_TRUE(textPosition(profile, m.text, x, y));
    // With the offset (-4.0, 1.5), a label reported at (50.00, 20.00) must have its text at
    // (46.00, 21.50). A position rounded to two decimals can be off by 0.005, and the tolerance of
    // 0.006 just admits that.
    EXPECT_NEAR(x, std::stod(at[1]) + m.styleX, 0.006);
    EXPECT_NEAR(y, std::stod(at[2]) + m.styleY, 0.006);
  }
  // MH 2's dimension was dragged up from the structure's bottom to its top.
  EXPECT_NE(lines.find("\"MH 2 99.20\" moved: anchor ratio 1.00"), std::string::npos);
  EXPECT_NE(lines.find("dimension option 1, value 12.00"), std::string::npos) << lines;
}

TEST_F(DemoRunOnce, ThePlanShowsThePipeTableOfTheReopenedDrawingAndTheDemoPrintsItsRows) {
  ASSERT_EQ(code(), 0);
  const std::string output = contentsOf(folder() / "demo.log");
  const std::size_t section = output.find("\n== Pipe table\n");
  ASSERT_NE(section, std::string::npos) << output;
  const std::string lines = output.substr(section, output.find("\n== ", section + 1) - section);
  EXPECT_NE(lines.find("Pipes of Trunk Sewer (kind 0, style context 332):"), std::string::npos) << lines;
  EXPECT_NE(lines.find("  Pipe | Plan length | Slope\n"), std::string::npos) << lines;
  const std::string plan = contentsOf(folder() / "plan.svg");
  // The title resolved on the network's first pipe, the headings, and each pipe's row.
  for (const char* text : {"Pipes of Trunk Sewer", "Plan length", "Slope"})
    EXPECT_NE(plan.find(std::string(">") + text + "</text>"), std::string::npos) << text;
  for (const char* name : {"Pipe 1", "Pipe 2"}) {
    // Captures the plan length and the slope from the pipe's printed row, so the test does not fix
    // the figures themselves; it only demands that the picture shows the same ones.
    const std::regex row(std::string("  ") + name + " \\| ([0-9.]+) \\| ([0-9.]+%)");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(lines, match, row)) << name << "\n" << lines;
    // Match 0 is the whole row; 1 and 2 are the two cells.
    for (std::size_t k = 1; k <= 2; ++k) {
      std::string text(">");
      text.append(match[k].str()).append("</text>");
      EXPECT_NE(plan.find(text), std::string::npos) << name << " " << match[k].str();
    }
  }
}

TEST_F(DemoRunOnce, TheSectionViewShowsTheSectionLabelsTheDemoListsBeforeAndAfterReopening) {
  ASSERT_EQ(code(), 0);
  const std::string output = contentsOf(folder() / "demo.log");
  const std::size_t section = output.find("\n== Section pipe networks\n");
  ASSERT_NE(section, std::string::npos) << output;
  const std::string lines = output.substr(section, output.find("\n== ", section + 1) - section);
  // This line separates the two listings: the labels printed after it come from the reopened
  // drawing.
  const std::size_t reopened = lines.find("Its section labels:");
  ASSERT_NE(reopened, std::string::npos) << lines;
  const std::string picture = contentsOf(folder() / "section-SL-1.svg");
  for (const char* name : {"Pipe 1", "MH 1"}) {
    SCOPED_TRACE(name);
    const std::string kind = std::string(name) == "Pipe 1" ? "pipe" : "structure";
    const std::string line = "  " + kind + " section label \"" + name + "\": cut 0, anchor at 0.50\n";
    EXPECT_NE(lines.find(line), std::string::npos) << "before the reopening\n" << lines;
    // Searching from the separator makes the label's second listing count, so a label lost in
    // saving or reading is noticed.
    EXPECT_NE(lines.find(line, reopened), std::string::npos) << "after it\n" << lines;
    EXPECT_NE(picture.find(std::string(">") + name + "</text>"), std::string::npos) << "the section view shows the label";
  }
}

TEST_F(DemoRunOnce, ThePlanShowsTheSpanningLabelsTextAndItsPipesCentrelinesInColourTwo) {
  ASSERT_EQ(code(), 0);
  const std::string output = contentsOf(folder() / "demo.log");
  const std::size_t section = output.find("\n== Spanning pipe labels\n");
  ASSERT_NE(section, std::string::npos) << output;
  const std::string lines = output.substr(section, output.find("\n== ", section + 1) - section);
  EXPECT_NE(lines.find("spanning pipe label \"2 pipes, drop "), std::string::npos) << lines;
  EXPECT_NE(lines.find("\": on Pipe 1, ("), std::string::npos) << lines;
  EXPECT_NE(lines.find("Spanned pipes:\n          Pipe 1\n          Pipe 2\n"), std::string::npos) << lines;
  const std::string plan = contentsOf(folder() / "plan.svg");
  EXPECT_NE(plan.find(">2 pipes, drop "), std::string::npos) << "plan.svg shows the label's text";
  // The centrelines: lines in colour 2 between the pipes' end points (y negated).
  std::vector<std::vector<double>> yellow;
  // The closing quote directly after the second point limits the match to polylines of exactly two
  // points, and the stroke restricts it to colour 2. The four captures are x and y of each end.
  const std::regex line(R"re(<polyline points="([-0-9.e]+),([-0-9.e]+) ([-0-9.e]+),([-0-9.e]+)" stroke="#ffff00")re");
  for (auto it = std::sregex_iterator(plan.begin(), plan.end(), line); it != std::sregex_iterator(); ++it)
    yellow.push_back({std::stod((*it)[1]), -std::stod((*it)[2]), std::stod((*it)[3]), -std::stod((*it)[4])});
  OxDbDatabase db(false);
  ASSERT_EQ(db.readVexFile(folder() / "demo.oxd"), Oxad::eOk);
  std::map<std::wstring, OxDbObjectId> networks;
  PnDbNetwork::getNetworkNameMap(networks, &db);
  // Asserted before the map is indexed below, because operator[] on a missing name would insert an
  // empty id instead of failing.
  ASSERT_EQ(networks.count(L"Trunk Sewer"), 1u);
  std::vector<OxDbObjectId> pipes;
  {
    const PnOpenedObject<PnDbNetwork> network(networks[L"Trunk Sewer"], OxDb::kForRead);
    network->getPipeIds(pipes);
  }
  ASSERT_EQ(pipes.size(), 2u);
  for (const OxDbObjectId& id : pipes) {
    const PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    OxGePoint3d start, end;
    pipe->getStartPoint(start);
    pipe->getEndPoint(end);
    // Both ends must agree within 0.01 and in the pipe's own direction: a line drawn from the end
    // point to the start point would not count.
    const bool drawn = std::any_of(yellow.begin(), yellow.end(), [&](const std::vector<double>& l) {
      return std::abs(l[0] - start.x) < 0.01 && std::abs(l[1] - start.y) < 0.01 && std::abs(l[2] - end.x) < 0.01 &&
             std::abs(l[3] - end.y) < 0.01;
    });
    EXPECT_TRUE(drawn) << "no colour-2 line from (" << start.x << ", " << start.y << ") to (" << end.x << ", " << end.y
                       << ")";
  }
}

// Repeats the check of the plan's spanning label for the profile. The expected lines come from the
// pipes' parts in the profile view, since their ends there are view positions and not plan
// coordinates.
TEST_F(DemoRunOnce, TheProfileShowsTheSpanningProfileLabelsTextAndALineAlongEachPipe) {
  ASSERT_EQ(code(), 0);
  const std::string output = contentsOf(folder() / "demo.log");
  const std::size_t section = output.find("\n== Spanning pipe profile labels\n");
  ASSERT_NE(section, std::string::npos) << output;
  const std::string lines = output.substr(section, output.find("\n== ", section + 1) - section);
  EXPECT_NE(lines.find("spanning pipe profile label \"2 pipes, drop "), std::string::npos) << lines;
  EXPECT_NE(lines.find("\": on the view part of Pipe 1, ("), std::string::npos) << lines;
  EXPECT_NE(lines.find("Spanned pipes:\n          Pipe 1,           Pipe 2, \n"), std::string::npos) << lines;
  const std::string profile = contentsOf(folder() / "profile-Trunk-Sewer.svg");
  EXPECT_NE(profile.find(">2 pipes, drop "), std::string::npos) << "the profile shows the label's text";
  std::vector<std::vector<double>> yellow;
  const std::regex line(R"re(<polyline points="([-0-9.e]+),([-0-9.e]+) ([-0-9.e]+),([-0-9.e]+)" stroke="#ffff00")re");
  for (auto it = std::sregex_iterator(profile.begin(), profile.end(), line); it != std::sregex_iterator(); ++it)
    yellow.push_back({std::stod((*it)[1]), -std::stod((*it)[2]), std::stod((*it)[3]), -std::stod((*it)[4])});
  OxDbDatabase db(false);
  ASSERT_EQ(db.readVexFile(folder() / "demo.oxd"), Oxad::eOk);
  std::set<OxDbObjectId> labels;
  ASSERT_TRUE(PnDbSpanningPipeProfileLabel::getAllLabels(labels, &db, false));
  const PnOpenedObject<PnDbSpanningPipeProfileLabel> label(*labels.begin(), OxDb::kForRead);
  std::vector<OxDbObjectId> parts;
  label->getPipes(parts);
  ASSERT_EQ(parts.size(), 2u);
  for (const OxDbObjectId& id : parts) {
    const PnOpenedObject<PnDbGraphProfileNetworkPart> part(id, OxDb::kForRead);
    OxGePoint3d first, second;
    bool swapped = false;
    // Yields the ends as they stand in the label's view. The swapped flag is received but not
    // consulted, so the drawn line has to run from the first returned point to the second.
    ASSERT_EQ(part->getPipeEndPointsInView(label->getViewId(), first, second, swapped), Oxad::eOk);
    const bool drawn = std::any_of(yellow.begin(), yellow.end(), [&](const std::vector<double>& l) {
      return std::abs(l[0] - first.x) < 0.01 && std::abs(l[1] - first.y) < 0.01 && std::abs(l[2] - second.x) < 0.01 &&
             std::abs(l[3] - second.y) < 0.01;
    });
    EXPECT_TRUE(drawn) << "no colour-2 line from (" << first.x << ", " << first.y << ") to (" << second.x << ", "
                       << second.y << ")";
  }
}

// Draws the saved file in a separate process and into a folder of its own, so these pictures
// cannot be confused with those the demo wrote beside the drawing.
TEST_F(DemoRunOnce, DrawWritesThePlanAndOnePicturePerViewOfTheSavedDrawing) {
  ASSERT_EQ(code(), 0);
  const std::filesystem::path out = folder() / "drawn";
  const std::filesystem::path log = folder() / "draw.log";
  ASSERT_EQ(runProgram({PN_PNHOST, "draw", (folder() / "demo.oxd").string(), "--out", out.string()}, log), 0)
      << contentsOf(log);
  const std::string output = contentsOf(log);
  for (const char* name : {"plan.svg", "profile-Trunk-Sewer.svg", "section-SL-1.svg"}) {
    SCOPED_TRACE(name);
    // The log has to name each file by its full path in the output folder, not just mention that a
    // picture was made.
    EXPECT_NE(output.find((out / name).string()), std::string::npos) << output;
    EXPECT_NE(contentsOf(out / name).find("</svg>"), std::string::npos);
  }
  // Every picture is the demo's to the byte. draw reads the drawing once, in a fresh
  // process; the demo draws after reading it a second time: a class that only a first
  // drawing makes known (the cut structure's hatch) shows as a difference here.
  for (const char* name : {"plan.svg", "profile-Trunk-Sewer.svg", "section-SL-1.svg"})
    EXPECT_TRUE(contentsOf(out / name) == contentsOf(folder() / name)) << name << ": the demo's pictures are draw's";
  std::size_t files = 0;
  // Counting the folder's entries catches a superfluous picture, which the checks by name would
  // miss.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(out)) ++files;
  EXPECT_EQ(files, 3u);
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 3) << "one line per picture:\n" << output;
}

// Works back from the arcs in the picture to the centres of the markers and looks for one of them
// at the location of an interference stored in the drawing.
TEST_F(DemoRunOnce, InterferencesSvgHoldsAMarkerAtAnInterferencesLocation) {
  ASSERT_EQ(code(), 0);
  const std::string output = contentsOf(folder() / "demo.log");
  EXPECT_NE(output.find("interferences.svg: "), std::string::npos) << output;
  EXPECT_NE(output.find("where the sample line cuts a clash"), std::string::npos) << output;
  // The markers' half circles start at the marker's point plus its radius (y negated).
  const std::string svg = contentsOf(folder() / "interferences.svg");
  ASSERT_FALSE(svg.empty());
  const double radius = PnDbMarkerStyle::kMarkerRadius;
  std::vector<std::pair<double, double>> centres;
  // Captures the start point of a path and the radius of the arc that follows it. Arcs of another
  // radius are dropped below; for the rest, the centre's x is the start's x less the radius.
  const std::regex arc(R"(d="M([-0-9.e]+),([-0-9.e]+) A([-0-9.e]+),)");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), arc); it != std::sregex_iterator(); ++it)
    if (std::abs(std::stod((*it)[3]) - radius) < 1e-9) centres.emplace_back(std::stod((*it)[1]) - radius, -std::stod((*it)[2]));
  // Reported separately, so a picture without markers is told apart from one whose markers stand
  // in the wrong place.
  ASSERT_FALSE(centres.empty()) << "no marker in interferences.svg";
  OxDbDatabase db(false);
  ASSERT_EQ(db.readVexFile(folder() / "demo.oxd"), Oxad::eOk);
  std::vector<OxDbObjectId> ids;
  ASSERT_TRUE(PnDbInterference::collectInterferenceIds(ids, &db));
  // A clash of one piece is marked at its location (the centre of its solid).
  std::size_t marked = 0;
  for (const OxDbObjectId& id : ids) {
    const PnOpenedObject<PnDbInterference> interference(id, OxDb::kForRead);
    ASSERT_TRUE(interference);
    const OxGePoint3d at = interference->getLocation();
    for (const auto& [x, y] : centres)
      if (std::abs(x - at.x) < 0.05 && std::abs(y - at.y) < 0.05) {
        // Counts an interference once, however many markers lie within 0.05 of it.
        ++marked;
        break;
      }
  }
  // One match is enough: an interference without a marker at its location is not a failure, since
  // only a clash of one piece is expected to have its marker there.
  EXPECT_GT(marked, 0u);
}

}  // namespace
