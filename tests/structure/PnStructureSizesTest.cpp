// A structure's sizes and footprint from its part data, its sump, and the values and depths of the pipes at its slots.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ox/OxDbTransactionManager.h"
#include "PnStructureTestSupport.h"
#include "ev/EvCurveSet.h"
#include "ox/OxGeCircArc3d.h"
#include "ox/OxGeMatrix2d.h"
#include "parts/PnNetworkPartViewDef.h"
#include "pipe/PnCompassDirection.h"
#include "network/PnDbNetworkState.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnvAttributeRegistry.h"
#include "structure/PnStructureSlots.h"
#include "structure/PnStructureStatus.h"

namespace {

// Tolerance for results that pass through a unit conversion, a subtraction or a rotation. Values
// handed back exactly as stored, such as the sump of 88.0, are compared with EXPECT_EQ instead.
constexpr double kTight = 1e-9;

// The tests give part data in millimetres and expect drawing units of a metre, so 1500 here must
// come back as 1.5.
PnDataField mm(const wchar_t* context, double value) { return pntest::makeReal(context, 0, value, L"mm"); }
PnDataField metres(const wchar_t* context, double value) { return pntest::makeReal(context, 0, value, L"m"); }
PnDataField shape(const wchar_t* name) { return pntest::textField(L"StructBoundingShape", name); }

class StructureSizesTest : public pntest::StructureDrawing {
protected:
  // The base class builds the drawing first, because addNetwork needs it. The resize slot is then
  // replaced by a function that only answers eOk, so the setters ending in AndResize can be tested
  // for what they store and return without a real resize.
  void SetUp() override {
    StructureDrawing::SetUp();
    m_savedResize = pnStructureSlots().resizeStructure;
    pnStructureSlots().resizeStructure = [](PnDbStructure*, bool) { return Oxad::eOk; };
    network = addNetwork(L"Sewer");
  }
  void TearDown() override {
    // The slot outlives the fixture, so the saved function goes back here. Without this the stub
    // would stay in place for later tests in the same process.
    pnStructureSlots().resizeStructure = m_savedResize;
    StructureDrawing::TearDown();
  }
  // Puts a structure with its own part definition into the network. The rim lies at the height of
  // the insertion point and the sump one unit below, so the default point gives rim 10 and sump 9.
  // Tests that compute depths rely on at.z being the rim.
  OxDbObjectId structureWith(std::initializer_list<PnDataField> fields, const OxGePoint3d& at = {0, 0, 10},
                             double rotation = 0.0) {
    // The counter runs on across calls and tests, which gives each definition its own name even
    // when one test builds several structures.
    static int count = 0;
    const OxDbObjectId definition =
        addDefinitionOf(L"Sized structure " + std::to_wstring(++count), L"Structure_Domain", L"Struct_General", fields);
    const OxDbObjectId id = addStructure(at, rotation, at.z, at.z - 1.0, definition);
    join(network, id, L"S", false);
    return id;
  }
  // A circular pipe of inner diameter 0.45 and wall 0.05.
  OxDbObjectId sizedPipe(const OxGePoint3d& start, const OxGePoint3d& end) {
    static int count = 0;
    const OxDbObjectId definition =
        addDefinitionOf(L"Sized pipe " + std::to_wstring(++count), L"Pipe_Domain", L"Pipe",
                        {mm(L"PipeInnerDiameter", 450), mm(L"WallThickness", 50),
                         pntest::textField(L"SweptShape", L"SweptShape_Circular"),
                         pntest::textField(L"Material_Type", L"Concrete")});
    {
      // The radius 0.225 is half of the 450 mm inner diameter given above; change both together.
      // The inner block ends the write access to the definition before addPipe uses it.
      EvCurveSet circle;
      circle.addCircle(OxGeCircArc3d(OxGePoint3d::kOrigin, OxGeVector3d::kZAxis, OxGeVector3d::kXAxis, 0.225), 1);
      EvWriteScope<PnDbNetworkPartDef> part(definition);
      EXPECT_EQ(part->getViewDefForWrite()->setShape(&circle), Oxad::eOk);
    }
    // The pipe belongs to the network from here on but is not attached to a structure. A test that
    // needs the connection calls joinPipe with the pipe's slot, 1 for its start or 2 for its end.
    const OxDbObjectId id = addPipe(start, end, definition);
    join(network, id, L"P", true);
    return id;
  }
  // Used as a temporary, the opened structure is released at the end of the statement, so a later
  // line can open it for write. A test that keeps the result in a variable holds it open until the
  // scope ends.
  static PnOpenedObject<PnDbStructure> read(const OxDbObjectId& id) { return {id, OxDb::kForRead}; }

