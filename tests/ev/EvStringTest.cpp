// Framework string operations and resource tables.
#include <gtest/gtest.h>

#include "ev/EvResMgr.h"
#include "ev/EvRmCString.h"

// Pins down string formatting, trimming, slicing, searching and UTF-8 conversion, and the lookup
// of resource texts by module name and number. The resource tests work on a registry that outlives
// the single call: a table registers its texts when constructed and takes them out when destroyed,
// so the scopes in the test decide what can be found at each step.
TEST(EvRmCString, FormatsDoublesWithSixDecimals) {
  EXPECT_EQ(EvRmCString::format(L"%lf", 2.5), L"2.500000");
  EXPECT_EQ(EvRmCString::format(L"%d-%ls", 7, L"x"), L"7-x");
}

TEST(EvRmCString, CaseAndTrimAndPieces) {
  EvRmCString s(L"  Pipe Catalog ");
  s.trim();
  EXPECT_EQ(s, L"Pipe Catalog");
  EXPECT_TRUE(s.equalsNoCase(L"PIPE catalog"));
  EXPECT_EQ(s.left(4), L"Pipe");
  EXPECT_EQ(s.right(7), L"Catalog");
  EXPECT_EQ(s.mid(5, 3), L"Cat");
  // A start past the end gives an empty string and no error.
  EXPECT_EQ(s.mid(50), L"");
  EXPECT_EQ(s.findText(L"Cat"), 5);
  EXPECT_EQ(s.reverseFind(L'a'), 8);
  EvRmCString r(L"a.b.c");
  // The new text contains the searched one. A count of 2 shows that the inserted dots are not
  // searched again.
  EXPECT_EQ(r.replaceAll(L".", L".."), 2);
  EXPECT_EQ(r, L"a..b..c");
}

TEST(EvRmCString, FindFromANegativeStartFindsNothing) {
  const EvRmCString s(L"Undefined Concrete");
  EXPECT_EQ(s.findText(L"Undefined", 0), 0);
  // "Undefined" fills 0 to 8 and the space is 9, so the match is at 10; a search from 11 has
  // passed it.
  EXPECT_EQ(s.findText(L"Concrete", 3), 10);
  EXPECT_EQ(s.findText(L"Concrete", 11), -1);
  for (const int start : {-1, -2, -100}) {
    EXPECT_EQ(s.findText(L"Undefined", start), -1) << start;
    EXPECT_EQ(s.findChar(L'U', start), -1) << start;
  }
  EXPECT_EQ(s.findText(nullptr, 0), -1);
}

TEST(EvRmCString, Utf8RoundTripKeepsNonAscii) {
  const EvRmCString s(L"Durchmesser \u00f8 \u6c34");
  EXPECT_EQ(EvRmCString::fromUtf8(s.toUtf8()), s);
}

TEST(EvResMgr, TablesLoadByModuleAndUnregisterWithTheirOwner) {
  {
    EvResStringTable table(L"TestModule", {{10, L"ten"}, {11, L"eleven"}});
    // Module names match without regard to case; an unknown number gives an empty text.
    EXPECT_EQ(EvResMgr::loadString(L"testmodule", 10), L"ten");
    EXPECT_EQ(EvResMgr::loadString(L"TestModule", 12), L"");
  }
  EXPECT_FALSE(EvResMgr::hasString(L"TestModule", 10));
  // The module found last goes with its table: a text asked for again is not the old one.
  EXPECT_EQ(EvResMgr::loadString(L"TestModule", 10), L"");
  EvResStringTable again(L"TestModule", {{10, L"zehn"}});
  EXPECT_EQ(EvResMgr::loadString(L"TestModule", 10), L"zehn");
  const EvResString more[] = {{12, L"twelve"}};
  EvResMgr::registerStrings(L"TestModule", more, 1);
  EXPECT_EQ(EvResMgr::loadString(L"TestModule", 12), L"twelve");
  EvResMgr::unregisterStrings(L"TestModule", more, 1);
  EXPECT_EQ(EvResMgr::loadString(L"TestModule", 12), L"");
}
