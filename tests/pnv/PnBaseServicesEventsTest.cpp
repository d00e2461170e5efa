// The base services' object events and the base module's transform check.
#include <gtest/gtest.h>

#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "ox/OxEditor.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxDbLine.h"
#include "pnv/PnBaseServices.h"
#include "pnv/PnvReferenceLock.h"
#include "pnv/PnvTransformCheck.h"

// Checks which object events stay pending in the services and which transforms are left out for an
// object. Events are posted while an editor command runs, kept once per object and code in posting
// order, and cleared when that command ends or when the drawing holding the object is destroyed.
// The transform test puts the same matrix to one line before and after its reference is locked.
TEST(PnBaseServicesEvents, AnEventIsPendingOncePerObjectAndCodeUntilTheCommandEnds) {
  PnBaseServices services;
  OxDbDatabase db;
  OxDbObjectId a;
  OxDbObjectId b;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, new OxDbLine, a), Oxad::eOk);
  ASSERT_EQ(oxdbAppendToModelSpace(&db, new OxDbLine, b), Oxad::eOk);
  oxedEditor()->commandWillStart(L"MOVE");
  services.postObjectEvent(a, 105);
  services.postObjectEvent(a, 105);
  services.postObjectEvent(a, 0);
  services.postObjectEvent(b, 105);
  // The null id is neither counted nor kept: five posts give a count of 4, and the repeated (a,
  // 105) leaves 3 pending.
  services.postObjectEvent(OxDbObjectId::kNull, 105);
  EXPECT_EQ(services.objectEventPostCount(), 4u);
  EXPECT_EQ(services.pendingObjectEvents(),
            (std::vector<std::pair<OxDbObjectId, int>>{{a, 105}, {a, 0}, {b, 105}}));
  EXPECT_TRUE(services.isObjectEventPending(a, 0));
  EXPECT_FALSE(services.isObjectEventPending(b, 0));
  oxedEditor()->commandEnded(L"MOVE");
  EXPECT_TRUE(services.pendingObjectEvents().empty());
}

TEST(PnBaseServicesEvents, TheEventsOfADrawingGoWithIt) {
  PnBaseServices services;
  {
    OxDbDatabase db;
    OxDbObjectId id;
    ASSERT_EQ(oxdbAppendToModelSpace(&db, new OxDbLine, id), Oxad::eOk);
    services.postObjectEvent(id, 0);
    EXPECT_EQ(services.pendingObjectEvents().size(), 1u);
  }
  EXPECT_TRUE(services.pendingObjectEvents().empty());
}

TEST(PnvTransformCheck, TheIdentityAndLockedReferenceCopiesAreLeftAlone) {
  OxDbDatabase db;
  OxDbObjectId id;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, new OxDbLine, id), Oxad::eOk);
  OxDbObject* line = nullptr;
  ASSERT_EQ(oxdbOpenObject(line, id, OxDb::kForRead), Oxad::eOk);
  EXPECT_TRUE(PnvTransformCheck::skipsTransform(line, OxGeMatrix3d()));
  // The identity would be skipped with or without a lock, so only a real move can show the lock
  // taking effect.
  EXPECT_FALSE(PnvTransformCheck::skipsTransform(line, OxGeMatrix3d::translation({1, 0, 0})));
  ASSERT_TRUE(PnvReferenceLock::setLocked(id, true));
  EXPECT_TRUE(PnvTransformCheck::skipsTransform(line, OxGeMatrix3d::translation({1, 0, 0})));
  line->close();
}
