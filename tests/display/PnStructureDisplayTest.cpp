// Structures in plan and model: prepare, simple solids, the symbol block, outline passes, slicing and the null-structure finish.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "display/PnDbDispRepStructure.h"
#include "display/PnDispRepTDataStructure.h"
#include "display/PnDisplayDriver.h"
#include "display/PnDisplayOverrides.h"
#include "ev/EvStreamOxad.h"
#include "land/PnLandOutlineCapture.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbRegenQueue.h"
#include "ox/OxGiDisplayList.h"
#include "pipe/PnPipeBodiesTestSupport.h"
#include "pnv/PnvObjectExtensions.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnPipeStyleOptionIds.h"
#include "style/PnStructureStyleOptionIds.h"
#include "style/PnStyleOptionTable.h"

namespace {

namespace Opt = PnStructureStyleOption;
using Rep = PnDbDispRepStructure;
using Kind = OxGiPrimitive::Kind;

// A structure at (5, 5, 50) whose part body is a box 4 × 2 × 6 hanging from its location,
// of the standard structure style.
class StructureDisplay : public pntest::PipeBodiesDrawing {
protected:
  // The regen queue is shared by the process, so entries left by an earlier test are dropped
  // first. The style must be known before boxStructure, which assigns it.
  void SetUp() override {
    PipeBodiesDrawing::SetUp();
    OxDbRegenQueue::instance().clear();
    styleId = PnDbStructureStyle::getDefaultStyleId(&db, true);
    structureId = boxStructure({5, 5, 50}, L"Box");
  }
  void TearDown() override {
    OxDbRegenQueue::instance().clear();
    // The registry and the extensions outlive a test. One test attaches the address of a local
    // variable, which must not be reachable once that test has ended.
    PnDisplayOverrides::structureRegistry().clear();
    PnvObjectExtensions::clear();
  }
  // The name serves both the block and the definition, so each call in a test needs a different
  // one. Only the part type separates a null structure from a real one; both get the same box and
  // style.
  OxDbObjectId boxStructure(const OxGePoint3d& at, const std::wstring& name, bool null = false) {
    const OxDbObjectId block = pntest::addBlock(db, name, {{GkiBody::box(-2, -1, -6, 4, 2, 6)}});
    const OxDbObjectId definition =
        addDefinitionOf(name, L"Structure_Domain", null ? L"Struct_Null" : L"Struct_General", {});
    {
      // The scope closes the definition before a structure is created from it.
      EvWriteScope<PnDbNetworkPartDef> part(definition);
      EXPECT_EQ(part->getViewDefForWrite()->setBlockId(block), Oxad::eOk);
    }
    // The sump lies 6.0 below the location, level with the bottom of the box.
    const OxDbObjectId id = addStructure(at, 0.0, at.z, at.z - 6.0, definition);
    PnOpenedObject<PnDbStructure> structure(id, OxDb::kForWrite);
    EXPECT_EQ(structure->setStyleId(styleId), Oxad::eOk);
    return id;
  }
  EvDisplayComponent* component(int index, int view) {
    PnOpenedObject<PnDbStructureStyle> style(styleId, OxDb::kForRead);
    return style->getDisplayComponent(index, view);
  }
  void setInt(std::uint32_t id, std::int32_t value) {
    PnOpenedObject<PnDbStructureStyle> style(styleId, OxDb::kForWrite);
    ASSERT_TRUE(PnStyleOptionTable::setInt(*style, id, value)) << std::hex << id;
  }
  // Prepares the record for the structure on the stream (the style held until finish).
  int prepare(EvStreamOxad& stream, PnDispRepTDataStructure& record, const PnDbStructure* structure) {
    // The stream needs the entity only while preparing; afterwards the draw methods take it from
    // the record. The structure must therefore stay open until finishDraw, which each prepare
    // answered with kPrepareDraw needs.
    stream.setEntity(structure);
    const int status = rep.prepareDraw(stream, record);
    stream.setEntity(nullptr);
    return status;
  }
  static void expectBox(const OxGiPrimitive& p, const OxGePoint3d& lo, const OxGePoint3d& hi, const char* what) {
    EXPECT_NEAR(p.minPoint.x, lo.x, 1e-6) << what;
    EXPECT_NEAR(p.minPoint.y, lo.y, 1e-6) << what;
    EXPECT_NEAR(p.minPoint.z, lo.z, 1e-6) << what;
    EXPECT_NEAR(p.maxPoint.x, hi.x, 1e-6) << what;
    EXPECT_NEAR(p.maxPoint.y, hi.y, 1e-6) << what;
    EXPECT_NEAR(p.maxPoint.z, hi.z, 1e-6) << what;
  }