  OxDbObjectId network;
  // Holds the slot's function between SetUp and TearDown; its type must match the slot's.
  Oxad::ErrorStatus (*m_savedResize)(PnDbStructure*, bool) = nullptr;
};

}  // namespace

// Diameter and width are given together with different values, 1500 and 2000 mm, so the result
// shows which one was used. Cylinder and sphere answer 1.5; the box and an unknown shape name
// answer 2.0.
TEST_F(StructureSizesTest, TheDiameterOrWidthFollowsTheBoundingShapeInDrawingUnits) {
  struct Case {
    const wchar_t* shape;
    double expected;
    // The number getBoundingShape answers after the size was asked for. An unknown name gives -100
    // held in an unsigned value, which is 4294967196, hence the cast in the table.
    std::uint32_t cached;
  } cases[] = {{L"BoundingShape_Cylinder", 1.5, 1}, {L"BoundingShape_Sphere", 1.5, 3},
               {L"BoundingShape_Box", 2.0, 2},      {L"NoSuchShape", 2.0, static_cast<std::uint32_t>(-100)}};
  for (const Case& c : cases) {
    const OxDbObjectId id = structureWith({shape(c.shape), mm(L"StructDiameter", 1500), mm(L"StructWidth", 2000)});
    auto s = read(id);
    EXPECT_NEAR(s->getDiameterOrWidth(), c.expected, kTight) << c.shape;
    EXPECT_EQ(s->getBoundingShape(), c.cached) << c.shape;
  }
  // A record without the field keeps the shape found before.
  const OxDbObjectId id = structureWith({shape(L"BoundingShape_Box")});
  EXPECT_EQ(read(id)->getBoundingShape(), 2u);
  // The box was read once before its definition is swapped, so there is an earlier shape to keep.
  // With the new definition lacking the field, the answer must stay 2 and not turn into the
  // unknown-name value.
  setDefinition(id, addDefinitionOf(L"Shapeless", L"Structure_Domain", L"Struct_General", {}));
  EXPECT_EQ(read(id)->getBoundingShape(), 2u);
}

// Control 1 answers the stored sump elevation, control 0 derives it as rim minus the rim-to-sump
// height: 100 - 2.5 = 97.5. The stored 88.0 is set first so that the two sources cannot be
// confused.
TEST_F(StructureSizesTest, TheSumpIsStoredOrFollowsTheRimAndDimensionsNeedEveryValue) {
  // The length of 9999 mm is a decoy: a cylinder has to report its diameter of 1.2 as length, not
  // 9.999.
  const OxDbObjectId id = structureWith({mm(L"StructRimToSumpHeight", 2500), shape(L"BoundingShape_Cylinder"),
                                         mm(L"StructDiameter", 1200), mm(L"StructLength", 9999),
                                         mm(L"StructHeight", 3000)},
                                        {0, 0, 100});
  {
    PnOpenedObject<PnDbStructure> s(id, OxDb::kForWrite);
    imp(*s)->setStoredSumpElevation(88.0);
    s->setControlSumpBy(1);
  }
  // Compared exactly, because the stored elevation is handed back without any arithmetic.
  EXPECT_EQ(read(id)->getSumpElevation(), 88.0);
  {
    PnOpenedObject<PnDbStructure> s(id, OxDb::kForWrite);
    s->setControlSumpBy(0);
  }
  EXPECT_NEAR(read(id)->getSumpElevation(), 97.5, kTight);

  double width = 0, length = 0, height = 0;
  EXPECT_EQ(read(id)->getDimensions(width, length, height), Oxad::eOk);
  EXPECT_NEAR(width, 1.2, kTight);
  EXPECT_NEAR(length, 1.2, kTight) << "a cylinder's length is its diameter";
  EXPECT_NEAR(height, 3.0, kTight);
  // A box with a zero length and no height at all. The call reports a missing dimension but still
  // writes width and length, so the 1.2 left in both variables by the cylinder is replaced by 1.0
  // and 0.0.
  const OxDbObjectId flat = structureWith({shape(L"BoundingShape_Box"), mm(L"StructWidth", 1000), mm(L"StructLength", 0)});
  EXPECT_EQ(read(flat)->getDimensions(width, length, height), PnStructureStatus::eMissingDimension);
  EXPECT_NEAR(width, 1.0, kTight);
  EXPECT_EQ(length, 0.0);
}

