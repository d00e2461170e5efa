// The section pipe network's display: which views and parts are drawn, the markers of each drawn cut point, and its true-section object.
#include <gtest/gtest.h>

#include <cmath>

#include "ev/EvStreamOxad.h"
#include "ox/OxDbBlockReference.h"
#include "ox/OxDbLayerTableRecord.h"
#include "ox/OxGeExtents2d.h"
#include "ox/OxGiDisplayList.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvStyleScale.h"
#include "sectionview/PnDbDispRepSectionPipeNetwork.h"
#include "sectionview/PnDispRepTDataSectionPipeNetwork.h"
#include "sectionview/PnTrueSectionTestSupport.h"
#include "style/PnStyleOptionTable.h"

namespace pntest {
namespace {

// Draws a section pipe network into a display list and checks the markers, symbol blocks and
// outlines that come of it. The set-up writes the cut records straight into the section's map, so
// no test depends on a recompute: one pipe, one structure and one pipe that is already erased.
// Drawing fills a marker table on the section, which is looked up afterwards, so a test has to
// draw before it asks for a marker. The later fixtures build on this one, adding symbol blocks for
// the structure style or a view with a visible connected-pipes component.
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
    // The structure stands at x 5, but its cut point below is given station 2 like the others.
    // Expected view positions therefore follow the cut point, not the structure.
    structureB = cylinderStructure({5, 0, 44}, 1.0, 0.0, 4.0);
    {
      PnOpenedObject<PnDbStructure> structure(structureB, OxDb::kForWrite);
      structure->setStyleId(structureStyle);
      // Drawn as its cut outline (the default style shows true sections).
      PnOpenedObject<PnDbStructureStyle> style(structureStyle, OxDb::kForWrite);
      ASSERT_TRUE(PnStyleOptionTable::setInt(*style, 0x0D04613B, 0));
    }
    // Erased after it was made, while its id still gets a cut record below: the drawing meets a
    // cut whose part can no longer be opened and has to pass over it.
    erased = addPipe({0, 9, 0}, {1, 9, 0});
    {
      PnOpenedObject<PnDbPipe> pipe(erased, OxDb::kForWrite);
      pipe->erase();
    }
    PnOpenedObject<Section> section(sectionId, OxDb::kForWrite);
    // Taken by reference, as the entries must land in the section's own map and not in a copy.
    auto& cuts = PnImpSectionPipeNetwork::cast(section->implementation())->partCuts();
    for (const auto& [id, kind] : {std::pair{pipeA, PnSectionPartCut::kPipe}, std::pair{structureB, PnSectionPartCut::kStructure},
                                   std::pair{erased, PnSectionPartCut::kPipe}}) {
      auto cut = std::make_unique<PnSectionPartCut>();
      cut->partKind = kind;
      auto point = std::make_unique<PnSectionCutPoint>();
      // Where pipe A really crosses the line: it runs along x 2 from y -5 to y 5 at elevation 10.
      // The other two parts simply share the point.
      point->position = {2, 0, 10};
      point->station = 2;
      point->direction = {1, 0, 0};
      cut->cutPoints.push_back(std::move(point));
      // The map owns the cut and the cut owns its points, so both are moved in.
      cuts[id] = std::move(cut);
    }
  }

