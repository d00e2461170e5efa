// Property maps of new pipes and structures: creation by class, defaults from the catalog's default size, applicability, alternative groups and display texts.
#include <gtest/gtest.h>

#include <memory>

#include "PnPartMgrTestSupport.h"
#include "frame/PnResourceModule.h"
#include "network/PnDbNetwork.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnNetworkPropMapBase.h"
#include "pipe/PnDbPipe.h"
#include "structure/PnDbStructure.h"

namespace {

// Fixture for tests that need the sample catalog, since a new map takes its default values from
// there. It makes maps through the same factory for both kinds of part and builds entries to put
// into them.
class NetworkPropMap : public pmtest::PartMgrCatalog {
protected:
  // The factory returns a plain pointer, and the unique_ptr takes ownership of it. A null result
  // passes through, so tests check for it before use.
  static std::unique_ptr<PnNetworkPropMapBase> pipeMap() {
    return std::unique_ptr<PnNetworkPropMapBase>(PnNetworkPropMapBase::create(PnDbPipe::desc()));
  }
  static std::unique_ptr<PnNetworkPropMapBase> structureMap() {
    return std::unique_ptr<PnNetworkPropMapBase>(PnNetworkPropMapBase::create(PnDbStructure::desc()));
  }
  // Entries carry the source "column 3" unless told otherwise, which lets a test recognise its own
  // entry in the map.
  static PropertyMapEntry entry(const wchar_t* name, const wchar_t* value, const wchar_t* source = L"column 3") {
    PropertyMapEntry made;
    made.name = name;
    made.value = value;
    made.source = source;
    return made;
  }
  // The names keep the map's order, so comparing two lists shows an added, a removed and a moved
  // entry alike.
  static std::vector<std::wstring> names(const PnPropMapBase& map) {
    std::vector<std::wstring> list;
    for (const PropertyMapEntry& e : map.getEntries()) list.push_back(e.name);
    return list;
  }
};

TEST_F(NetworkPropMap, MapsAreMadeForPipesAndStructuresOnly) {
  const std::unique_ptr<PnNetworkPropMapBase> pipes = pipeMap();
  ASSERT_NE(pipes, nullptr);
  EXPECT_EQ(pipes->getRuntimeClass(), PnDbPipe::desc());
  EXPECT_NE(pipes->findEntry(L"SweptShape"), nullptr);
  const std::unique_ptr<PnNetworkPropMapBase> structures = structureMap();
  ASSERT_NE(structures, nullptr);
  EXPECT_NE(structures->findEntry(L"StructBoundingShape"), nullptr);
  // A class without a property map gives a null pointer, and so does a null class.
  EXPECT_EQ(PnNetworkPropMapBase::create(PnDbNetwork::desc()), nullptr);
  EXPECT_EQ(PnNetworkPropMapBase::create(nullptr), nullptr);
}

TEST_F(NetworkPropMap, ACircularDefaultGivesADiameterAndTheOtherShapesApplyWhenOffered) {
  const std::unique_ptr<PnNetworkPropMapBase> map = pipeMap();
  const PropertyMapEntry* swept = map->findEntry(L"SweptShape");
  ASSERT_NE(swept, nullptr);
  EXPECT_EQ(swept->value, L"SweptShape_Circular");
  const PropertyMapEntry* diameter = map->findEntry(L"PipeInnerDiameter");
  ASSERT_NE(diameter, nullptr);
  EXPECT_GT(std::stod(diameter->value), 0.0);
  EXPECT_EQ(diameter->valueType, 25) << "a metric drawing's length";
  EXPECT_EQ(diameter->propertyType, 25);
  for (const wchar_t* name : {L"PipeInnerWidth", L"PipeInnerHeight"}) {
    SCOPED_TRACE(std::wstring(name));
    const PropertyMapEntry* other = map->findEntry(name);
    ASSERT_NE(other, nullptr);
    // The width and height entries are present but have no value and value type 0, because the
    // default size is circular. Their presence alone does not make them applicable.
    EXPECT_TRUE(other->value.empty());
    EXPECT_EQ(other->valueType, 0);
  }
  EXPECT_TRUE(map->isPropertyApplicable(L"PipeInnerDiameter"));
  EXPECT_FALSE(map->isPropertyApplicable(L"PipeInnerWidth")) << "the shape offers no other choice yet";
  // The map gives out const entries, so a change is made on a copy and handed back with
  // setProperty.
  PropertyMapEntry offered = *swept;
  offered.choices[L"SweptShape_Rectangular"] = L"box culverts";
  map->setProperty(offered);
  EXPECT_TRUE(map->isPropertyApplicable(L"PipeInnerWidth"));
  EXPECT_TRUE(map->isPropertyApplicable(L"PipeInnerHeight"));
  // The mask joins the shape in the value with the shapes offered as choices. Circular and
  // rectangular together give 1 + 2 = 3; egg-shaped (4) and elliptical (8) are not offered.
  EXPECT_EQ(map->getShapeMask(), 3u);
  EXPECT_TRUE(map->isPropertyApplicable(L"SweptShape"));
  EXPECT_FALSE(map->isPropertyApplicable(L"WallThickness"));

  const std::unique_ptr<PnNetworkPropMapBase> structures = structureMap();
  EXPECT_EQ(structures->findEntry(L"StructBoundingShape")->value, L"BoundingShape_Cylinder");
  EXPECT_FALSE(structures->findEntry(L"StructInnerDiameter")->value.empty());
  EXPECT_TRUE(structures->findEntry(L"StructInnerWidth")->value.empty());
  EXPECT_TRUE(structures->isPropertyApplicable(L"StructInnerDiameter"));
  // The cylinder has a diameter and no other shape is offered, so the length does not apply. It is
  // the same rule as for pipes.
  EXPECT_FALSE(structures->isPropertyApplicable(L"StructInnerLength"));
}

TEST_F(NetworkPropMap, AMemberOfAnAlternativeGroupReplacesTheGroupsPresentEntry) {
  const struct {
    const char* what;
    const wchar_t* given;
    const wchar_t* replaced;
  } cases[] = {
      {"a crown for the end invert", L"EndCrownElevation", L"EndInvertElevation"},
      {"a pipe elevation for the start invert", L"PipeStartElevation", L"StartInvertElevation"},
      {"a family id for the family name", L"Catalog_PartID", L"Catalog_PartName"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new map for every case, because the replacement changes the map and would affect the next
    // one.
    const std::unique_ptr<PnNetworkPropMapBase> map = pipeMap();
    const std::size_t count = map->getEntries().size();
    PropertyMapEntry given = entry(c.given, L"12.5");
    // A choice that the caller brings along. It shows that the map clears the choices of a family
    // id itself and does not just store what it is given.
    given.choices[L"stale"] = L"";
    map->setProperty(given);
    EXPECT_EQ(map->findEntry(c.replaced), nullptr);
    const PropertyMapEntry* now = map->findEntry(c.given);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->source, L"column 3");
    EXPECT_EQ(now->value, L"12.5");
    // One entry went and one came, so the size is unchanged. A group has one member in the map at
    // a time.
    EXPECT_EQ(map->getEntries().size(), count);
    if (std::wstring(c.given) == L"Catalog_PartID") {
      EXPECT_TRUE(now->choices.empty()) << "a family id offers no choices";
    }
  }
  // Names outside every group, and groups of the other kind of map, change nothing.
  const std::unique_ptr<PnNetworkPropMapBase> structures = structureMap();
  // The order is compared too, so this would also notice an ignored name that had still shifted an
  // entry.
  const std::vector<std::wstring> before = names(*structures);
  structures->setProperty(entry(L"EndCrownElevation", L"3"));
  structures->setProperty(entry(L"NoSuchProperty", L"3"));
  EXPECT_EQ(names(*structures), before);
}

TEST_F(NetworkPropMap, FamilyNamesOfferTheCatalogsFamiliesAndAFamilyIdShowsItsName) {
  const std::unique_ptr<PnNetworkPropMapBase> map = pipeMap();
  const PropertyMapEntry* family = map->findEntry(L"Catalog_PartName");
  ASSERT_NE(family, nullptr);
  // The choices are keyed by family id, although the property is the family's name.
  // getValueDisplayText turns such an id into the name to show.
  EXPECT_EQ(family->choices.count(pmtest::kCircularPipeFamily), 1u);
  EXPECT_TRUE(map->hasValueChoices(L"Catalog_PartName"));
  EXPECT_FALSE(map->hasValueChoices(L"WallThickness"));
  std::wstring text;
  // The text is found from the value alone, without naming the property: the same call handles
  // family ids, shape names, numbers and part types. A value it does not know comes back as it was
  // given.
  map->getValueDisplayText(text, pmtest::kCircularPipeFamily);
  EXPECT_EQ(text, L"Concrete Circular Pipe");
  map->getValueDisplayText(text, L"SweptShape_Circular");
  EXPECT_EQ(text, std::wstring(PnNetworkPartEnumMapMgr::getSweptShapeDisplayName(PnSweptShape::eCircular)));
  map->getValueDisplayText(text, L"00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(text, L"00000000-0000-0000-0000-000000000000") << "no family of that id";
  const std::unique_ptr<PnNetworkPropMapBase> structures = structureMap();
  structures->getValueDisplayText(text, pmtest::kCylinderFamily);
  EXPECT_EQ(text, L"Concentric Cylindrical Structure");
  // The value "2" leads to resource 2516. The helper test at the end has "5" with 2519, so both
  // texts are found at 2514 plus the value.
  structures->getValueDisplayText(text, L"2");
  EXPECT_EQ(text, std::wstring(loadModuleString(2516)));
  structures->getValueDisplayText(text, L"Struct_Junction");
  EXPECT_EQ(text, std::wstring(PnNetworkPartEnumMapMgr::getPartTypeDisplayName(PnPartTypeId::eStructJunction)));
  // Properties: a context's display name, an attribute name's, else the name itself.
  map->getPropertyDisplayName(text, L"PipeInnerDiameter");
  EXPECT_EQ(text, std::wstring(PnNetworkPartEnumMapMgr::getContextDisplayName(PnContextId::ePipeInnerDiameter)));
  // A name that is not known is shown as it stands, so the caller has something to display.
  map->getPropertyDisplayName(text, L"NoSuchProperty");
  EXPECT_EQ(text, L"NoSuchProperty");
}

TEST_F(NetworkPropMap, LoadingTakesTheSourcesEntriesOfTheMapsClass) {
  PnPropMapSource source;
  // The source holds entries for both classes, and the names used as keys decide which map takes
  // them.
  source.setEntries(L"PnDbPipe", {entry(L"WallThickness", L"0.05", L"wall"), entry(L"EndCrownElevation", L"99")});
  source.setEntries(L"PnDbStructure", {entry(L"StructHeight", L"2")});
  const std::unique_ptr<PnNetworkPropMapBase> map = pipeMap();
  map->loadProperties(source, 0);
  EXPECT_EQ(map->findEntry(L"WallThickness")->source, L"wall");
  EXPECT_EQ(map->findEntry(L"WallThickness")->value, L"0.05");
  // A new pipe map starts with the end invert, not the crown. Finding the crown shows that loading
  // replaces group members as setProperty does.
  ASSERT_NE(map->findEntry(L"EndCrownElevation"), nullptr);
  // The structure's entry stays out, though it was in the same source.
  EXPECT_EQ(map->findEntry(L"StructHeight"), nullptr);
}

// These helpers are static and need no map or catalog, so this is a plain test without the
// fixture.
TEST(NetworkPropMapHelpers, ShapeFlagsAndBenchTexts) {
  // Each shape has a bit of its own, so flags can be joined into a mask. A name that is not
  // recognised gives 0 and adds nothing to it.
  EXPECT_EQ(PnNetworkPropMapBase::sweptShapeFlag(L"SweptShape_EggShaped"), 4u);
  EXPECT_EQ(PnNetworkPropMapBase::sweptShapeFlag(L"SweptShape_Elliptical"), 8u);
  EXPECT_EQ(PnNetworkPropMapBase::sweptShapeFlag(L"sweptshape_circular"), 0u) << "names compare with case";
  EXPECT_EQ(PnNetworkPropMapBase::boundingShapeFlag(L"BoundingShape_Box"), 2u);
  EXPECT_EQ(PnNetworkPropMapBase::boundingShapeFlag(L"BoundingShape_Sphere"), 0u);
  std::wstring text;
  PnNetworkPropMapBase::benchTypeDisplayText(text, L"5");
  EXPECT_EQ(text, std::wstring(loadModuleString(2519)));
  PnNetworkPropMapBase::benchTypeDisplayText(text, L"6");
  // The string still held the text for "5". An unknown value empties it, so a caller that reuses a
  // string does not show the previous text.
  EXPECT_TRUE(text.empty());
}

}  // namespace
