// A section pipe network drawn into its section view and written as a framed SVG picture, read back as XML.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <map>
#include <set>
#include <string>

#include "display/PnSectionViewDrawing.h"
#include "ev/EvStreamOxad.h"
#include "ox/OxGiDisplayList.h"
#include "ox/OxGiSvgWriter.h"
#include "sectionview/PnSectionCutTestSupport.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnStructureStyleOptionIds.h"

namespace pntest {
namespace {

constexpr std::uint32_t kCrossingHatchOption = 0x0D045116;

class SectionNetworkPicture : public SectionCutDrawing {
protected:
  void SetUp() override {
    SectionCutDrawing::SetUp();
    setLine({{-20, 0, 0}}, {{20, 0, 0}});
    // A pipe across the line and a manhole beside it, both of the network.
    pipeId = sizedPipe({5, -10, 10}, {5, 10, 10});
    addToNetwork(pipeId, true);
    manholeId = boxAt({-5, 0, 12}, -1, -1, 2, 2);
    addToNetwork(manholeId, false);
    // Walls and the hatch of the outer wall; the structure by its true section.
    for (const int index : {6, 7, 8}) showComponent<PnDbPipeStyle>(pipeStyleId, index, true);
    setStyleInt<PnDbPipeStyle>(pipeStyleId, kCrossingHatchOption, 1);
    setStyleInt<PnDbStructureStyle>(structureStyleId, PnStructureStyleOption::kSectionViewOptionsEx, 3);
    {
      // Opened for write, as the upkeep recomputes: the cuts make the true-section object.
      PnOpenedObject<PnDbSectionPipeNetwork> section(sectionId, OxDb::kForWrite);
      PnOpenedObject<PnDbSampleLine> line(lineId, OxDb::kForRead);
      ASSERT_EQ(PnImpSectionPipeNetwork::cast(section->implementation())->recomputeCuts(line.get()), Oxad::eOk);
    }
    {
      PnOpenedObject<PnDbSampleLine> line(lineId, OxDb::kForWrite);
      ASSERT_EQ(line->addSectionViewId(viewId), Oxad::eOk);
      PnOpenedObject<PnDbSectionView> view(viewId, OxDb::kForWrite);
      ASSERT_EQ(view->setSampleLine(lineId), Oxad::eOk);
    }
  }

  // The picture of the network drawn into its views, parsed.
  void drawPicture(pugi::xml_document& document) {
    OxGiDisplayList list;
    EvStreamOxad stream;
    stream.setDisplayList(&list);
    {
      PnOpenedObject<PnDbSectionPipeNetwork> section(sectionId, OxDb::kForRead);
      ASSERT_TRUE(section->drawInSectionViews(&stream));
    }
    PnLandSectionViewFrame frame;
    {
      PnOpenedObject<PnDbSectionView> view(viewId, OxDb::kForRead);
      frame = view->frame();
    }
    const std::string svg =
        OxGiSvgWriter::toSvg(list, L"Section pipe networks", PnSectionViewDrawing::frameExtents(frame));
    const pugi::xml_parse_result parsed = document.load_string(svg.c_str());
    ASSERT_TRUE(parsed) << parsed.description() << "\n" << svg;
  }

  OxDbObjectId pipeId, manholeId;
};

TEST_F(SectionNetworkPicture, EachCutPartIsAGroupUnderItsOwnMarkerWithItsWallsHatchAndTrueSection) {
  ASSERT_EQ(imp()->partCuts().size(), 2U);
  pugi::xml_document document;
  drawPicture(document);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(document.select_node("/svg/rect[@class='frame']")) << "the view's frame";

  // Every marker group resolves to a cut point of a part in this view; its contents are
  // what that part's drawing gives.
  std::map<OxDbObjectId, pugi::xml_node> groupOf;
  std::set<std::string> seen;
  for (const pugi::xpath_node& found : document.select_nodes("//g[@class='marker']")) {
    const pugi::xml_node group = found.node();
    const std::string marker = group.attribute("data-marker").value();
    EXPECT_TRUE(seen.insert(marker).second) << "one group per marker: " << marker;
    std::uint32_t kind = 0;
    std::uint32_t index = 0;
    OxDbObjectId part;
    OxDbObjectId view;
    PnOpenedObject<PnDbSectionPipeNetwork> section(sectionId, OxDb::kForRead);
    ASSERT_TRUE(section->findMarker(std::stoll(marker), kind, part, index, view)) << marker;
    EXPECT_EQ(view, viewId);
    EXPECT_EQ(index, 0U);
    groupOf[part] = group;
  }
  ASSERT_EQ(groupOf.size(), 2U) << "the pipe and the manhole";

  const pugi::xml_node pipe = groupOf.at(pipeId);
  EXPECT_EQ(pipe.select_nodes("polygon").size(), 2U) << "inner and outer wall";
  EXPECT_EQ(pipe.select_nodes("path[@data-component='8']").size(), 1U) << "the hatch of the outer wall";
  EXPECT_TRUE(pipe.select_node("ancestor::g[@clip-path]")) << "walls drawn inside the view's clip";

  const pugi::xml_node manhole = groupOf.at(manholeId);
  EXPECT_FALSE(manhole.select_nodes("polygon | path").empty()) << "the true-section faces";
}

}  // namespace
}  // namespace pntest
