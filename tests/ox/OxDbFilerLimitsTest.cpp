// Counts read from a filer are checked against the data it has left.
#include <gtest/gtest.h>

#include <limits>

#include "ox/OxDbFilerLimits.h"
#include "ox/OxDbMemoryFiler.h"

TEST(OxDbFilerLimits, CountsBeyondTheDataLeftFailAsFilerErrors) {
  OxDbMemoryFiler filer;
  for (int i = 0; i < 3; ++i) filer.writeHardPointerId(OxDbObjectId::kNull);
  filer.reset();
  const std::size_t each = oxdbMinItemBytes(OxDbItem::kHardPointerId);
  EXPECT_EQ(each, 9u);
  EXPECT_TRUE(oxdbCheckCount(&filer, 3, each));
  EXPECT_TRUE(oxdbCheckCount(&filer, 0, each));
  EXPECT_EQ(filer.filerStatus(), Oxad::eOk);
  // A count whose product with the item size wraps around is still refused.
  EXPECT_FALSE(oxdbCheckCount(&filer, (std::numeric_limits<std::uint64_t>::max() / each) + 2, each));
  EXPECT_EQ(filer.filerStatus(), Oxad::eFilerError);
  // Once failed, every check fails.
  EXPECT_FALSE(oxdbCheckCount(&filer, 0, each));

  OxDbMemoryFiler four;
  for (int i = 0; i < 3; ++i) four.writeHardPointerId(OxDbObjectId::kNull);
  four.reset();
  EXPECT_FALSE(oxdbCheckCount(&four, 4, each));
  EXPECT_EQ(four.filerStatus(), Oxad::eFilerError);
}
