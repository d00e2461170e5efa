// The section projection picture the demo writes, read back as XML: a structure's outline where the view shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "PnSectionProjectionTestSupport.h"
#include "structure/PnDbStructure.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnStructureStyleOptionIds.h"

// The host command module's picture step (the demo calls it by name).
extern "C" int pnHostDrawSectionProjection(OxDbDatabase* db, const wchar_t* path);

namespace {

using pntest::SectionProjectionDrawing;

struct Box {
  double minX = std::numeric_limits<double>::max(), maxX = std::numeric_limits<double>::lowest();
  double minY = std::numeric_limits<double>::max(), maxY = std::numeric_limits<double>::lowest();
};

// The box of an SVG points list ("x,y x,y ...").
Box boxOf(const char* points) {
  Box box;
  std::istringstream in(points);
  std::string pair;
  while (in >> pair) {
    const std::size_t comma = pair.find(',');
    if (comma == std::string::npos) continue;
    const double x = std::stod(pair.substr(0, comma)), y = std::stod(pair.substr(comma + 1));
    box.minX = std::min(box.minX, x), box.maxX = std::max(box.maxX, x);
    box.minY = std::min(box.minY, y), box.maxY = std::max(box.maxY, y);
  }
  return box;
}

class ProjectionPicture : public SectionProjectionDrawing {
protected:
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    SectionProjectionDrawing::TearDown();
  }
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "pn-projection-picture-test";
};

TEST_F(ProjectionPicture, TheWrittenPictureShowsAStructuresOutlineAtItsViewXTopAtItsLocation) {
  // The view lies at (100, 200): a point at offset o and elevation z shows at (100 + o, 200 + z).
  const OxDbObjectId view = addView({100, 200, 0});
  const OxDbObjectId structure = cylinderStructure({20, 0, 50}, 1.0, 0.0, 5.0);
  setBoxSectionOutline(structure);
  auto* style = new PnDbStructureStyle;
  OxDbObjectId styleId;
  ASSERT_EQ(db.addOxDbObject(styleId, style), Oxad::eOk);
  style->addDisplayComponent(0, 3);
  PnAttribute option(PnStructureStyleOption::kSectionViewOptionsEx);
  option.setIntValue(0);
  style->setAttribute(option, nullptr);
  style->close();
  {
    PnOpenedObject<PnDbStructure> part(structure, OxDb::kForWrite);
    ASSERT_EQ(part->setStyleId(styleId), Oxad::eOk);
  }
  projectInto(structure, {view});

  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "section-projection.svg";
  ASSERT_EQ(pnHostDrawSectionProjection(&db, file.wstring().c_str()), 0);

  pugi::xml_document svg;
  const pugi::xml_parse_result parsed = svg.load_file(file.c_str());
  ASSERT_TRUE(parsed) << parsed.description();
  ASSERT_STREQ(svg.document_element().name(), "svg");
  // The picture's y runs down: the outline's top (view y 250) is its least y, -250.
  int found = 0;
  for (const pugi::xpath_node& node : svg.select_nodes("//polygon | //polyline")) {
    const Box box = boxOf(node.node().attribute("points").value());
    if (std::abs(box.minX - 119.0) < 1e-6 && std::abs(box.maxX - 121.0) < 1e-6 &&
        std::abs(box.minY + 250.0) < 1e-6 && std::abs(box.maxY + 245.0) < 1e-6)
      ++found;
  }
  EXPECT_EQ(found, 1) << "no structure outline 2 wide and 5 high under (120, 250) in the picture";
}

}  // namespace
