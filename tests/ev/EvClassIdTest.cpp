// The framework's class ids from text and its write check for attribute changes.
#include <gtest/gtest.h>

#include "ev/EvAttributeWrite.h"
#include "ev/EvClassId.h"
#include "ev/PnDbEntity.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"

// Checks that class id text is either parsed or refused, and that attribute writes on an entity
// pass a check first. The entity is added to a drawing and opened for read, then the same opening
// is upgraded, so one object shows both the refusal and the success.
TEST(EvClassId, GuidTextGivesTheIdAndAnythingElseIsRefused) {
  WinGuid id;
  ASSERT_EQ(evClassIdFromText(L"{3F2A7C61-9B4E-4D15-A8C2-6E1F0B9D5A37}", id), Oxad::eOk);
  EXPECT_EQ(id.Data1, 0x3F2A7C61u);
  WinGuid untouched = id;
  EXPECT_EQ(evClassIdFromText(L"not a class id", untouched), Oxad::eInvalidInput);
  // A refused text must leave the caller's id as it was.
  EXPECT_EQ(untouched, id);
  EXPECT_EQ(evClassIdFromText(L"", untouched), Oxad::eInvalidInput);
}

TEST(EvAttributeWrite, TheWriteCheckNeedsAWriteOpeningAndDescribesTheChangeToEntities) {
  OxDbDatabase db;
  OxDbObjectId id;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, new PnDbEntity, id), Oxad::eOk);
  PnDbEntity* entity = nullptr;
  ASSERT_EQ(oxdbOpenObject(entity, id, OxDb::kForRead), Oxad::eOk);
  EXPECT_EQ(evAssertAttributeWriteEnabled(*entity, kEvAllAttributes), Oxad::eNotOpenForWrite);
  EXPECT_EQ(entity->describedChangeCount(), 0u);
  ASSERT_EQ(entity->upgradeOpen(), Oxad::eOk);
  ASSERT_EQ(evAssertAttributeWriteEnabled(*entity, kEvAllAttributes), Oxad::eOk);
  EXPECT_TRUE(entity->isModified());
  // The count is 1, not 2: the check refused under the read opening described nothing.
  EXPECT_EQ(entity->describedChangeCount(), 1u);
  EXPECT_EQ(entity->lastDescribedChange().code, static_cast<int>(kEvAllAttributes));
  entity->close();
}
