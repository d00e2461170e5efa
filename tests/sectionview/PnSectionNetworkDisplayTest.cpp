// The section pipe network's display: which views and parts are drawn, the markers of each drawn cut point, and its true-section object.
#include <gtest/gtest.h>

#include "ev/EvStreamOxad.h"
#include "ox/OxDbLayerTableRecord.h"
#include "ox/OxGiDisplayList.h"
#include "sectionview/PnDbDispRepSectionPipeNetwork.h"
#include "sectionview/PnDispRepTDataSectionPipeNetwork.h"
#include "sectionview/PnTrueSectionTestSupport.h"
#include "style/PnStyleOptionTable.h"

namespace pntest {
namespace {

class SectionNetworkDisplay : public TrueSectionDrawing {
protected:
  void SetUp() override {
    TrueSectionDrawing::SetUp();
    lineId = addSampleLine({{-8, 0}}, {0, 0}, {{12, 0}});
    sectionId = addSection(lineId);
    pipeStyle = PnDbPipeStyle::getDefaultStyleId(&db, true);
    structureStyle = PnDbStructureStyle::getDefaultStyleId(&db, true);
    // Made in this order, so A's id is below B's.
    pipeA = stylePipe({2, -5, 10}, {2, 5, 10}, pipeDefinition(1.0, 0.1), pipeStyle);
    structureB = cylinderStructure({5, 0, 44}, 1.0, 0.0, 4.0);
    {
      PnOpenedObject<PnDbStructure> structure(structureB, OxDb::kForWrite);
      structure->setStyleId(structureStyle);
      // Drawn as its cut outline (the default style shows true sections).
      PnOpenedObject<PnDbStructureStyle> style(structureStyle, OxDb::kForWrite);
      ASSERT_TRUE(PnStyleOptionTable::setInt(*style, 0x0D04613B, 0));
    }
    erased = addPipe({0, 9, 0}, {1, 9, 0});
    {
      PnOpenedObject<PnDbPipe> pipe(erased, OxDb::kForWrite);
      pipe->erase();
    }
    PnOpenedObject<Section> section(sectionId, OxDb::kForWrite);
    auto& cuts = PnImpSectionPipeNetwork::cast(section->implementation())->partCuts();
    for (const auto& [id, kind] : {std::pair{pipeA, PnSectionPartCut::kPipe}, std::pair{structureB, PnSectionPartCut::kStructure},
                                   std::pair{erased, PnSectionPartCut::kPipe}}) {
      auto cut = std::make_unique<PnSectionPartCut>();
      cut->partKind = kind;
      auto point = std::make_unique<PnSectionCutPoint>();
      point->position = {2, 0, 10};
      point->station = 2;
      point->direction = {1, 0, 0};
      cut->cutPoints.push_back(std::move(point));
      cuts[id] = std::move(cut);
    }
  }

  bool drawNetwork(OxGiDisplayList& list) {
    EvStreamOxad stream;
    stream.setDisplayList(&list);
    PnOpenedObject<Section> section(sectionId, OxDb::kForRead);
    return section->drawInSectionViews(&stream);
  }
  struct Drawn {
    std::uint32_t kind;
    OxDbObjectId part;
    std::uint32_t index;
    OxDbObjectId view;
  };
  std::optional<Drawn> marker(std::int64_t value) {
    PnOpenedObject<Section> section(sectionId, OxDb::kForRead);
    Drawn drawn{};
    if (!section->findMarker(value, drawn.kind, drawn.part, drawn.index, drawn.view)) return std::nullopt;
    return drawn;
  }