TEST_F(StructureSizesTest, TheFootprintIsATurnedRectangleACircleOrTheFallback) {
  // A turn of 30 degrees, chosen so that a footprint that ignores the rotation cannot match the
  // expected rectangle.
  const double r = std::numbers::pi / 6;
  const OxGePoint3d at(4, 5, 10);
  // Builds a fresh structure at the same place and turn for each set of fields and starts from an
  // empty outline, which matters because an outline that already holds a ring is left alone, as
  // the end of this test shows.
  const auto footprint = [&](std::initializer_list<PnDataField> fields) {
    EvPlanOutline outline;
    read(structureWith(fields, at, r))->getDisplaySize(outline);
    return outline;
  };
  const EvPlanOutline box = footprint({shape(L"BoundingShape_Box"), mm(L"StructWidth", 1200), mm(L"StructLength", 800)});
  ASSERT_EQ(box.rings().size(), 1u);
  EXPECT_EQ(box.rings()[0], EvPlanRing::rotatedRectangle({4, 5}, 1.2, 0.8, r));
  const OxGePoint2d corner = box.rings()[0].vertices()[0].point;
  // The first vertex is the lower left corner before the turn, half the width and half the length
  // from the centre: (4 - 0.6, 5 - 0.4) = (3.4, 4.6). The rotation goes about the insertion point,
  // not about the origin.
  const OxGePoint2d expected = OxGePoint2d(3.4, 4.6).transformBy(OxGeMatrix2d::rotation(r, {4, 5}));
  EXPECT_NEAR(corner.x, expected.x, kTight);
  EXPECT_NEAR(corner.y, expected.y, kTight);

  // A box without a length cannot be drawn as a rectangle, so a circle with the width as its
  // diameter stands for it: 3.0 / 2 = 1.5.
  const EvPlanOutline wide = footprint({shape(L"BoundingShape_Box"), mm(L"StructWidth", 3000), mm(L"StructLength", 0)});
  ASSERT_EQ(wide.rings().size(), 1u);
  EXPECT_EQ(wide.rings()[0], EvPlanRing::circle({4, 5}, 1.5));
  // Neither width nor a body: the half-unit circle.
  const EvPlanOutline none = footprint({shape(L"BoundingShape_Box"), mm(L"StructWidth", 0), mm(L"StructLength", 2000)});
  ASSERT_EQ(none.rings().size(), 1u);
  // The length of 2.0 does not help here. Once the width is zero, the radius is the fixed 0.5.
  EXPECT_EQ(none.rings()[0], EvPlanRing::circle({4, 5}, 0.5));

  // An outline that comes in with a ring must come back unchanged, even though this structure
  // would yield a rectangle of 1.2 by 0.8.
  EvPlanOutline held({EvPlanRing::rectangle({0, 0}, {1, 1})});
  const EvPlanOutline before = held;
  read(structureWith({shape(L"BoundingShape_Box"), mm(L"StructWidth", 1200), mm(L"StructLength", 800)}))
      ->getDisplaySize(held);
  EXPECT_EQ(held, before);
}

