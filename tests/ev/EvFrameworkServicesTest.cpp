// The framework's read scope, class numbers, change notification, described changes and placement of geometric objects.
#include <gtest/gtest.h>

#include "ev/EvClassNumbers.h"
#include "ev/EvClassReadScope.h"
#include "ev/EvWriteUpgrade.h"
#include "ev/PnDbEntity.h"
#include "ev/PnDbGeo.h"
#include "ev/PnDbObject.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUndoFiler.h"
#include "ox/OxDbUtil.h"
#include "ox/OxRxClass.h"

namespace {

// Checks the framework's helpers around filing and object access: naming the classes being read in
// a filer's error, numbering classes, counting changes, describing changes, and raising an opening
// to write for a while. The access tests put an entity into a drawing, which leaves it closed,
// then open it for read or write and compare what each call allows. Several results appear only
// when a scope object is destroyed, so the inner blocks decide when a check may run.
TEST(EvClassReadScope, AnErrorInsideTheScopeNamesTheClassesFromTheOutsideIn) {
  OxDbUndoFiler filer;
  {
    const EvClassReadScope outer(&filer, L"PnDbPipe");
    const EvClassReadScope inner(&filer, L"PnImpNetworkPart");
    std::int32_t value = 0;
    EXPECT_NE(filer.readInt32(&value), Oxad::eOk);  // nothing was written
  }
  EXPECT_EQ(filer.filerStatus(), Oxad::eEndOfFile);
  // rfind with position 0 matches only at the very start, so this is a prefix test and the rest of
  // the message is free. It runs after both scopes have ended.
  EXPECT_EQ(filer.errorMessage().rfind(L"PnDbPipe: PnImpNetworkPart", 0), 0u) << filer.errorMessage();
}

TEST(EvClassReadScope, AnErrorFromBeforeTheScopeAndAGoodReadAreLeftAsTheyAre) {
  OxDbUndoFiler failed;
  failed.setError(Oxad::eFilerError, L"earlier");
  { const EvClassReadScope scope(&failed, L"PnImpNetworkPart"); }
  // The error was set before the scope was opened, so the class name must not be put in front of
  // it.
  EXPECT_EQ(failed.errorMessage(), L"earlier");

  OxDbUndoFiler good;
  good.writeInt32(5);
  good.reset();
  {
    const EvClassReadScope scope(&good, L"PnImpNetworkPart");
    std::int32_t value = 0;
    EXPECT_EQ(good.readInt32(&value), Oxad::eOk);
  }
  EXPECT_EQ(good.filerStatus(), Oxad::eOk);
  EXPECT_TRUE(good.errorMessage().empty());
  // A scope over no filer must be harmless to make and destroy.
  const EvClassReadScope noFiler(nullptr, L"ignored");
}

TEST(EvClassNumbers, EachClassKeepsOneNumberAndNoClassHasNone) {
  const std::uint16_t entity = EvClassNumbers::numberOf(PnDbEntity::desc());
  const std::uint16_t geo = EvClassNumbers::numberOf(PnDbGeo::desc());
  EXPECT_NE(entity, 0);
  EXPECT_NE(geo, 0);
  EXPECT_NE(entity, geo);
  EXPECT_EQ(EvClassNumbers::numberOf(PnDbEntity::desc()), entity);
  // Zero is kept for no class, which is why the numbers above must not be zero.
  EXPECT_EQ(EvClassNumbers::numberOf(nullptr), 0);
}

TEST(EvChangeNotification, NeedsWriteAccessAndMarksTheObjectAndItsGraphics) {
  OxDbDatabase db;
  auto* entity = new PnDbGeo;
  OxDbObjectId id;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, entity, id), Oxad::eOk);
  // Taken after the entity was added, so the test does not depend on what adding it counted.
  const std::uint32_t before = entity->implementation()->changeCount();
  OxDbObject* opened = nullptr;
  ASSERT_EQ(oxdbOpenObject(opened, id, OxDb::kForRead), Oxad::eOk);
  EXPECT_EQ(entity->notifyChanged(), Oxad::eNotOpenForWrite);
  opened->close();
  ASSERT_EQ(oxdbOpenObject(opened, id, OxDb::kForWrite), Oxad::eOk);
  EXPECT_EQ(entity->notifyChanged(), Oxad::eOk);
  // One more, not two: the call refused under the read opening did not count.
  EXPECT_EQ(entity->implementation()->changeCount(), before + 1);
  EXPECT_TRUE(entity->isGraphicsModified());
  EXPECT_TRUE(entity->isModified());
  opened->close();

  // Objects that are not entities are marked too.
  PnDbObject object;
  EXPECT_EQ(object.notifyChanged(), Oxad::eOk);
  EXPECT_EQ(object.implementation()->changeCount(), 1u);
}