  Rep rep;
  OxDbObjectId styleId, structureId;
};

// Covers three outcomes in turn: no entity on the stream, an entity without a style, and a
// complete record.
TEST_F(StructureDisplay, PrepareAnswersAsForPipes) {
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
  PnDispRepTDataStructure record;
  // A pointer that is not null but points at no structure. It is there only to be overwritten,
  // which shows that prepareDraw resets the field when the stream has no entity.
  record.entity = reinterpret_cast<const PnDbStructure*>(&record);
  EXPECT_EQ(rep.prepareDraw(stream, record), Rep::kPrepareNothing);
  EXPECT_EQ(record.entity, nullptr);
  // A record that was not prepared for drawing is refused by draw.
  EXPECT_FALSE(rep.draw(stream, record));

  // addStructure alone assigns no style, which is what makes this structure fail to prepare.
  const OxDbObjectId unstyled = addStructure({0, 0, 0}, 0.0, 0.0, -1.0);
  PnOpenedObject<PnDbStructure> bare(unstyled, OxDb::kForRead);
  PnDispRepTDataStructure none;
  EXPECT_EQ(prepare(stream, none, bare.get()), Rep::kPrepareNothing);
  EXPECT_EQ(none.entity, bare.get()) << "the entity stays set when only the style fails";

  // Values other than zero show that prepare copies the style's options into the record and does
  // not just leave defaults there.
  setInt(Opt::kModelViewOptions, 1);
  setInt(Opt::kModelSimpleSolidType, 2);
  PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead);
  PnDispRepTDataStructure filled;
  EXPECT_EQ(prepare(stream, filled, structure.get()), Rep::kPrepareDraw);
  // No view direction was set on the stream, and that counts as a plan view.
  EXPECT_TRUE(filled.planView);
  EXPECT_EQ(filled.modelViewOption, 1);
  EXPECT_EQ(filled.modelSimpleSolidType, 2);
  EXPECT_EQ(filled.curvePass, Rep::kNormalPass);
  // Finishing lets go of the style that prepare kept in the record.
  rep.finishDraw(stream, filled);
  EXPECT_EQ(filled.style, nullptr);
}

// Calls drawSimpleSolid directly with each type, so the solid is tested apart from the rest of the
// draw.
TEST_F(StructureDisplay, SimpleSolidsAreSizedFromTheBodyAndHangBelowTheLocation) {
  // The return value and the drawing are checked separately because they can differ: type 3 draws
  // a solid and still answers false, while type 5 draws nothing.
  struct Case {
    std::int32_t type;
    bool answer;
    bool drawn;
    OxGePoint3d lo, hi;
  };
  // The body is 4 × 2 × 6 at (5, 5, 50). Types 0 and 3 give its own box, 3 to 7 by 4 to 6. Type 1
  // reaches the larger extent 4 to each side, so 1 to 9. Type 2 reaches 3 to each side, half the
  // height 6, so 2 to 8. All of them run from 44 up to 50.
  const Case cases[] = {
      {0, true, true, {3, 4, 44}, {7, 6, 50}},
      // The full larger extent is the radius.
      {1, true, true, {1, 1, 44}, {9, 9, 50}},
      {2, true, true, {2, 2, 44}, {8, 8, 50}},
      {3, false, true, {3, 4, 44}, {7, 6, 50}},
      {5, false, false, {}, {}},
  };
  PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead);
  for (const Case& c : cases) {
    OxGiDisplayList list;
    EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
    stream.setDisplayList(&list);
    // A slanted direction, in place of the default that gives a plan view.
    stream.setViewDirection(OxGeVector3d(1, 1, 1));
    PnDispRepTDataStructure record;
    ASSERT_EQ(prepare(stream, record, structure.get()), Rep::kPrepareDraw);
    // Set after prepare, which fills this field from the style and would overwrite it.
    record.modelSimpleSolidType = c.type;
    EXPECT_EQ(rep.drawSimpleSolid(stream, record), c.answer) << c.type;
    const auto solids = list.select(Kind::eSolid, Rep::kBody);
    ASSERT_EQ(solids.size(), c.drawn ? 1u : 0u) << c.type;
    if (c.drawn) expectBox(*solids[0], c.lo, c.hi, std::to_string(c.type).c_str());
    rep.finishDraw(stream, record);
  }
}