// The footprint is kept between draws: a move, a turn and their undoing each show.
TEST_F(StructureSizesTest, TheKeptFootprintFollowsEveryChangeAndItsUndoing) {
  const OxDbObjectId id = structureWith({shape(L"BoundingShape_Box"), mm(L"StructWidth", 1200), mm(L"StructLength", 800)},
                                        {4, 5, 10}, 0.0);
  // Reads the footprint through a newly opened structure each time, so the object is free to be
  // opened for write between two calls.
  const auto footprint = [&] {
    EvPlanOutline outline;
    read(id)->getDisplaySize(outline);
    EXPECT_EQ(outline.rings().size(), 1u);
    // EXPECT_EQ does not stop the test, so an empty outline has to be handled before the first
    // ring is taken.
    return outline.rings().empty() ? EvPlanRing() : outline.rings()[0];
  };
  EXPECT_EQ(footprint(), EvPlanRing::rotatedRectangle({4, 5}, 1.2, 0.8, 0.0));
  // The same question again with nothing changed in between: the answer that was kept must equal
  // the one first computed.
  EXPECT_EQ(footprint(), EvPlanRing::rotatedRectangle({4, 5}, 1.2, 0.8, 0.0));
  // The opened object is a temporary and is closed at the end of this statement. The footprint
  // read on the next line depends on that.
  PnOpenedObject<PnDbStructure>(id, OxDb::kForWrite)->setLocation({7, 1, 10});
  EXPECT_EQ(footprint(), EvPlanRing::rotatedRectangle({7, 1}, 1.2, 0.8, 0.0));
  OxDbTransactionManager* transactions = db.transactionManager();
  transactions->startTransaction();
  PnOpenedObject<PnDbStructure>(id, OxDb::kForWrite)->setRotation(0.5);
  EXPECT_EQ(footprint(), EvPlanRing::rotatedRectangle({7, 1}, 1.2, 0.8, 0.5));
  // Aborting undoes the turn but not the move, which was made before the transaction started. The
  // kept footprint of the turned box must be given up, so the result is at (7, 1) with rotation
  // 0.0 again.
  transactions->abortTransaction();
  EXPECT_EQ(footprint(), EvPlanRing::rotatedRectangle({7, 1}, 1.2, 0.8, 0.0));
}

TEST_F(StructureSizesTest, ThePipeValuesAtASlotAreTakenAtTheEndThatMeetsTheStructure) {
  const OxDbObjectId id = structureWith({}, {0, 0, 10});
  // The ends lie at different heights, 8 and 7.5, so a value taken at the wrong end would be off
  // by 0.5. The pipe's end, slot 2, meets the structure.
  const OxDbObjectId pipe = sizedPipe({-10, 0, 8}, {0, 0, 7.5});
  joinPipe(pipe, 2, id);
  // Asks for slot 1 because joinPipe was given no structure slot and so took the first free one.
  // The attribute id is printed in hexadecimal on failure, the form used below.
  const auto real = [&](std::uint32_t attribute) {
    PnAttribute value(attribute);
    EXPECT_TRUE(read(id)->getConnectedPipeValue(value, 1)) << std::hex << attribute;
    return value.realValue();
  };
  // The expected heights hang on the end point at 7.5. The inner radius 0.225 gives 7.275 and
  // 7.725; the outer radius 0.225 + 0.05 = 0.275 gives 7.225 and 7.775. The outer diameter is 0.45
  // + 2 * 0.05 = 0.55.
  EXPECT_NEAR(real(0x0205B111), 7.5, kTight);
  EXPECT_NEAR(real(0x0205B10F), 7.275, kTight);
  EXPECT_NEAR(real(0x0205B113), 7.725, kTight);
  EXPECT_NEAR(real(0x0205B115), 7.775, kTight);
  EXPECT_NEAR(real(0x0205B10D), 7.225, kTight);
  EXPECT_NEAR(real(0x0205B117), 0.45, kTight);
  EXPECT_NEAR(real(0x0205B11B), 0.55, kTight);
  EXPECT_NEAR(real(0x0205B125), 0.05, kTight);
  // The lengths between the end structures' inner faces are the pipe's true lengths.
  double true2d = 0, true3d = 0;
  {
    PnOpenedObject<PnDbPipe> p(pipe, OxDb::kForRead);
    ASSERT_EQ(p->get2dTrueLength(true2d), Oxad::eOk);
    ASSERT_EQ(p->get3dTrueLength(true3d), Oxad::eOk);
  }
  // The pipe falls by 0.5, so its sloped length must exceed its plan length. This also proves that
  // the two comparisons below can tell the lengths apart.
  EXPECT_GT(true3d, true2d);
  EXPECT_NEAR(real(0x0205B14D), true2d, kTight);
  EXPECT_NEAR(real(0x0205B14E), true3d, kTight);

  double depth = 0;
  auto s = read(id);
  // Depths count downward from the rim at 10: 10 - 7.775 = 2.225 to the outer top, 10 - 7.275 =
  // 2.725 to the invert and 10 - 7.225 = 2.775 to the outer bottom.
  EXPECT_EQ(s->getPipeOuterTopDepth(1, depth), Oxad::eOk);
  EXPECT_NEAR(depth, 2.225, kTight);
  EXPECT_EQ(s->getPipeInvertDepth(1, depth), Oxad::eOk);
  EXPECT_NEAR(depth, 2.725, kTight);
  EXPECT_EQ(s->getPipeOuterBottomDepth(1, depth), Oxad::eOk);
  EXPECT_NEAR(depth, 2.775, kTight);

  // Arriving from the west, the pipe leaves the structure westward.
  PnAttribute direction(0x0405B121);
  EXPECT_TRUE(s->getConnectedPipeValue(direction, 1));
  EvRmCString west;
  // The pipe's other end lies at x = -10, which seen from the structure is the angle pi.
  EXPECT_EQ(direction.text(), getCompassDirectionText(west, std::numbers::pi));
  PnAttribute opposite(0x0405B129);
  // The text is filled beforehand so that the empty result shows the call has overwritten it, not
  // merely left it alone.
  opposite.setText(L"stale");
  EXPECT_TRUE(s->getConnectedPipeValue(opposite, 1));
  EXPECT_EQ(opposite.text(), L"");
  PnAttribute material(0x0405B127);
  EXPECT_TRUE(s->getConnectedPipeValue(material, 1));
  EXPECT_EQ(material.text(), L"Concrete");
  // A real value asked into a text attribute: answered, nothing stored.
  PnAttribute asText = PnAttribute::forKind(PnAttribute::eString);
  asText.setId(0x0205B10F);
  EXPECT_TRUE(s->getConnectedPipeValue(asText, 1));
  EXPECT_EQ(asText.text(), L"");
  PnAttribute empty(0x0205B111);
  // Slot 2 has no pipe, and the call says so by answering false.
  EXPECT_FALSE(s->getConnectedPipeValue(empty, 2));

  // The single values the attribute access asks for.
  double wall = 0;
  EXPECT_EQ(s->getConnectedPipeWallThickness(1, wall), Oxad::eOk);
  EXPECT_NEAR(wall, 0.05, kTight);
  PnAttribute text = PnAttribute::forKind(PnAttribute::eString);
  // These internal calls answer with a number: 1 when the slot has a pipe to take the value from,
  // 0 when it has none, as the last check with slot 2 shows.
  EXPECT_EQ(imp(*s)->getConnectedPipeMaterialValue(text, 1), 1);
  EXPECT_EQ(text.text(), L"Concrete");
  EXPECT_EQ(imp(*s)->getConnectedPipeShapeValue(text, 1), 1);
  EXPECT_FALSE(text.text().isEmpty());
  PnAttribute number = PnAttribute::forKind(PnAttribute::eReal);
  EXPECT_EQ(imp(*s)->getConnectedPipeWallValue(number, 1), 1);
  EXPECT_NEAR(number.realValue(), 0.05, kTight);
  EXPECT_EQ(imp(*s)->getConnectedPipeWallValue(number, 2), 0);
}