  // The result tells whether the line has any views, not whether anything was drawn: it is true
  // even when every view hides the network.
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
  // Looks a marker up in the table left by the last draw. An empty result means the number is not
  // in the table, which the tests use to show that something was not drawn.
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
    // A view that has an entry only for some other section still shows this one, so V2 counts
    // among the shown views below.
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
  // A draw numbers from 4, view by view and by part id within a view: V1 takes 4 and 5, V2 takes 6
  // and 7. Had the erased pipe taken a number in V1, V2 would start at 7 and these cases would
  // fail.
  for (const Case& c : {Case{4, PnSectionPartCut::kPipe, pipeA, v1}, Case{5, PnSectionPartCut::kStructure, structureB, v1},
                        Case{6, PnSectionPartCut::kPipe, pipeA, v2}, Case{7, PnSectionPartCut::kStructure, structureB, v2}}) {
    const std::optional<Drawn> drawn = marker(c.marker);
    ASSERT_TRUE(drawn) << c.marker;
    EXPECT_EQ(drawn->kind, c.kind) << c.marker;
    EXPECT_EQ(drawn->part, c.part) << c.marker;
    // Each cut has a single point, so the index within the part is 0 throughout.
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
  // Still true, as the line has views. The draw empties the table first, which is why marker 4 of
  // the earlier draw is gone.
  ASSERT_TRUE(drawNetwork(again));
  EXPECT_FALSE(marker(4));
}

TEST_F(SectionNetworkDisplay, ALineWithoutViewsDrawsNothingAndKeepsTheMarkers) {
  {
    PnOpenedObject<Section> section(sectionId, OxDb::kForRead);
    // Added outside a draw, the first marker is 1, so it cannot be mistaken for one that a draw
    // has numbered from 4.
    EXPECT_EQ(section->addMarker(pipeA, 0, OxDbObjectId()), 1);
  }
  OxGiDisplayList list;
  // Without views the draw gives up before it resets the table. Compare the hidden network above,
  // where the table is emptied.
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
    // A pipe is not a section network: nothing is bound, and a draw that follows all the same has
    // no object to work on and returns false.
    EXPECT_EQ(rep.prepareDraw(stream, *data), PnDbDispRep::kPrepareNothing);
    EXPECT_EQ(PnDispRepTDataSectionPipeNetwork::cast(data.get())->drawnObject, nullptr);
    EXPECT_FALSE(rep.draw(stream, *data));
  }
  PnOpenedObject<Section> section(sectionId, OxDb::kForRead);
  stream.setEntity(section.get());
  // The draw uses the object that this step stores in the data, so the order matters and a failure
  // here ends the test.
  ASSERT_EQ(rep.prepareDraw(stream, *data), PnDbDispRep::kPrepareDraw);
  EXPECT_TRUE(rep.draw(stream, *data));
  std::uint32_t kind = 0;
  std::uint32_t index = 0;
  OxDbObjectId part, view;
  // Marker 4 is the first number of a draw in the views, so finding it shows that the
  // representation went through the section's own drawing.
  EXPECT_TRUE(section->findMarker(4, kind, part, index, view));
}

TEST_F(SectionNetworkDisplay, TheTrueSectionObjectIsMadeOwnedAndLinked) {
  OxDbObjectId made;
  {
    PnOpenedObject<Section> section(sectionId, OxDb::kForRead);  // upgraded for the link, then back
    auto* imp = PnImpSectionPipeNetwork::cast(section->implementation());
    EXPECT_TRUE(imp->getTrueSectionId().isNull());
    // An object opened for read hands out a const implementation, hence the cast; the call itself
    // switches the section to write for the link.
    ASSERT_EQ(const_cast<PnImpSectionPipeNetwork*>(imp)->createTrueSection(made), Oxad::eOk);
    // The caller's opening must come back as it was, for read.
    EXPECT_FALSE(section->isWriteEnabled());
    EXPECT_EQ(imp->getTrueSectionId(), made);
  }
  PnOpenedObject<TrueSection> ts(made, OxDb::kForRead);
  ASSERT_TRUE(ts);
  EXPECT_EQ(ts->ownerId(), sectionId);
  // Making the object does not fill it: it starts without parts.
  EXPECT_TRUE(ts->parts().empty());
}

}  // namespace
}  // namespace pntest

