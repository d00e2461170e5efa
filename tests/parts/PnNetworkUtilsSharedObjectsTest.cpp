// PnNetworkUtilsSharedObjectsTest.cpp — the null subentity path and the default colour the utilities share.
#include <gtest/gtest.h>

#include "ox/OxCmColor.h"
#include "ox/OxDbFullSubentPath.h"
#include "parts/PnNetworkUtils.h"

// Checks two shared constants that are handed out by reference: repeated calls must give the same
// object with the same value. The path's id list is not empty but holds one null id.
TEST(PnNetworkUtilsSharedObjects, TheNullSubentPathHoldsOnlyTheNullIdAndAnEmptySubentity) {
  const OxDbFullSubentPath& path = PnNetworkUtils::nullSubentPath();
  ASSERT_EQ(path.objectIds().size(), 1u);
  EXPECT_TRUE(path.objectIds().front().isNull());
  EXPECT_TRUE(path.subentId().isNull());
  EXPECT_EQ(path.subentId().type(), OxDb::kNullSubentType);
  EXPECT_EQ(path.subentId().index(), 0);
  EXPECT_EQ(&PnNetworkUtils::nullSubentPath(), &path);  // one object, made once
  EXPECT_EQ(path, OxDbFullSubentPath(OxDbObjectId::kNull, OxDbSubentId()));
  // The ids are equal here, so the edge subentity alone must make the paths differ.
  EXPECT_FALSE(path == OxDbFullSubentPath(OxDbObjectId::kNull, OxDbSubentId(OxDb::kEdgeSubentType, 1)));
}

TEST(PnNetworkUtilsSharedObjects, TheDefaultColourIsByLayer) {
  const OxCmColor& color = PnNetworkUtils::defaultColor();
  EXPECT_TRUE(color.isByLayer());
  EXPECT_FALSE(color.isByBlock());
  EXPECT_EQ(color.colorIndex(), OxCmColor::kByLayer);
  EXPECT_EQ(color, OxCmColor());
  // Compares addresses, because equal values would also pass for two separate objects.
  EXPECT_EQ(&PnNetworkUtils::defaultColor(), &color);
}