TEST_F(StructureSizesTest, DepthExtremesWithoutPipesKeepTheCallersValuesAndTiesKeepTheLowerSlot) {
  const OxDbObjectId bare = structureWith({metres(L"StructVertPipeClearance", 0.3)}, {0, 0, 100});
  {
    PnOpenedObject<PnDbStructure> s(bare, OxDb::kForWrite);
    // With a sump at 96.0 and a clearance of 0.3, the structure without pipes must answer 96.0 +
    // 0.3 = 96.3 as its top clearance elevation.
    imp(*s)->setStoredSumpElevation(96.0);
    s->setControlSumpBy(1);
  }
  {
    auto s = read(bare);
    double depth = 0.0;
    // Without pipes the calls differ in status: the minimum outer top depth and the shallowest
    // pipe report eNoConnectedPipes, while the maximum invert depth answers eOk. What they share
    // is that the caller's variable stays as it was.
    EXPECT_EQ(s->getMinPipeOuterTopDepth(depth), PnStructureStatus::eNoConnectedPipes);
    EXPECT_EQ(depth, 0.0);
    double invert = 4.0;
    EXPECT_EQ(s->getMaxPipeInvertDepth(invert), Oxad::eOk);
    EXPECT_EQ(invert, 4.0);
    // A valid id of an unconnected pipe, used as a starting value so that a result reset to null
    // would be noticed.
    const OxDbObjectId kept = addPipe({0, 0, 0}, {1, 0, 0});
    OxDbObjectId id = kept;
    EXPECT_EQ(s->getShallowestPipe(id), PnStructureStatus::eNoConnectedPipes);
    EXPECT_EQ(id, kept);
    EXPECT_NEAR(s->getTopClearanceElevation(), 96.3, kTight);
    PnAttribute value(0x0205B111);
    EXPECT_FALSE(s->getConnectedPipeValue(value, 1));
  }

  const OxDbObjectId id = structureWith({metres(L"StructVertPipeClearance", 0.3)}, {0, 0, 10});
  const OxDbObjectId deep = sizedPipe({0, 0, 6}, {10, 0, 5});
  const OxDbObjectId first = sizedPipe({-10, 0, 9}, {0, 0, 8});
  const OxDbObjectId second = sizedPipe({0, 0, 8}, {0, 10, 7});
  // The order of joining fixes the slots: deep takes 1, first 2 and second 3. The last two meet
  // the structure at the same height of 8, so the tie must go to first, in the lower slot.
  joinPipe(deep, 1, id);
  joinPipe(first, 2, id);
  joinPipe(second, 1, id);
  auto s = read(id);
  OxDbObjectId shallowest;
  EXPECT_EQ(s->getShallowestPipe(shallowest), Oxad::eOk);
  EXPECT_EQ(shallowest, first);
  double top = 99.0;
  EXPECT_EQ(s->getMinPipeOuterTopDepth(top), Oxad::eOk);
  // The highest outer top lies at 8 + 0.275 = 8.275, which is 1.725 below the rim at 10.
  EXPECT_NEAR(top, 2.0 - 0.275, kTight);
  double invert = 0.0;
  EXPECT_EQ(s->getMaxPipeInvertDepth(invert), Oxad::eOk);
  // The deepest invert belongs to the pipe at 6: 6 - 0.225 = 5.775, and 10 - 5.775 = 4.225.
  EXPECT_NEAR(invert, 4.225, kTight);
  // With pipes connected, the clearance is added to the highest outer top and no longer to the
  // sump.
  EXPECT_NEAR(s->getTopClearanceElevation(), 8.275 + 0.3, kTight);
}

