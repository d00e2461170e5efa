// The structure object: opening and casting, the members of a new structure, the moved flag and the null structure.
#include <gtest/gtest.h>

#include "PnStructureTestSupport.h"
#include "ox/OxDbProxyEntity.h"
#include "pipe/PnPipeSlots.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"

namespace {

// Checks how a structure is opened by id, cast, moved and asked whether it is a null structure.
// Objects placed in the drawing are reached through their ids, while the casting, default and move
// tests use structures on the stack that belong to no drawing. The private state is read through
// the implementation object, which the public structure carries. The helpers add a proxy and probe
// whether a refused open left an object open.
class DbStructureTest : public pntest::StructureDrawing {
protected:
  OxDbObjectId addProxy() {
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, new OxDbProxyEntity, id), Oxad::eOk);
    return id;
  }
  // An object already held open cannot be opened for write, so a successful write open shows that
  // nobody kept it. The probe closes what it opened; an open that fails for another reason also
  // answers false.
  static bool isClosed(const OxDbObjectId& id) {
    OxDbObject* object = nullptr;
    if (oxdbOpenObject(object, id, OxDb::kForWrite) != Oxad::eOk) return false;
    object->close();
    return true;
  }
};

}  // namespace

TEST_F(DbStructureTest, OpeningRefusesNullIdsOtherClassesWithoutOpeningThemAndProxiesAfterOpening) {
  const OxDbObjectId structureId = addStructure({0, 0, 10}, 0.0, 12.0, 9.0);
  const OxDbObjectId pipeId = addPipe({0, 0, 10}, {10, 0, 9});
  const OxDbObjectId proxy = addProxy();
  // The pointer starts as a non-null address, so the null checks after the refused opens prove
  // that open cleared it. It must not be dereferenced until an open succeeds.
  PnDbStructure* structure = reinterpret_cast<PnDbStructure*>(this);

  EXPECT_EQ(PnDbStructure::open(structure, OxDbObjectId::kNull, OxDb::kForRead), Oxad::eNullObjectId);
  EXPECT_EQ(structure, nullptr);
  // The pipe is not opened: held open for write elsewhere it stays that way, untouched.
  PnOpenedObject<PnDbPipe> held(pipeId, OxDb::kForWrite);
  ASSERT_TRUE(held);
  // The status names the class and not an object already in use, though the pipe is held for
  // write: the class is judged before the open.
  EXPECT_EQ(PnDbStructure::open(structure, pipeId, OxDb::kForWrite), Oxad::eWrongObjectType);
  EXPECT_EQ(structure, nullptr);
  EXPECT_FALSE(held->isModified());
  // A proxy may stand for a structure: opened, found to be none and closed again.
  EXPECT_EQ(PnDbStructure::open(structure, proxy, OxDb::kForWrite), Oxad::eWrongObjectType);
  EXPECT_EQ(structure, nullptr);
  EXPECT_TRUE(isClosed(proxy));

  ASSERT_EQ(PnDbStructure::open(structure, structureId, OxDb::kForRead), Oxad::eOk);
  ASSERT_NE(structure, nullptr);
  EXPECT_EQ(structure->getRimElevation(), 12.0);
  // The open hands out a bare pointer, so the caller must close it; PnOpenedObject does that on
  // leaving its scope.
  structure->close();
}

TEST_F(DbStructureTest, CastingAPipeOrNullGivesNull) {
  PnDbPipe pipe;
  PnDbStructure structure;
  EXPECT_EQ(PnDbStructure::cast(&pipe), nullptr);
  // Null is accepted as input and gives null back, so a caller may cast before checking.
  EXPECT_EQ(PnDbStructure::cast(static_cast<const OxRxObject*>(nullptr)), nullptr);
  EXPECT_EQ(PnDbStructure::cast(&structure), &structure);
}

