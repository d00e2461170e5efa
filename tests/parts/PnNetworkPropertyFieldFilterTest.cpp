// The property displays' filter of pipes or structures by part type and shape, and the parts that make it.
#include <gtest/gtest.h>

#include "catalog/PnPartConfigCache.h"
#include "frame/PnResourceModule.h"
#include "parts/PnNetworkPartAttributeIds.h"
#include "parts/PnNetworkPropertyFieldFilter.h"
#include "pnv/PnEnumItemList.h"
#include "parts/PnPartDataIds.h"
#include "pipe/PnDbPipe.h"
#include "structure/PnDbStructure.h"

namespace {

// Builds a text attribute that carries its own id, so the maps in these tests name the id twice:
// as the key and inside the value.
PnAttribute text(std::uint32_t id, const wchar_t* value) {
  PnAttribute attribute(id);
  attribute.setText(value);
  return attribute;
}

}  // namespace

// One set of four attributes goes to a pipe, a structure and a wire filter. The pipe takes both of
// its texts. The structure takes its type but keeps <ALL> as shape, because the value under its
// shape id had no text set. The wire takes nothing and reports 0 as its type attribute.
TEST(NetworkPropertyFieldFilter, EachDomainFillsOnlyItsOwnFilterAttributes) {
  using namespace PnNetworkPartAttribute;
  const std::map<std::uint32_t, PnAttribute> attributes{
      {kPipeTypeFilter, text(kPipeTypeFilter, L"Pipe")},
      {kPipeShapeFilter, text(kPipeShapeFilter, L"SweptShape_Circular")},
      {kStructureTypeFilter, text(kStructureTypeFilter, L"Struct_Junction")},
      // A value of another kind under a filter id changes nothing.
      {kStructureShapeFilter, PnAttribute(0x0205D121)},
  };
  struct Case {
    std::uint32_t domain;
    std::uint32_t typeAttribute;
    const wchar_t* type;
    const wchar_t* shape;
  };
  for (const Case& c : {Case{PnDomain::ePipe, kPipeTypeFilter, L"Pipe", L"SweptShape_Circular"},
                        Case{PnDomain::eStructure, kStructureTypeFilter, L"Struct_Junction", L"<ALL>"},
                        Case{PnDomain::eWire, 0, L"<ALL>", L"<ALL>"}}) {
    PnNetworkPropertyFieldFilter filter(c.domain);
    // Checked before fill, so that an <ALL> seen afterwards is known to be the kept start value.
    EXPECT_EQ(filter.typeFilter(), L"<ALL>");
    filter.fill(attributes);
    EXPECT_EQ(filter.typeFilterAttribute(), c.typeAttribute) << c.domain;
    EXPECT_EQ(filter.typeFilter(), c.type) << c.domain;
    EXPECT_EQ(filter.shapeFilter(), c.shape) << c.domain;
  }
}

// The type filter is given in lower case and must still accept Struct_General. Before the fill
// both filters stand at <ALL>, which accepts Struct_Null as well.
TEST(NetworkPropertyFieldFilter, AFilterLetsPassItsNamesWithoutCaseAndEverythingForAll) {
  PnNetworkPropertyFieldFilter filter(PnDomain::eStructure);
  EXPECT_TRUE(filter.accepts(L"Struct_Null", L"BoundingShape_Box"));
  filter.fill({{PnNetworkPartAttribute::kStructureTypeFilter,
                text(PnNetworkPartAttribute::kStructureTypeFilter, L"struct_general")}});
  EXPECT_TRUE(filter.accepts(L"Struct_General", L"BoundingShape_Box"));
  // The same box shape passed one line above, so the refusal comes from the type name alone.
  EXPECT_FALSE(filter.accepts(L"Struct_Null", L"BoundingShape_Box"));
}

// The part decides the filter's domain, and the attributes, when passed, are filled in during
// creation. The holder owns the result through its unique_ptr.
TEST(NetworkPropertyFieldFilter, PartsReplaceTheHoldersFilterByOneOfTheirDomain) {
  PnDbStructure structure;
  PnDbPipe pipe;
  std::unique_ptr<PnNetworkPropertyFieldFilter> holder;
  const std::map<std::uint32_t, PnAttribute> attributes{
      {PnNetworkPartAttribute::kPipeShapeFilter, text(PnNetworkPartAttribute::kPipeShapeFilter, L"SweptShape_Arched")}};
  EXPECT_TRUE(structure.createPropertyFilter(holder, 7));
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->domain(), PnDomain::eStructure);
  // Asked again, the holder keeps only the new filter (the first is deleted).
  EXPECT_TRUE(pipe.createPropertyFilter(holder, 0, &attributes));
  EXPECT_EQ(holder->domain(), PnDomain::ePipe);
  EXPECT_EQ(holder->shapeFilter(), L"SweptShape_Arched");
}

