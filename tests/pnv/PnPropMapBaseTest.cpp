// The base module's property map: entries replaced by name only, choices, and entries loaded for the map's class.
#include <gtest/gtest.h>

#include "ox/OxRxClass.h"
#include "pnv/PnPropMapBase.h"

namespace {

// A map of the runtime class itself, with two entries of its own.
class TwoEntryMap : public PnPropMapBase {
public:
  TwoEntryMap() : PnPropMapBase(OxRxClass::desc()) {
    entries().push_back({L"", L"Width", L"1.0", 25, 25, {}});
    entries().push_back({L"", L"Kind", L"A", 0, 0, {{L"A", L""}, {L"B", L""}}});
  }
};

PropertyMapEntry given(const wchar_t* name, const wchar_t* value) { return {L"source", name, value, 25, 31, {}}; }

TEST(PnPropMapBase, EntriesAreReplacedByTheirNameAndUnknownNamesChangeNothing) {
  TwoEntryMap map;
  map.setProperties({given(L"Width", L"2.5"), given(L"width", L"9"), given(L"Depth", L"3")});
  ASSERT_EQ(map.getEntries().size(), 2u);
  const PropertyMapEntry* width = map.findEntry(L"Width");
  EXPECT_EQ(width->value, L"2.5") << "names compare with case";
  EXPECT_EQ(width->source, L"source");
  EXPECT_EQ(width->propertyType, 31);
  EXPECT_EQ(map.findEntry(L"Depth"), nullptr);
  EXPECT_TRUE(map.hasValueChoices(L"Kind"));
  EXPECT_FALSE(map.hasValueChoices(L"Width"));
  std::wstring text;
  map.getValueDisplayText(text, L"B");
  EXPECT_EQ(text, L"B");
}

TEST(PnPropMapBase, LoadingTakesOnlyTheEntriesHeldForTheMapsClassName) {
  PnPropMapSource source;
  source.setEntries(OxRxClass::desc()->name(), {given(L"Kind", L"B")});
  source.setEntries(L"SomeOtherClass", {given(L"Width", L"7")});
  TwoEntryMap map;
  map.loadProperties(source, 0);
  EXPECT_EQ(map.findEntry(L"Kind")->value, L"B");
  EXPECT_EQ(map.findEntry(L"Width")->value, L"1.0");
  EXPECT_TRUE(source.entriesFor(L"Nothing").empty());
}

}  // namespace
