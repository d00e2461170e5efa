// New row-identifier texts of family tables: their form, and an empty text when none can be made.
#include <gtest/gtest.h>

#include <cwctype>

#include "catalog/PnDataRawTable.h"
#include "win/WinGuid.h"

namespace {

TEST(RowIdentifierText, IsUpperCaseHexInGroupsWithoutBraces) {
  const EvRmCString text = PnDataRawTable::newIdentifierText();
  ASSERT_EQ(text.size(), 36u);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      EXPECT_EQ(text[i], L'-') << i;
    } else {
      EXPECT_TRUE(std::iswxdigit(static_cast<std::wint_t>(text[i])) && !std::iswlower(static_cast<std::wint_t>(text[i])))
          << i;
    }
  }
  EXPECT_NE(PnDataRawTable::newIdentifierText(), text);
}

TEST(RowIdentifierText, IsEmptyWhenNoGuidCanBeMade) {
  const WinGuidGenerator previous = winSetGuidGenerator([](WinGuid&) { return false; });
  EXPECT_EQ(PnDataRawTable::newIdentifierText(), L"");
  winSetGuidGenerator(previous);
}

}  // namespace