TEST(EvDescribedChange, IsKeptOnlyAfterTheWriteCheckPasses) {
  OxDbDatabase db;
  auto* entity = new PnDbEntity;
  OxDbObjectId id;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, entity, id), Oxad::eOk);
  const int old = 1;
  EXPECT_EQ(entity->assertWriteEnabledForChange(11, 2, &old), Oxad::eNotOpenForWrite);
  EXPECT_EQ(entity->describedChangeCount(), 0u);
  OxDbObject* opened = nullptr;
  ASSERT_EQ(oxdbOpenObject(opened, id, OxDb::kForWrite), Oxad::eOk);
  EXPECT_EQ(entity->assertWriteEnabledForChange(11, 2, &old), Oxad::eOk);
  // A null old value is allowed and is remembered as hadOldValue being false.
  EXPECT_EQ(entity->assertWriteEnabledForChange(10, 2, nullptr), Oxad::eOk);
  EXPECT_TRUE(entity->isModified());
  opened->close();
  // The refused call is not counted, and the description can still be read after the close.
  EXPECT_EQ(entity->describedChangeCount(), 2u);
  EXPECT_EQ(entity->lastDescribedChange().code, 10);
  EXPECT_EQ(entity->lastDescribedChange().kind, 2);
  EXPECT_FALSE(entity->lastDescribedChange().hadOldValue);
}

TEST(EvWriteUpgrade, OpensForWriteOnlyWhatIsNotWritableAndClosesItAgain) {
  OxDbDatabase db;
  auto* entity = new PnDbEntity;
  OxDbObjectId id;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, entity, id), Oxad::eOk);
  {
    // The entity is closed here, so the upgrade makes a write opening of its own and ends it with
    // the block.
    EvWriteUpgrade upgrade(*entity);
    EXPECT_EQ(upgrade.status(), Oxad::eOk);
    EXPECT_TRUE(entity->isWriteEnabled());
  }
  EXPECT_FALSE(entity->isWriteEnabled());
  OxDbObject* opened = nullptr;
  ASSERT_EQ(oxdbOpenObject(opened, id, OxDb::kForWrite), Oxad::eOk);
  {
    // The caller already has the entity open for write, so there is nothing to upgrade, and the
    // downgrade must not take that opening away.
    EvWriteUpgrade upgrade(*entity);
    EXPECT_EQ(upgrade.downgrade(), Oxad::eOk);
  }
  EXPECT_TRUE(entity->isWriteEnabled()) << "the caller's own opening stays";
  opened->close();
}

TEST(EvWriteUpgrade, AnObjectOpenForReadIsUpgradedAndReadableAgainAfterTheDowngrade) {
  OxDbDatabase db;
  auto* entity = new PnDbEntity;
  OxDbObjectId id;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, entity, id), Oxad::eOk);
  OxDbObject* opened = nullptr;
  ASSERT_EQ(oxdbOpenObject(opened, id, OxDb::kForRead), Oxad::eOk);
  {
    EvWriteUpgrade upgrade(*entity);
    ASSERT_EQ(upgrade.status(), Oxad::eOk);
    ASSERT_EQ(entity->assertWriteEnabled(), Oxad::eOk);
    ASSERT_EQ(upgrade.downgrade(), Oxad::eOk);
    // The downgrade ends the write opening at once, not at the reader's close.
    EXPECT_FALSE(entity->isWriteEnabled());
    // The reader's own opening outlives the downgrade.
    EXPECT_TRUE(entity->isReadEnabled());
  }
  EXPECT_FALSE(entity->isWriteEnabled());
  // Succeeds only if the end of the upgrade's scope did not close the reader's opening as well.
  ASSERT_EQ(opened->close(), Oxad::eOk);
  EXPECT_FALSE(entity->isReadEnabled());
  // Nothing is left open: a write opening of its own succeeds.
  ASSERT_EQ(oxdbOpenObject(opened, id, OxDb::kForWrite), Oxad::eOk);
  opened->close();
}

TEST(PnDbGeoPlacement, TheBaseHasNoPlacementOfItsOwn) {
  PnDbGeo geo;
  EXPECT_EQ(geo.getLocation(), OxGePoint3d::kOrigin);
  EXPECT_EQ(geo.getRotation(), 0.0);
  // The getters answer with the origin and no turn, but the setters refuse, so a caller must check
  // their status.
  EXPECT_EQ(geo.setLocation({1, 2, 3}), Oxad::eNotApplicable);
  EXPECT_EQ(geo.setRotation(1.0), Oxad::eNotApplicable);
}

}  // namespace