namespace {

// The structure shapes the catalog configuration lists, replaced for one test and put back.
class ConfiguredStructureShapes {
public:
  // The list is the shared one that getShapeList hands out, so it is copied before it is emptied.
  // The copy may read m_list in the initializer list because m_list is declared before m_saved and
  // is bound first.
  explicit ConfiguredStructureShapes(std::initializer_list<PnEnumItem> shapes)
      : m_list(*PnPartConfigCache::getShapeList(PnDomain::eStructure)), m_saved(m_list) {
    m_list.removeAll();
    for (const PnEnumItem& shape : shapes) m_list.append(shape);
  }
  // Runs at the end of the test's block, also when a failed ASSERT leaves the test early, so the
  // changed shapes don't reach later tests.
  ~ConfiguredStructureShapes() { m_list = m_saved; }

private:
  PnEnumItemList& m_list;
  PnEnumItemList m_saved;
};

using Choices = std::vector<PnNetworkPropertyFieldFilter::Choice>;

}  // namespace

// The numeric ids are spelled out, so a change of a constant's value or of the listing order fails
// here. Domain 3 adds nothing to the list.
TEST(NetworkPropertyFieldFilter, APipeFilterListsItsTypeThenItsShapeAttributeAndAnotherKindNone) {
  std::vector<std::uint32_t> ids;
  PnNetworkPropertyFieldFilter(PnDomain::ePipe).listAttributeIds(ids);
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{0x0405D122, 0x0405D123}));
  ids.clear();
  PnNetworkPropertyFieldFilter(3).listAttributeIds(ids);
  EXPECT_TRUE(ids.empty());
  PnNetworkPropertyFieldFilter filter(PnDomain::ePipe);
  EXPECT_EQ(filter.typeFilter(), L"<ALL>");
  EXPECT_EQ(filter.shapeFilter(), L"<ALL>");
  filter.fill({{0x0405D122, text(0x0405D122, L"Pipe")}});
  // applyDefaults starts from <ALL> and doesn't keep what fill set: with an empty map the type
  // goes from Pipe back to <ALL>.
  filter.applyDefaults({});
  EXPECT_EQ(filter.typeFilter(), L"<ALL>");
  filter.applyDefaults({{0x0405D123, text(0x0405D123, L"SweptShape_Egg")}});
  EXPECT_EQ(filter.shapeFilter(), L"SweptShape_Egg");
}

TEST(NetworkPropertyFieldFilter, ShapeChoicesAreTheConfiguredShapesThenTheEmptyChoiceAndAll) {
  // These two choices end the list whatever the configuration holds; their display texts come from
  // the module's string resources.
  const Choices tail = {{L"", loadModuleString(2082)}, {L"<ALL>", loadModuleString(2072)}};
  PnNetworkPropertyFieldFilter filter(PnDomain::eStructure);
  {
    const ConfiguredStructureShapes shapes({{1, L"Cylinder", L"BoundingShape_Cylinder"},
                                            {3, L"Box", L"BoundingShape_Box"}});
    Choices choices;
    ASSERT_TRUE(filter.getChoices(PnNetworkPartAttribute::kStructureShapeFilter, choices));
    // A choice pairs the stored value with the shown text, in the reverse order of the enum item:
    // {1, Cylinder, BoundingShape_Cylinder} becomes {BoundingShape_Cylinder, Cylinder}.
    Choices expected = {{L"BoundingShape_Cylinder", L"Cylinder"}, {L"BoundingShape_Box", L"Box"}};
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(choices, expected);
  }
  {
    const ConfiguredStructureShapes none({});
    Choices choices;
    ASSERT_TRUE(filter.getChoices(PnNetworkPartAttribute::kStructureShapeFilter, choices));
    EXPECT_EQ(choices, tail);
  }
  Choices choices;
  // A structure filter refuses the pipe's shape attribute. Domain 3 is asked for 0, the id the
  // wire filter reports as its type attribute, and must not take it for a match. Neither call adds
  // a choice.
  EXPECT_FALSE(filter.getChoices(PnNetworkPartAttribute::kPipeShapeFilter, choices));
  EXPECT_FALSE(PnNetworkPropertyFieldFilter(3).getChoices(0, choices));
  EXPECT_TRUE(choices.empty());
}