namespace pntest {
namespace {

// Symbol blocks sized by the structure style's section size options.
class SectionSymbolBlock : public SectionNetworkDisplay {
protected:
  void SetUp() override {
    SectionNetworkDisplay::SetUp();
    // The block reaches from x 0 to x 4 and is 2 high. Placed at x 30 its outline ends at 30 + 4
    // times the x scale, which the size tests rely on.
    block = addBlock(db, L"Symbol 4 x 2", {{GkiBody::box(0, -1, 0, 4, 2, 1)}});
    flat = addBlock(db, L"Symbol 0 wide", {{GkiBody::box(0, -1, 0, 1e-12, 2, 1)}});
  }
  // A failing ASSERT leaves only this helper, not the test. The id is printed in hexadecimal to
  // match the way the options are written here.
  void setReal(std::uint32_t id, double value) {
    PnOpenedObject<PnDbStructureStyle> style(structureStyle, OxDb::kForWrite);
    ASSERT_TRUE(PnStyleOptionTable::setReal(*style, id, value)) << std::hex << id;
  }
  void setInt(std::uint32_t id, std::int32_t value) {
    PnOpenedObject<PnDbStructureStyle> style(structureStyle, OxDb::kForWrite);
    ASSERT_TRUE(PnStyleOptionTable::setInt(*style, id, value)) << std::hex << id;
  }
  void useBlock(const OxDbObjectId& id) {
    PnOpenedObject<PnDbStructureStyle> style(structureStyle, OxDb::kForWrite);
    ASSERT_TRUE(PnStyleOptionTable::setId(*style, 0x10046130, id));
  }
  // The block's scale and the view position it is placed at.
  std::pair<OxGeVector3d, OxGePoint3d> place(double factor, const OxDbObjectId& viewId = OxDbObjectId(),
                                             const OxDbObjectId& structureId = OxDbObjectId()) {
    EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
    stream.setStyleScale(7.0);  // an annotation scale no size option reads
    PnOpenedObject<PnDbStructure> structure(structureId.isNull() ? structureB : structureId, OxDb::kForRead);
    PnOpenedObject<PnDbStructureStyle> style(structureStyle, OxDb::kForRead);
    PnOpenedObject<PnDbSectionView> view(viewId, OxDb::kForRead);
    // The position is {30, 60, 0} and the station 2. The placement is a named variable because the
    // call may move its view position, which is returned to the test afterwards.
    PnImpSectionPipeNetwork::Placement placement{&stream, structure.get(), style.get(), view.get(), {30, 60, 0},
                                                 factor, 2.0, {1, 0, 0}};
    OxDbObjectId id;
    OxGeVector3d scale;
    std::unique_ptr<OxDbBlockReference> reference;
    // Starts false, so the call itself has to report a block as made.
    bool made = false;
    bool outline = true;
    EvPlanOutline shape;
    PnImpSectionPipeNetwork::makeStructureSymbolBlock(placement, id, scale, reference, made, shape, outline);
    EXPECT_TRUE(made);
    lastOutlineMade = outline;
    lastOutline = shape;
    return {scale, placement.viewPosition};
  }
  OxDbObjectId block, flat;
  bool lastOutlineMade = false;
  EvPlanOutline lastOutline;
};

TEST_F(SectionSymbolBlock, TheSizeOptionsScaleTheBlockToTheirSizesAndTheFactor) {
  useBlock(block);
  struct Case {
    std::int32_t option;
    double factor;
    double drawingScale;
    OxGeVector3d expected;
  };
  setReal(0x02046136, 6.0);   // SizeX
  setReal(0x02046138, 3.0);   // SizeY
  setReal(0x02046137, 0.02);  // SizeXPercent
  setReal(0x02046139, 0.04);  // SizeYPercent
  setReal(0x02046131, 0.5);
  setReal(0x02046132, 2.0);
  setReal(0x02046133, 0.25);
  // Option 2 divides the sizes by the block's: 6 / 4 = 1.5 and 3 / 2 x factor 2 = 3. Option 3
  // takes the percentages of the drawing scale: 0.02 x 100 / 4 = 0.5 and 0.04 x 100 / 2 = 2.
  // Option 1 uses the three plain scales, with y 2 x factor 2 = 4. The factor touches y alone, and
  // z differs from 1 only for option 1.
  for (const Case& c : {Case{2, 2.0, 1.0, {1.5, 3.0, 1.0}}, Case{3, 1.0, 100.0, {0.5, 2.0, 1.0}},
                        Case{1, 2.0, 1.0, {0.5, 4.0, 0.25}}}) {
    setInt(0x0D046135, c.option);
    // The view's own annotation scale plays no part: the drawing's scale is the one.
    ASSERT_TRUE(PnvDrawingSettings::setReal(&db, PnvDrawingSettings::kDrawingSettingsNode,
                                            PnvDrawingSettings::kDrawingScale, c.drawingScale));
    const OxGeVector3d scale = place(c.factor).first;
    EXPECT_NEAR(scale.x, c.expected.x, 1e-9) << c.option;
    EXPECT_NEAR(scale.y, c.expected.y, 1e-9) << c.option;
    EXPECT_NEAR(scale.z, c.expected.z, 1e-9) << c.option;
    ASSERT_TRUE(lastOutlineMade) << c.option;
    OxGeExtents2d box;
    // The outline may have several rings, so their extents are joined before the edges are
    // compared.
    for (const EvPlanRing& ring : lastOutline.rings()) box.addExt(ring.extents());
    EXPECT_NEAR(box.minPoint().x, 30.0, 1e-6) << "the outline placed at the view position";
    EXPECT_NEAR(box.maxPoint().x, 30.0 + 4.0 * c.expected.x, 1e-6) << c.option;
  }
  useBlock(flat);
  setInt(0x0D046135, 2);
  // Dividing by the real width of 1e-12 would give a huge scale; with 1 in its place the x scale
  // is 6 / 1.
  EXPECT_NEAR(place(1.0).first.x, 6.0, 1e-9) << "a block without width is taken 1 wide";
}

TEST_F(SectionSymbolBlock, OtherSizeOptionsScaleThePaperSizesByTheStructuresDisplayScale) {
  useBlock(block);
  setReal(0x02046136, 6.0);  // SizeX
  setReal(0x02046138, 3.0);  // SizeY
  ASSERT_TRUE(PnvDrawingSettings::setReal(&db, PnvDrawingSettings::kDrawingSettingsNode,
                                          PnvDrawingSettings::kDrawingScale, 20.0));
  double k = 0.0;
  {
    PnOpenedObject<PnDbStructure> structure(structureB, OxDb::kForRead);
    // Read from the structure rather than written as a number, so the test holds whatever scale
    // the drawing settings lead to.
    k = PnvStyleScale::getEntityDrawingScale(structure.get(), 0);
  }
  ASSERT_GT(k, 0.0);
  // With k at 1 the expected values would be the same with or without the scale, and the test
  // would prove nothing.
  ASSERT_GT(std::fabs(k - 1.0), 1e-6) << "a scale that tells the factor apart";
  // Two values that no other size test uses, 0 and 7, must end in the same default branch.
  for (const std::int32_t option : {0, 7}) {
    setInt(0x0D046135, option);
    const OxGeVector3d scale = place(2.0).first;
    EXPECT_NEAR(scale.x, k * 6.0 / 4.0, 1e-9) << option;
    // Size 3 over the block's height 2, times the structure's scale k, times the factor 2 passed
    // to place.
    EXPECT_NEAR(scale.y, k * 3.0 / 2.0 * 2.0, 1e-9) << option;
    EXPECT_NEAR(scale.z, 1.0, 1e-9) << option;
  }
}

TEST_F(SectionSymbolBlock, SizeOptionFourScalesTheBlockToTheStructuresDiameterAndHeight) {
  useBlock(block);
  const OxDbObjectId definition = addDefinitionOf(
      L"Sized 2 x 5", L"Structure_Domain", L"Struct_General",
      {textField(L"StructBoundingShape", L"BoundingShape_Cylinder"), mm(L"StructDiameter", 2000), mm(L"StructHeight", 5000)});
  const OxDbObjectId sized = addStructure({5, 0, 44}, 0.0, 44, 39, definition);
  {
    PnOpenedObject<PnDbStructure> structure(sized, OxDb::kForRead);
    double d = 0.0, length = 0.0, h = 0.0;
    // Checks the premise first: 2000 mm and 5000 mm must read as 2 and 5 in drawing units,
    // otherwise a wrong scale below would point at the wrong code.
    ASSERT_EQ(structure->getDimensions(d, length, h), Oxad::eOk);
    ASSERT_NEAR(d, 2.0, 1e-9);
    ASSERT_NEAR(h, 5.0, 1e-9);
  }
  setInt(0x0D046135, 4);
  setReal(0x02046131, 1.0);
  setReal(0x02046132, 1.0);
  setReal(0x02046133, 0.5);
  struct Case {
    double factor;
    OxGeVector3d expected;  // block 4 wide and 2 high: (d / 4, 5 / 2 x F, 0.5)
  };
  // The diameter 2 over the block's width 4 gives 0.5, and the height 5 over 2 gives 2.5. Factor 2
  // doubles the height to 5 and leaves the width alone; z is the style's own 0.5.
  for (const Case& c : {Case{1.0, {0.5, 2.5, 0.5}}, Case{2.0, {0.5, 5.0, 0.5}}}) {
    const OxGeVector3d scale = place(c.factor, OxDbObjectId(), sized).first;
    EXPECT_NEAR(scale.x, c.expected.x, 1e-9) << c.factor;
    EXPECT_NEAR(scale.y, c.expected.y, 1e-9) << c.factor;
    EXPECT_NEAR(scale.z, c.expected.z, 1e-9) << c.factor;
  }
}

TEST_F(SectionSymbolBlock, InsertionAtTheSumpMovesThePlacementToTheSumpsViewPoint) {
  useBlock(block);
  // The view stands at {100, 200}, stretches elevations by 2, starts 10 left of the line and has
  // its base at elevation 30.
  const OxDbObjectId viewId = addSectionView(lineId, {100, 200, 0}, 2.0, -10.0, 10.0, 30.0);
  setInt(0x0D04613A, 1);
  double sump = 0.0;
  {
    PnOpenedObject<PnDbStructure> structure(structureB, OxDb::kForRead);
    sump = structure->getSumpElevation();
  }
  const OxGePoint3d at = place(1.0, viewId).second;
  // Station 2 lies 12 from the view's left edge at -10, so x is 112. For y, a sump at 40, say,
  // would give 200 + 10 x 2 = 220.
  EXPECT_NEAR(at.x, 100.0 + (2.0 + 10.0), 1e-9);
  EXPECT_NEAR(at.y, 200.0 + (sump - 30.0) * 2.0, 1e-9);
  // With the option off, the position given by the caller must come back untouched.
  setInt(0x0D04613A, 0);
  EXPECT_TRUE(place(1.0, viewId).second.isEqualTo({30, 60, 0}));
}

}  // namespace
}  // namespace pntest