TEST_F(StructureDisplay, ASlicingStreamGetsTheBodyMovedButNotTurned) {
  {
    // The scope ends the write access before the structure is opened again for reading.
    PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForWrite);
    ASSERT_EQ(structure->setRotation(std::numbers::pi / 2), Oxad::eOk);
  }
  OxGiDisplayList list;
  EvStreamSlice stream(&db);
  stream.setDisplayList(&list);
  PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead);
  EXPECT_TRUE(PnDisplayDriver::drawEntity(stream, *structure));
  const auto solids = list.select(Kind::eSolid);
  ASSERT_EQ(solids.size(), 1u);
  // A body turned by the quarter turn would swap its sides and cover x 4 to 6 and y 3 to 7. The
  // unequal sides of the box are what make the difference visible.
  expectBox(*solids[0], {3, 4, 44}, {7, 6, 50}, "not turned by the quarter turn");
  EXPECT_TRUE(list.select(Kind::ePolyline).empty()) << "nothing else";
}

// Each case changes the block's scaling rule and the record's scales, then draws three times: with
// scales, without them, and as a model view.
TEST_F(StructureDisplay, TheSymbolBlockScalesAsItsBlockAsksAndZeroScalesBecomeOne) {
  const OxDbObjectId block = pntest::addBlock(db, L"Symbol", {{GkiBody::box(-0.5, -0.5, 0, 1, 1, 1)}});
  {
    PnOpenedObject<PnDbStructureStyle> style(styleId, OxDb::kForWrite);
    PnAttribute id(Opt::kPlanSymbolBlockId);
    id.setObjectIdValue(block);
    style->setAttribute(id, nullptr);
  }
  setInt(Opt::kPlanViewOptions, 1);
  // The scales used for the reference and those left in the record are listed apart because a
  // uniform block makes them differ.
  struct Case {
    bool uniform;
    double x, y, z;
    OxGePoint3d drawn;
    OxGePoint3d stored;
  };
  // A uniform block is drawn with the x scale on all axes, so 2, 3, 4 becomes 2, 2, 2 while the
  // record keeps 2, 3, 4. Otherwise each axis has its own scale. A zero becomes 1 both in the
  // drawing and in the record.
  const Case cases[] = {{true, 2, 3, 4, {2, 2, 2}, {2, 3, 4}},
                        {false, 2, 3, 4, {2, 3, 4}, {2, 3, 4}},
                        {false, 0, 3, 4, {1, 3, 4}, {1, 3, 4}}};
  PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead);
  for (const Case& c : cases) {
    {
      // The block record is closed again before drawing, so the draw meets the new scaling rule
      // and no open write.
      OxDbBlockTableRecord* record = nullptr;
      ASSERT_EQ(oxdbOpenObject(record, block, OxDb::kForWrite), Oxad::eOk);
      record->setBlockScaling(c.uniform ? OxDbBlockTableRecord::kUniform : OxDbBlockTableRecord::kAny);
      record->close();
    }
    OxGiDisplayList list;
    EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
    stream.setDisplayList(&list);
    PnDispRepTDataStructure record;
    ASSERT_EQ(prepare(stream, record, structure.get()), Rep::kPrepareDraw);
    EXPECT_EQ(record.planSymbolBlock, block);
    // These replace the scales that prepare put into the record, so they have to follow it.
    record.scaleX = c.x, record.scaleY = c.y, record.scaleZ = c.z;
    EXPECT_TRUE(rep.drawPlanSymbolBlock(stream, record, true));
    const auto blocks = list.select(Kind::eBlockReference, Rep::kOutline);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0]->scale.x, c.drawn.x);
    EXPECT_EQ(blocks[0]->scale.y, c.drawn.y);
    EXPECT_EQ(blocks[0]->scale.z, c.drawn.z);
    EXPECT_TRUE(blocks[0]->position.isEqualTo({5, 5, 50}));
    // Only the x scale is compared, as it is the one a case changes: the last case turns 0 into 1.
    EXPECT_EQ(record.scaleX, c.stored.x) << "written back";
    // Without applying scales the reference keeps scale 1; in a model view nothing is drawn.
    list.clear();
    rep.drawPlanSymbolBlock(stream, record, false);
    ASSERT_EQ(list.select(Kind::eBlockReference).size(), 1u);
    // The record still holds a y scale of 3 here, so a 1.0 shows that the scales were left out.
    EXPECT_EQ(list.select(Kind::eBlockReference)[0]->scale.y, 1.0);
    list.clear();
    // The flag is changed in the record itself, without a new view direction. The method still
    // answers true, so true does not mean that something was drawn.
    record.planView = false;
    EXPECT_TRUE(rep.drawPlanSymbolBlock(stream, record, true));
    EXPECT_TRUE(list.empty());
    rep.finishDraw(stream, record);
  }
}