TEST_F(StructureSizesTest, SumpSettersClampAndStoreBeforeTheResize) {
  const OxDbObjectId id = structureWith({}, {0, 0, 100});
  const OxDbObjectId pipe = addPipe({0, 0, 96.8}, {10, 0, 96});  // invert depth 3.2 (no size)
  join(network, pipe, L"P", true);
  joinPipe(pipe, 1, id);
  PnOpenedObject<PnDbStructure> s(id, OxDb::kForWrite);
  // Sump depth counts from the lowest invert, here 96.8. A negative depth is clamped to zero.
  EXPECT_EQ(s->setSumpDepthAndResize(-1.5), Oxad::eOk);
  EXPECT_EQ(s->getSumpDepth(), 0.0);
  // An elevation above the lowest invert is clamped to it, so 98.0 is stored as 96.8. The 95.0
  // below lies under the invert and is stored as given, which makes the depth 96.8 - 95.0 = 1.8.
  EXPECT_EQ(s->setSumpElevation(98.0), Oxad::eOk);
  EXPECT_NEAR(imp(*s)->getStoredSumpElevation(), 96.8, kTight);
  EXPECT_EQ(s->setSumpElevationAndResize(95.0), Oxad::eOk);
  EXPECT_NEAR(imp(*s)->getStoredSumpElevation(), 95.0, kTight);
  EXPECT_NEAR(s->getSumpDepth(), 1.8, kTight);
  // An implementation object that belongs to no structure has nothing to resize, and the setter
  // reports that through its status.
  PnImpStructure alone;
  EXPECT_EQ(alone.setSumpDepthAndResize(1.0), PnStructureStatus::eNotAStructure);
}