namespace pntest {
namespace {

// A cut structure drawn by its outline: the pipes joined to it, its label point and its
// outline cache.
class CutStructureDrawing : public SectionNetworkDisplay {
protected:
  void SetUp() override {
    SectionNetworkDisplay::SetUp();
    viewId = addSectionView(lineId, {0, 0, 0}, 1.0);
    PnOpenedObject<PnDbStructureStyle> style(structureStyle, OxDb::kForWrite);
    EvDisplayComponent* pipes = style->getDisplayComponent(3, 3);
    ASSERT_NE(pipes, nullptr);
    pipes->setVisible(true);
    // This colour is the tag by which connectedPipes picks its primitives out of everything drawn,
    // so no other component drawn here may use it.
    pipes->setColorIndex(kPipesColour);
  }
  // What was drawn under the connected-pipes component.
  std::vector<OxGiPrimitive> connectedPipes() {
    OxGiDisplayList list;
    EvStreamOxad stream;
    stream.setDisplayList(&list);
    PnOpenedObject<Section> section(sectionId, OxDb::kForRead);
    // The section is opened for read, but drawing a structure also stores its outline in the
    // section's cache, hence the cast.
    auto* imp = const_cast<PnImpSectionPipeNetwork*>(PnImpSectionPipeNetwork::cast(section->implementation()));
    // Called for the one structure alone, so the network's own loop adds no other parts to the
    // list.
    imp->drawCutStructure(&stream, viewId, structureB, structureStyle);
    std::vector<OxGiPrimitive> drawn;
    for (const OxGiPrimitive& p : list.primitives())
      if (p.traits.color.colorIndex() == kPipesColour) drawn.push_back(p);
    return drawn;
  }
  static constexpr std::int16_t kPipesColour = 42;
  OxDbObjectId viewId;
};

TEST_F(CutStructureDrawing, AnUncutJoinedPipeIsDrawnCentredOnTheStructureWithItsTopAtTheCrown) {
  // Starts at the structure's x and y and gets no cut record, which is what makes it an uncut
  // joined pipe.
  const OxDbObjectId joined = stylePipe({5, 0, 42}, {5, 10, 41}, pipeDefinition(1.0, 0.1), pipeStyle);
  join(joined, 1, structureB);
  double crown = 0.0;
  {
    PnOpenedObject<PnDbPipe> pipe(joined, OxDb::kForRead);
    ASSERT_TRUE(PnStyleOptionTable::readReal(*IPnAttributeBin::of(pipe.get()), 0x0205A141, crown));
  }
  const std::vector<OxGiPrimitive> drawn = connectedPipes();
  ASSERT_FALSE(drawn.empty());
  OxGeExtents2d box;
  for (const OxGiPrimitive& p : drawn)
    for (const OxGePoint3d& point : p.points) box.addPoint(point.convert2d());
  EXPECT_NEAR(box.maxPoint().y, crown, 1e-6) << "its top at the start crown (view y = elevation, F 1)";
  // 12 is the cut point's station 2 plus the 10 from the view's left edge to the line, not
  // anything taken from the structure's x of 5.
  EXPECT_NEAR((box.minPoint().x + box.maxPoint().x) / 2.0, 12.0, 1e-6) << "x-centred on the structure's station";
  // The height equals the inner diameter 1.0; with the wall of 0.1 on both sides it would be 1.2.
  EXPECT_NEAR(box.maxPoint().y - box.minPoint().y, 1.0, 1e-3) << "the inner profile, unscaled";

  // Cut by the section and showing its own inner wall: the pipe's drawing shows it.
  {
    PnOpenedObject<Section> section(sectionId, OxDb::kForWrite);
    auto& cuts = PnImpSectionPipeNetwork::cast(section->implementation())->partCuts();
    // An empty record is enough to make the pipe count as cut: no cut point is needed.
    cuts[joined] = std::make_unique<PnSectionPartCut>();
    PnOpenedObject<PnDbPipeStyle> style(pipeStyle, OxDb::kForWrite);
    sectionItems(*style, 8, 6, 1);
  }
  // The pipe's own drawing now shows that wall, so drawing it here as well would double it.
  EXPECT_TRUE(connectedPipes().empty());
}

TEST_F(CutStructureDrawing, TheLabelPointLiesHalfwayUpTheOutlineAndTheCacheKeepsTheLatestDraw) {
  // Called only for the drawing it does; the second draw must replace the first one's cache entry,
  // not add another.
  connectedPipes();
  connectedPipes();
  PnOpenedObject<Section> section(sectionId, OxDb::kForRead);
  const auto& cache = PnImpSectionPipeNetwork::cast(section->implementation())->structureOutlineCache();
  ASSERT_EQ(cache.size(), 1U);
  // The key is the pair of view and structure, so the same structure in another view would have an
  // entry of its own.
  const PnSectionStructureOutline& entry = *cache.at({viewId, structureB});
  OxGeExtents2d box;
  for (const EvPlanRing& ring : entry.outline.rings()) box.addExt(ring.extents());
  EXPECT_NEAR(entry.labelPoint.y, (box.minPoint().y + box.maxPoint().y) / 2.0, 1e-6);
  EXPECT_NEAR(entry.labelPoint.x, 12.0, 1e-6);
}

}  // namespace
}  // namespace pntest
