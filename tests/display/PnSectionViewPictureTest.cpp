// A section view drawn through its sample line and written as a framed SVG picture, read back.
#include <gtest/gtest.h>

#include "PnSectionDisplayTestSupport.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>

#include "display/PnDbDispRepPipeCSV.h"
#include "display/PnDbDispRepStructureCSV.h"
#include "display/PnSectionViewDrawing.h"
#include "land/PnDbSampleLine.h"
#include "land/PnLandSectionViewFrame.h"
#include "ox/OxGiSvgWriter.h"
#include "style/PnStructureStyleOptionIds.h"

namespace {

class SectionPicture : public pntest::SectionDisplayDrawing {
protected:
  void SetUp() override {
    SectionDisplayDrawing::SetUp();
    pipeId = sizedPipe({0, 0, 10}, {20, 0, 10});
    // The line crosses the pipe at (10, 0) at 60 degrees and runs on through the structure.
    const double c = std::cos(std::numbers::pi / 3), s = std::sin(std::numbers::pi / 3);
    structureId = boxStructure({10 + 8 * c, 8 * s, 14}, GkiBody::box(-1, -1, -5, 2, 2, 5));
    auto* line = new PnDbSampleLine;
    ASSERT_EQ(line->setGeometry({{10 - 4 * c, -4 * s}}, {10 + 2 * c, 2 * s}, {{10 + 12 * c, 12 * s}}), Oxad::eOk);
    ASSERT_EQ(oxdbAppendToModelSpace(&db, line, lineId), Oxad::eOk);
    frame.location = {100, 50, 0};
    frame.offsetLow = -6;
    frame.offsetHigh = 10;
    frame.elevationLow = 0;
    frame.elevationHigh = 20;
    frame.verticalExaggeration = 2;
  }
  std::size_t drawView() {
    const PnOpenedObject<PnDbSampleLine> line(lineId, OxDb::kForRead);
    return view.draw(db, frame, *line, stream);
  }

  OxDbObjectId pipeId, structureId, lineId;
  PnLandSectionViewFrame frame;
  PnSectionViewDrawing view;
};

TEST_F(SectionPicture, TheSvgShowsTheCutPipeCentredOnItsSectionPointInsideTheFrame) {
  EXPECT_EQ(drawView(), 2u) << "the pipe and the structure the line cuts";
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "pn_section_picture_test.svg";
  ASSERT_EQ(OxGiSvgWriter::write(list, path.wstring(), L"Section", PnSectionViewDrawing::frameExtents(frame)),
            Win::eSuccess);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string svg = text.str();
  std::filesystem::remove(path);

  // The frame: the view's section extents at its location (y written negated).
  EXPECT_NE(svg.find("<rect class=\"frame\" x=\"100\" y=\"-90\" width=\"16\" height=\"40\""), std::string::npos);
  // The outer wall's cut: centred at offset -2 (x 4 past the lowest offset) and at the
  // centreline's elevation 10 exaggerated twice, moved to the view's location.
  const std::regex polygon("<polygon points=\"([^\"]*)\"[^>]*data-component=\"7\"");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(svg, match, polygon));
  std::istringstream points(match[1].str());
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (std::string pair; points >> pair;) {
    const double x = std::stod(pair.substr(0, pair.find(',')));
    const double y = -std::stod(pair.substr(pair.find(',') + 1));
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  EXPECT_NEAR((minX + maxX) / 2, 104.0, 1e-3);
  EXPECT_NEAR((minY + maxY) / 2, 70.0, 1e-3);
  EXPECT_NEAR(maxX - minX, 1.2 / std::sin(std::numbers::pi / 3), 2e-3) << "stretched by the oblique cut";
  // The structure's outline is drawn too.
  EXPECT_NE(svg.find("data-component=\"0\""), std::string::npos);
}

TEST_F(SectionPicture, ALaterDrawReusesTheViewsIndexAndOutlines) {
  setStyleInt<PnDbStructureStyle>(structureStyleId, PnStructureStyleOption::kSectionViewOptionsEx, 2);
  drawView();
  const int outlines = view.structures().hiddenLineOutlineCount();
  EXPECT_EQ(outlines, 1);
  const std::size_t primitives = list.size();
  list.clear();
  drawView();
  EXPECT_EQ(list.size(), primitives) << "the same picture";
  EXPECT_EQ(view.structures().hiddenLineOutlineCount(), outlines) << "no hidden lines on a later draw";
  EXPECT_EQ(view.index().buildCount(), 1);
  hidden.clear();
  frame.hiddenIds = {pipeId};
  list.clear();
  EXPECT_EQ(drawView(), 1u) << "a pipe the view hides is not drawn";
}

}  // namespace