  OxDbObjectId lineId, sectionId, pipeStyle, structureStyle, pipeA, structureB, erased;
};

TEST_F(SectionNetworkDisplay, EveryShownViewGetsEachCutPointUnderItsOwnMarkerInViewThenPartOrder) {
  const OxDbObjectId v1 = addSectionView(lineId, {0, 0, 0}, 1.0);
  const OxDbObjectId v2 = addSectionView(lineId, {0, 200, 0}, 1.0);
  const OxDbObjectId v3 = addSectionView(lineId, {0, 400, 0}, 1.0);
  {
    PnOpenedObject<PnDbSectionView> view(v1, OxDb::kForWrite);
    view->setSectionShown(sectionId, true);
  }
  {
    PnOpenedObject<PnDbSectionView> view(v2, OxDb::kForWrite);
    view->setSectionShown(lineId, false);  // lists another section only
  }
  const OxDbObjectId hidden = addLayer(L"Hidden views");
  {
    PnOpenedObject<OxDbLayerTableRecord> layer(hidden, OxDb::kForWrite);
    layer->setIsOff(true);
    PnOpenedObject<PnDbSectionView> view(v3, OxDb::kForWrite);
    view->setLayer(hidden);
  }
  OxGiDisplayList list;
  ASSERT_TRUE(drawNetwork(list));
  struct Case {
    std::int64_t marker;
    std::uint32_t kind;
    OxDbObjectId part;
    OxDbObjectId view;
  };
  for (const Case& c : {Case{4, PnSectionPartCut::kPipe, pipeA, v1}, Case{5, PnSectionPartCut::kStructure, structureB, v1},
                        Case{6, PnSectionPartCut::kPipe, pipeA, v2}, Case{7, PnSectionPartCut::kStructure, structureB, v2}}) {
    const std::optional<Drawn> drawn = marker(c.marker);
    ASSERT_TRUE(drawn) << c.marker;
    EXPECT_EQ(drawn->kind, c.kind) << c.marker;
    EXPECT_EQ(drawn->part, c.part) << c.marker;
    EXPECT_EQ(drawn->index, 0U);
    EXPECT_EQ(drawn->view, c.view) << c.marker;
  }
  EXPECT_FALSE(marker(8)) << "nothing in the view on a layer that is off, nothing of the erased part";

  // The network hidden in V1 and V2: no markers at all.
  for (const OxDbObjectId& id : {v1, v2}) {
    PnOpenedObject<PnDbSectionView> view(id, OxDb::kForWrite);
    view->setSectionShown(sectionId, false);
  }
  OxGiDisplayList again;
  ASSERT_TRUE(drawNetwork(again));
  EXPECT_FALSE(marker(4));
}

TEST_F(SectionNetworkDisplay, ALineWithoutViewsDrawsNothingAndKeepsTheMarkers) {
  {
    PnOpenedObject<Section> section(sectionId, OxDb::kForRead);
    EXPECT_EQ(section->addMarker(pipeA, 0, OxDbObjectId()), 1);
  }
  OxGiDisplayList list;
  EXPECT_FALSE(drawNetwork(list));
  EXPECT_EQ(list.size(), 0U);
  EXPECT_TRUE(marker(1)) << "the table is left as it was";
}

TEST_F(SectionNetworkDisplay, TheRepresentationBindsOnlySectionNetworksAndDrawsThroughThem) {
  addSectionView(lineId, {0, 0, 0}, 1.0);
  PnDbDispRepSectionPipeNetwork rep;
  const std::unique_ptr<EvDispRepTData> data = rep.createData();
  ASSERT_NE(data, nullptr);
  EvStreamOxad stream;
  OxGiDisplayList list;
  stream.setDisplayList(&list);
  {
    PnOpenedObject<PnDbPipe> pipe(pipeA, OxDb::kForRead);
    stream.setEntity(pipe.get());
    EXPECT_EQ(rep.prepareDraw(stream, *data), PnDbDispRep::kPrepareNothing);
    EXPECT_EQ(PnDispRepTDataSectionPipeNetwork::cast(data.get())->drawnObject, nullptr);
    EXPECT_FALSE(rep.draw(stream, *data));
  }
  PnOpenedObject<Section> section(sectionId, OxDb::kForRead);
  stream.setEntity(section.get());
  ASSERT_EQ(rep.prepareDraw(stream, *data), PnDbDispRep::kPrepareDraw);
  EXPECT_TRUE(rep.draw(stream, *data));
  std::uint32_t kind = 0;
  std::uint32_t index = 0;
  OxDbObjectId part, view;
  EXPECT_TRUE(section->findMarker(4, kind, part, index, view));
}

TEST_F(SectionNetworkDisplay, TheTrueSectionObjectIsMadeOwnedAndLinked) {
  OxDbObjectId made;
  {
    PnOpenedObject<Section> section(sectionId, OxDb::kForRead);  // upgraded for the link, then back
    auto* imp = PnImpSectionPipeNetwork::cast(section->implementation());
    EXPECT_TRUE(imp->getTrueSectionId().isNull());
    ASSERT_EQ(const_cast<PnImpSectionPipeNetwork*>(imp)->createTrueSection(made), Oxad::eOk);
    EXPECT_FALSE(section->isWriteEnabled());
    EXPECT_EQ(imp->getTrueSectionId(), made);
  }
  PnOpenedObject<TrueSection> ts(made, OxDb::kForRead);
  ASSERT_TRUE(ts);
  EXPECT_EQ(ts->ownerId(), sectionId);
  EXPECT_TRUE(ts->parts().empty());
}

}  // namespace
}  // namespace pntest