TEST_F(StructureSizesTest, TheSumpControlAndTheRimAdjustmentSetTheReadOnlyStateOfTheirAttributes) {
  constexpr std::uint32_t kRim = PnDbStructure::kRimElevationAttr;
  constexpr std::uint32_t kElevation = PnImpStructure::kSumpElevationAttr;
  constexpr std::uint32_t kDepth = PnImpStructure::kSumpDepthAttr;
  constexpr std::uint32_t kAdjustment = PnImpStructure::kSurfaceAdjustmentValueAttr;
  // The registry is shared by the whole process, so whatever this test registers or marks
  // read-only has to be undone at its end.
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  // The attributes get type information for the test where they have none.
  std::vector<std::uint32_t> added;
  for (const std::uint32_t id : {kRim, kElevation, kDepth, kAdjustment})
    if (registry.getTypeInfo(id) == nullptr) {
      registry.registerTypeInfo(id, PnAttributeTypeInfo::makeReal(0));
      // Remembers which ids were registered here, so that the cleanup removes these and leaves
      // type information that already existed.
      added.push_back(id);
    }
  // Dereferences without a null check; the loop above has made sure that the four ids have type
  // information.
  const auto readOnly = [&](std::uint32_t id) { return registry.getTypeInfo(id)->isReadOnly(); };
  const OxDbObjectId id = structureWith({});
  {
    PnOpenedObject<PnDbStructure> s(id, OxDb::kForWrite);
    // Sump elevation and sump depth exclude each other: the one that controls the sump can be
    // edited and the other becomes read-only.
    EXPECT_EQ(s->setControlSumpByAndResize(PnImpStructure::kSumpByElevation), Oxad::eOk);
    EXPECT_FALSE(readOnly(kElevation));
    EXPECT_TRUE(readOnly(kDepth));
    EXPECT_EQ(s->setControlSumpByAndResize(0), Oxad::eOk);
    EXPECT_TRUE(readOnly(kElevation));
    EXPECT_FALSE(readOnly(kDepth));
    // Rim and adjustment value change places in the same way: automatic adjustment leaves the rim
    // editable and locks the adjustment value, and switching it off reverses both.
    EXPECT_EQ(s->setAutomaticRimSurfaceAdjustmentAndResize(true), Oxad::eOk);
    EXPECT_FALSE(readOnly(kRim));
    EXPECT_TRUE(readOnly(kAdjustment));
    EXPECT_EQ(s->setAutomaticRimSurfaceAdjustmentAndResize(false), Oxad::eOk);
    EXPECT_TRUE(readOnly(kRim));
    EXPECT_FALSE(readOnly(kAdjustment));
  }
  // The state holds for the drawing's other structures too.
  const OxDbObjectId other = structureWith({});
  {
    PnOpenedObject<PnDbStructure> s(other, OxDb::kForRead);
    // The flag sits in the type information and not in the structure, so a structure created
    // afterwards still sees the rim as read-only from the last call above.
    EXPECT_TRUE(s->getAttributeTypeInfo(kRim)->isReadOnly());
  }
  // Flags are cleared first, on existing and added entries alike, and the added entries are
  // removed afterwards. A read-only flag left behind would reach later tests through the shared
  // registry.
  for (const std::uint32_t each : {kRim, kElevation, kDepth, kAdjustment})
    if (PnAttributeTypeInfo* info = registry.getTypeInfoForEdit(each)) info->setReadOnly(false);
  for (const std::uint32_t each : added) registry.removeAttribute(each);
}

TEST_F(StructureSizesTest, AResizeWithFollowUpQueuesTheStructureInTheDrawingsRuntimeState) {
  const OxDbObjectId id = structureWith({});
  PnDbNetworkState* state = PnDbNetworkState::getNetworkState(&db);
  ASSERT_NE(state, nullptr);
  // Starts with no current structure, so that the id found at the end can only come from the
  // resize in this test.
  ASSERT_EQ(state->setCurrentStructure(OxDbObjectId::kNull), Oxad::eOk);
  {
    PnOpenedObject<PnDbStructure> s(id, OxDb::kForWrite);
    // Without the follow-up nothing is queued.
    EXPECT_EQ(s->resizePart(true, false), Oxad::eOk);
    EXPECT_TRUE(state->getCurrentStructure().isNull());
    // This setter asks for the follow-up, in contrast to resizePart with false as its second
    // argument, and so makes the structure the current one.
    EXPECT_EQ(s->setSurfaceAdjustmentValueAndResize(0.5), Oxad::eOk);
  }
  EXPECT_EQ(state->getCurrentStructure(), id);
  // A part's own update reports a missing runtime state.
  PnDbStructure alone;
  // Starts as eOk so that the error must have been written by updatePart. The structure was never
  // added to a drawing and therefore has no runtime state to be queued in.
  Oxad::ErrorStatus status = Oxad::eOk;
  alone.updatePart(status);
  EXPECT_EQ(status, Oxad::eKeyNotFound);
}