// Captures the outlines through the display code, checks that body and symbol are kept apart, then
// draws normally to see that the capture left nothing behind.
TEST_F(StructureDisplay, OutlinePassesCollectOnlyTheBodyThenOnlyTheSymbolAndRestoreTheRecord) {
  // The symbol is a 6 × 6 square and the body 4 × 2, so the extents show which of them a ring came
  // from.
  const OxDbObjectId block = pntest::addBlock(db, L"Symbol", {{GkiBody::box(-3, -3, 0, 6, 6, 1)}});
  {
    PnOpenedObject<PnDbStructureStyle> style(styleId, OxDb::kForWrite);
    PnAttribute id(Opt::kPlanSymbolBlockId);
    id.setObjectIdValue(block);
    style->setAttribute(id, nullptr);
  }
  setInt(Opt::kPlanViewOptions, 1);
  // With the hatch visible, a single ring in the body outline shows that it was kept out and not
  // merely switched off.
  component(Rep::kHatch, PnDbStyle::kPlanView)->setVisible(true);
  // An override with data attached must not run while outlines are collected.
  static int overrideCalls = 0;
  // A static keeps its value if the test is repeated in the same process, so it is reset here.
  // Being static also lets the lambda use it without a capture.
  overrideCalls = 0;
  registerStructureDisplayOverride(L"x", [](const std::int32_t*, void*, PnvDrawInterface*) {
    ++overrideCalls;
    return true;
  });
  int data = 0;
  // The data is attached to this structure only. Its address is a local's, so it is valid just for
  // the length of the test.
  PnvObjectExtensions::attach(structureId, PnDisplayOverrides::structureDataId(), &data);

  // The tracer is shared by the process. The former one is kept and put back right after the
  // capture.
  const PnLandOutlineCapture::Tracer before = PnLandOutlineCapture::setTracer(&PnDisplayDriver::traceOutline);
  {
    PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForWrite);
    // The capture changes the structure, so it needs write access, which the scope ends before the
    // outlines are read.
    EXPECT_EQ(structure->captureOutlines(), Oxad::eOk);
  }
  PnLandOutlineCapture::setTracer(before);
  EXPECT_EQ(overrideCalls, 0);
  PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead);
  // The first outline holds the body and the second the symbol; both must be present before their
  // rings are read.
  const auto body = structure->copyFirstOutline();
  const auto symbol = structure->copySecondOutline();
  ASSERT_NE(body, nullptr);
  ASSERT_NE(symbol, nullptr);
  ASSERT_EQ(body->rings().size(), 1u) << "the body only, no symbol and no hatch";
  ASSERT_EQ(symbol->rings().size(), 1u) << "the symbol only";
  const OxGeExtents2d b = body->rings()[0].extents(), s = symbol->rings()[0].extents();
  // The body spans 4 by 2 about (5, 5), so its lowest x is 3 and its highest y is 6.
  EXPECT_NEAR(b.minPoint().x, 3.0, 1e-6);
  EXPECT_NEAR(b.maxPoint().y, 6.0, 1e-6);
  // The block of 6 drawn at the style's plan size (1 by default) about (5, 5).
  EXPECT_NEAR(s.minPoint().x, 4.5, 1e-6);
  EXPECT_NEAR(s.maxPoint().x, 5.5, 1e-6);

  // The ordinary draw afterwards runs the override once and leaves the record's scales.
  OxGiDisplayList list;
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
  stream.setDisplayList(&list);
  // A draw after the capture must be an ordinary pass again, otherwise the override would still be
  // skipped.
  EXPECT_TRUE(PnDisplayDriver::drawEntity(stream, *structure));
  EXPECT_EQ(overrideCalls, 1);
  // The symbol is drawn once although the override ran and answered true.
  EXPECT_EQ(list.select(Kind::eBlockReference).size(), 1u);
}