TEST_F(DbStructureTest, ANewStructureHasTheDefaultsOfEveryMember) {
  PnDbStructure structure;
  const PnImpStructure& made = *imp(structure);
  EXPECT_TRUE(made.labelQueue().empty());
  EXPECT_TRUE(made.connectionPointMap().empty());
  EXPECT_EQ(made.getOutlineCaptureMode(), PnImpStructure::kNormalDrawing);
  EXPECT_TRUE(made.getAutomaticRimSurfaceAdjustment());
  EXPECT_EQ(made.getControlSumpBy(), 0u);
  EXPECT_EQ(made.getBoundingShape(), 0u);
  EXPECT_EQ(made.getSurfaceAdjustmentValue(), 0.0);
  EXPECT_EQ(made.getSumpDepth(), 0.0);
  EXPECT_EQ(made.getStoredSumpElevation(), 0.0);
  EXPECT_EQ(made.getHglJunction(), 0.0);
  EXPECT_EQ(made.getEglJunction(), 0.0);
  EXPECT_EQ(made.getKnownCapacity(), 0.0);
  EXPECT_TRUE(made.getRuleSetId().isNull());
  EXPECT_EQ(made.firstOutline(), nullptr);
  EXPECT_EQ(made.secondOutline(), nullptr);
  ASSERT_NE(made.inletAttributes(), nullptr);
  // The attributes point back to the implementation object that holds them, not to the public
  // structure.
  EXPECT_EQ(made.inletAttributes()->owner(), &made);
  EXPECT_FALSE(structure.isMoved());
}

TEST_F(DbStructureTest, MovingTheStructureMarksItMovedAndTakesItsOutlinesAlong) {
  PnDbStructure structure;
  PnImpStructure& made = *imp(structure);
  // The outline is a square around the origin, in plan coordinates rather than relative to the
  // location, so a move has to shift its points.
  made.setOutlines(std::make_unique<EvPlanOutline>(std::vector{EvPlanRing::rectangle({-1, -1}, {1, 1})}), nullptr);
  ASSERT_EQ(structure.setLocation({0, 0, 5}), Oxad::eOk);
  EXPECT_TRUE(structure.isMoved());
  // The flag stays set until it is cleared, so without this line the next check could not tell a
  // new move from the earlier one.
  structure.setMoved(false);
  ASSERT_EQ(structure.setLocation({0, 0, 5}), Oxad::eOk);
  EXPECT_FALSE(structure.isMoved()) << "the same location is no move";
  ASSERT_EQ(structure.setLocation({10, 20, 5}), Oxad::eOk);
  EXPECT_TRUE(structure.isMoved());
  // The last move shifts the plan by (10, 20), so the corner (-1, -1) arrives at (9, 19). The
  // earlier move changed no plan coordinate.
  EXPECT_EQ(made.firstOutline()->rings()[0].vertices()[0].point, OxGePoint2d(9, 19));
}

TEST_F(DbStructureTest, AStructureOfTheNullPartTypeIsANullStructure) {
  const OxDbObjectId nullDefinition = addDefinitionOf(L"Null", L"Structure_Domain", L"Struct_Null", {});
  const OxDbObjectId nullId = addStructure({0, 0, 0}, 0.0, 1.0, 0.0, nullDefinition);
  // The two structures differ in location and part definition but have the same sizes, so their
  // sizes cannot explain the different answers.
  const OxDbObjectId generalId = addStructure({5, 0, 0}, 0.0, 1.0, 0.0, structureDefinition());
  PnOpenedObject<PnDbStructure> nullStructure(nullId, OxDb::kForRead);
  PnOpenedObject<PnDbStructure> general(generalId, OxDb::kForRead);
  EXPECT_TRUE(nullStructure->isNullStructure());
  EXPECT_FALSE(general->isNullStructure());
  // Pipes ask through their slot.
  ASSERT_NE(pnPipeSlots().isNullStructure, nullptr);
  EXPECT_TRUE(pnPipeSlots().isNullStructure(nullId));
  EXPECT_FALSE(pnPipeSlots().isNullStructure(generalId));
}
