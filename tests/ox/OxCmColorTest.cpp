// OxCmColorTest.cpp — colours by layer, by block and by index.
#include <gtest/gtest.h>

#include "ox/OxCmColor.h"

// Checks that a fresh colour is by layer, that the indexes -1 and 257 are refused with index 2
// left standing, and that kByBlock then turns the same colour into by-block.
TEST(OxCmColor, AnIndexOutsideTheTableIsRefusedAndLeavesTheColour) {
  OxCmColor color;
  ASSERT_TRUE(color.isByLayer());
  EXPECT_TRUE(color.setColorIndex(2));
  EXPECT_EQ(color.colorIndex(), 2);
  EXPECT_FALSE(color.isByLayer());
  for (const std::int16_t bad : {std::int16_t(-1), std::int16_t(257)}) {
    EXPECT_FALSE(color.setColorIndex(bad)) << bad;
    EXPECT_EQ(color.colorIndex(), 2) << bad;
  }
  EXPECT_TRUE(color.setColorIndex(OxCmColor::kByBlock));
  EXPECT_TRUE(color.isByBlock());
}