TEST_F(StructureDisplay, HatchNeverDrawsInAnOutlinePass) {
  component(Rep::kHatch, PnDbStyle::kPlanView)->setVisible(true);
  {
    // A rotation other than zero is needed to see that the pattern angle follows the structure.
    PnOpenedObject<PnDbStructure> turned(structureId, OxDb::kForWrite);
    ASSERT_EQ(turned->setRotation(0.3), Oxad::eOk);
  }
  PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead);
  // The same call is made in all three passes with everything else equal, so only the pass can
  // account for a missing hatch.
  for (const int pass : {Rep::kBodyPass, Rep::kSymbolPass, Rep::kNormalPass}) {
    OxGiDisplayList list;
    EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
    stream.setDisplayList(&list);
    PnDispRepTDataStructure record;
    ASSERT_EQ(prepare(stream, record, structure.get()), Rep::kPrepareDraw);
    // Prepare sets the normal pass, so the pass under test is written afterwards.
    record.curvePass = pass;
    // True is expected in the outline passes too: leaving out the hatch is not a failure.
    EXPECT_TRUE(rep.drawPlanHatch(stream, record));
    const auto hatches = list.select(Kind::eHatch, Rep::kHatch);
    ASSERT_EQ(hatches.size(), pass == Rep::kNormalPass ? 1u : 0u) << pass;
    // The expected angle is the rotation 0.3 added to a quarter of pi.
    if (!hatches.empty()) {
      // The pattern turns with the structure.
      EXPECT_NEAR(hatches[0]->patternAngle, 0.3 + std::numbers::pi / 4, 1e-12);
    }
    rep.finishDraw(stream, record);
  }
}

// Two pipes meet at a null structure. The structure is drawn before and after the switch in the
// pipes' style is turned on, and then a real structure is joined to a switched pipe for
// comparison.
TEST_F(StructureDisplay, ANullStructureWithASwitchedPipeDrawsNoOutlineAndQueuesItsPartsOnce) {
  const OxDbObjectId nullId = boxStructure({20, 0, 10}, L"Null", true);
  const OxDbObjectId pipeStyle = PnDbPipeStyle::getDefaultStyleId(&db, true);
  const OxDbObjectId first = addPipe({0, 0, 10}, {20, 0, 10}, circularPipeDefinition(0.8, 0.1));
  const OxDbObjectId second = addPipe({20, 0, 10}, {20, 20, 10}, circularPipeDefinition(0.8, 0.1));
  // Both pipes share one style, so the single change further down switches both of them.
  for (const OxDbObjectId& id : {first, second}) {
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
    ASSERT_EQ(pipe->setStyleId(pipeStyle), Oxad::eOk);
  }
  // The joined ends match the geometry: the first pipe ends and the second starts at (20, 0, 10),
  // where the null structure stands.
  join(first, 2, nullId);
  join(second, 1, nullId);
  // Each call uses a new list and stream, so the count is that of one draw. The regen queue is not
  // reset, and the checks below read what the draws added.
  auto drawNull = [&] {
    OxGiDisplayList list;
    EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
    stream.setDisplayList(&list);
    PnOpenedObject<PnDbStructure> structure(nullId, OxDb::kForRead);
    PnDisplayDriver::drawEntity(stream, *structure);
    return list.select(Kind::ePolyline, Rep::kOutline).size();
  };
  EXPECT_EQ(drawNull(), 1u) << "switch off: the outline";
  // The queue must still be empty here, so that the entries found later can only come from the
  // switched draw.
  EXPECT_TRUE(OxDbRegenQueue::instance().ids().empty());
  {
    PnOpenedObject<PnDbPipeStyle> style(pipeStyle, OxDb::kForWrite);
    PnAttribute on(PnPipeStyleOption::kPlanSwitch);
    on.setBoolValue(true);
    style->setAttribute(on, nullptr);
  }
  EXPECT_EQ(drawNull(), 0u) << "the pipes join their walls there";
  const auto& queued = OxDbRegenQueue::instance().ids();
  // Exactly two entries, with both pipes among them, means that each pipe was queued once.
  EXPECT_EQ(queued.size(), 2u);
  EXPECT_TRUE(OxDbRegenQueue::instance().contains(first));
  EXPECT_TRUE(OxDbRegenQueue::instance().contains(second));
  // A real structure is not affected.
  OxDbRegenQueue::instance().clear();
  // Joins the real structure to the free start of a pipe that is already switched, so the kind of
  // structure is what differs. The queue was emptied just before, so the last check sees only this
  // draw.
  join(first, 1, structureId);
  OxGiDisplayList list;
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
  stream.setDisplayList(&list);
  PnOpenedObject<PnDbStructure> real(structureId, OxDb::kForRead);
  PnDisplayDriver::drawEntity(stream, *real);
  EXPECT_EQ(list.select(Kind::ePolyline, Rep::kOutline).size(), 1u);
  EXPECT_TRUE(OxDbRegenQueue::instance().ids().empty());
}

// A structure made without a definition, whose outlines were not captured, leaves the plan outline
// nothing to draw but the default shape.
TEST_F(StructureDisplay, WithoutKeptOutlinesThePlanOutlineIsTheDefaultOne) {
  const OxDbObjectId bare = addStructure({1, 2, 0}, 0.0, 0.0, -1.0);
  {
    // The style is still needed, since prepare answers kPrepareNothing for a structure without
    // one.
    PnOpenedObject<PnDbStructure> structure(bare, OxDb::kForWrite);
    ASSERT_EQ(structure->setStyleId(styleId), Oxad::eOk);
  }
  OxGiDisplayList list;
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
  stream.setDisplayList(&list);
  PnOpenedObject<PnDbStructure> structure(bare, OxDb::kForRead);
  PnDispRepTDataStructure record;
  ASSERT_EQ(prepare(stream, record, structure.get()), Rep::kPrepareDraw);
  EXPECT_TRUE(rep.drawPlanOutline(stream, record));
  rep.finishDraw(stream, record);
  const auto rings = list.select(Kind::ePolyline, Rep::kOutline);
  ASSERT_EQ(rings.size(), 1u);
  // The default outline is a ring of radius 0.5 about the structure's location (1, 2), so each
  // point must lie at that distance, however many points there are.
  for (const OxGePoint3d& p : rings[0]->points) EXPECT_NEAR(std::hypot(p.x - 1, p.y - 2), 0.5, 1e-9);
}

}  // namespace
