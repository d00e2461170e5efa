// Described pipes and structures matched to parts-list sizes: queries, field comparison, the cache, catalog additions, default sizes and property lists.
#include <gtest/gtest.h>

#include <cmath>

#include "PnNetworkLayoutTestSupport.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRecord.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkPartRecord.h"
#include "partslist/PnMatcherProperty.h"
#include "partslist/PnPartMgr.h"
#include "partslist/PnPipeMatcher.h"
#include "partslist/PnStructureMatcher.h"

namespace {

// Fills in a field's header but no value; the caller sets the value with the setter that suits the
// data type. The source defaults to eBasicTable, one of the sources that newSizeFilter keeps, so
// only the source test needs to pass another one.
PnDataField field(int contextId, std::uint32_t type, std::uint32_t source = PnDataSource::eBasicTable) {
  PnDataField made;
  PnDataFieldHeader* header = made.getHeader();
  header->setContextId(contextId);
  header->setIndex(0);
  header->setContextName(PnNetworkPartEnumMapMgr::getContextName(contextId));
  header->setDataType(type);
  header->setDataSource(source);
  return made;
}
// Makes an eDouble field. The type matters as much as the number, since a filter that holds the
// same context as an integer does not match a query for a double.
PnDataField real(int contextId, double value) {
  PnDataField made = field(contextId, PnDataType::eDouble);
  made.setDoubleValue(value);
  return made;
}

class ContentMatcher : public laytest::LayoutDrawing {
protected:
  // A size filter of its own item (pipes, circular) holding the fields.
  OxDbObjectId filterOf(std::initializer_list<PnDataField> fields) {
    // The filter gets its fields before addSizeFilter hands it to the item and gives back its id.
    // Each call adds one more filter to the fixture's shared pipe item, so tests that count
    // filters take their own starting count.
    auto* filter = new PnDbPartSizeFilter;
    for (const PnDataField& f : fields) filter->addPartDataField(f);
    EvWriteScope<PnDbPartFamilyItem> item(pipeItemId);
    OxDbObjectId id;
    item->addSizeFilter(id, filter);
    return id;
  }
  // The double of the filter's first field of the context.
  static double valueOf(const OxDbObjectId& filterId, int contextId) {
    EvReadScope<PnDbPartSizeFilter> filter(filterId);
    const PnNetworkPartRecord* record = filter->getPartDataRecord();
    // A missing context ends in the -1.0 below. No dimension in these tests is negative, so a
    // check such as ASSERT_GT(diameter, 0.0) also catches a field that is not there.
    const PnNetworkPartDataField* entry = record->fieldAt(record->findFieldByContext(contextId));
    return entry != nullptr ? entry->getDataField()->getDoubleValue() : -1.0;
  }
  int filterCount(const OxDbObjectId& itemId) {
    EvReadScope<PnDbPartFamilyItem> item(itemId);
    return item->getSizeFilterCount();
  }
  int familyCount() {
    EvReadScope<PnDbPartList> list(listId);
    return list->getPartFamilyCount();
  }
  int sizeCount(int domain) {
    EvReadScope<PnDbPartList> list(listId);
    return list->getSizeCount(domain);
  }
  // Only the lookup's answer counts here; the field pointer is needed for the call and then
  // dropped.
  static bool hasField(const PnDataQuery& query, int contextId) {
    PnDataField* found = nullptr;
    return query.getSearchRecord().findFieldByType(contextId, found);
  }
};

// A dimension of 0.0 means "not given". The circular query with wall 0.0 therefore carries no wall
// field at all, while the rectangular one with 0.05 does. Asking for a wall of 0 instead would
// exclude every listed pipe that has a real wall.
TEST_F(ContentMatcher, PipeQueriesAskForTheShapesDimensionsAndAWallOnlyWhenGiven) {
  PnPipeMatcher matcher(listId);
  PnDataQuery circular;
  ASSERT_TRUE(matcher.buildQuery(0, PnSweptShape::eCircular, 0.3, 0.0, 0.0, circular));
  EXPECT_EQ(circular.getDomain(), 1);
  EXPECT_EQ(circular.getPartType(), PnPartTypeId::ePipe) << "whatever part type is passed";
  EXPECT_TRUE(hasField(circular, PnContextId::ePipeInnerDiameter));
  EXPECT_FALSE(hasField(circular, PnContextId::eWallThickness));
  PnDataQuery box;
  ASSERT_TRUE(matcher.buildQuery(10, PnSweptShape::eRectangular, 0.6, 0.4, 0.05, box));
  EXPECT_TRUE(hasField(box, PnContextId::ePipeInnerWidth));
  EXPECT_TRUE(hasField(box, PnContextId::ePipeInnerHeight));
  EXPECT_TRUE(hasField(box, PnContextId::eWallThickness));
  PnDataQuery none;
  // Without a parts list the matcher refuses to build a query, even though shape and diameter are
  // valid.
  EXPECT_FALSE(PnPipeMatcher(OxDbObjectId::kNull).buildQuery(10, PnSweptShape::eCircular, 0.3, 0, 0, none));

  PnStructureMatcher structures(listId);
  // A cylinder needs its first dimension only: 1.2 builds and 0.0 does not. A box needs the first
  // two, so 1.2 with 0.0 fails and 1.2 with 0.9 builds. The sphere fails although both numbers are
  // given, because the shape itself is not accepted.
  const struct {
    std::int32_t shape;
    double a, b, c;
    bool built;
  } cases[] = {{PnBoundingShape::eCylinder, 1.2, 0, 0, true},
               {PnBoundingShape::eCylinder, 0.0, 0, 0, false},
               {PnBoundingShape::eBox, 1.2, 0.0, 0, false},
               {PnBoundingShape::eBox, 1.2, 0.9, 2.0, true},
               {PnBoundingShape::eSphere, 1.2, 0.9, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    PnDataQuery query;
    EXPECT_EQ(structures.buildQuery(102, c.shape, c.a, c.b, c.c, query), c.built);
  }
}

// The comparison runs from the query to the filter: fields the filter holds beyond the query are
// ignored, but a field the query asks for must be present with equal type and value.
TEST_F(ContentMatcher, AFilterMatchesWhenEveryAskedFieldIsThereWithTheSameTypeAndValue) {
  // Same context as the asked diameter but another data type, so that the type rule is tested
  // apart from a missing field.
  PnDataField integerDiameter = field(PnContextId::ePipeInnerDiameter, PnDataType::eInteger);
  integerDiameter.setIntValue(0);
  const OxDbObjectId anyWall = filterOf({real(PnContextId::ePipeInnerDiameter, 0.3), real(PnContextId::eWallThickness, 0.07)});
  const OxDbObjectId integer = filterOf({integerDiameter});
  const OxDbObjectId other = filterOf({real(PnContextId::ePipeInnerDiameter, 0.31)});
  PnPipeMatcher matcher(listId);
  // The first filter holds diameter 0.3 and wall 0.07. Asked with wall 0.0, the query has no wall
  // field and 0.07 is never compared; asked with 0.05 it is compared and fails. A difference of
  // 1e-12 in the diameter is tolerated, while 0.31 against 0.3 is not.
  const struct {
    const char* what;
    double diameter;
    double wall;
    OxDbObjectId filter;
    bool matches;
  } cases[] = {
      {"no wall asked: any wall", 0.3, 0.0, anyWall, true},
      {"within the point tolerance", 0.3 + 1e-12, 0.0, anyWall, true},
      {"another wall", 0.3, 0.05, anyWall, false},
      {"the wall asked", 0.3, 0.07, anyWall, true},
      {"a diameter held as an integer", 0.3, 0.0, integer, false},
      {"another diameter", 0.3, 0.0, other, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PnDataQuery query;
    ASSERT_TRUE(matcher.buildQuery(10, PnSweptShape::eCircular, c.diameter, 0.0, c.wall, query));
    EXPECT_EQ(PnGravityContentMatcher::sizeFilterMatchesQuery(c.filter, query), c.matches);
  }
  // The rule that every asked field must match would hold trivially for a query without fields, so
  // the empty query needs a refusal of its own. Otherwise it would match the first filter it met.
  PnDataQuery empty;
  EXPECT_FALSE(PnGravityContentMatcher::sizeFilterMatchesQuery(anyWall, empty)) << "a query must ask something";
  // Both fields share context and type, which leaves the letter case as the only difference.
  PnDataField upper = field(PnContextId::ePartSizeName, PnDataType::eString);
  upper.setStringValue(L"A");
  PnDataField lower = field(PnContextId::ePartSizeName, PnDataType::eString);
  lower.setStringValue(L"a");
  EXPECT_FALSE(PnGravityContentMatcher::fieldValuesEqual(upper, lower)) << "texts compare with case";
}

// The first search runs with an empty family id and leaves the manager pointing at the size and
// family it found. The second passes that family back, which is the call pattern the cache has to
// serve.
TEST_F(ContentMatcher, AListedSizeIsFoundAndARepeatWithTheManagersFamilyHitsTheCache) {
  const double diameter = valueOf(pipeFilters[1], PnContextId::ePipeInnerDiameter);
  ASSERT_GT(diameter, 0.0);
  PnPipeMatcher matcher(listId);
  ASSERT_NE(matcher.getCatalog(), nullptr);
  PnPartMgr manager(catalog);
  OxDbObjectId found;
  matcher.findOrAddSizeFilter(found, manager, 10, PnSweptShape::eCircular, diameter, 0, 0, L"", L"");
  ASSERT_EQ(found, pipeFilters[1]);
  EXPECT_EQ(manager.getPipeSizeFilterId(), pipeFilters[1]);
  EXPECT_EQ(manager.getPipeFamily(), pmtest::kCircularPipeFamily);
  ASSERT_EQ(matcher.getMatchCache().size(), 1u);
  // The listed size goes: only the cache can still answer with it.
  {
    // The block closes the item's write scope before the next search has to read the item.
    EvWriteScope<PnDbPartFamilyItem> item(pipeItemId);
    item->removeSizeFilter(pipeFilters[1]);
  }
  // Counted after the removal: if the search missed the cache and added the size again from the
  // catalog, the count would rise by one.
  const int filters = filterCount(pipeItemId);
  OxDbObjectId again;
  // The answer is the id of a filter the item no longer lists, so a cached match is returned
  // without being checked against the parts list again.
  matcher.findOrAddSizeFilter(again, manager, 10, PnSweptShape::eCircular, diameter, 0, 0, manager.getPipeFamily(), L"");
  EXPECT_EQ(again, pipeFilters[1]);
  EXPECT_EQ(filterCount(pipeItemId), filters) << "the parts list is untouched";
  EXPECT_EQ(matcher.getMatchCache().size(), 1u);
}

TEST_F(ContentMatcher, ASizeTheListLacksIsAddedFromTheCatalogToItsFamilysItem) {
  // The catalog's third size of the listed pipe family (the list holds the first two).
  PnPartMgr sizes(catalog);
  // A separate manager first confirms that the catalog offers 18.0 in this family. A change in the
  // catalog data then stops the test here instead of looking like a matcher failure, and the
  // manager used below stays unpointed.
  ASSERT_TRUE(sizes.setPipeFamily(pmtest::kCircularPipeFamily));
  ASSERT_TRUE(sizes.selectPipeSizeByDiameter(18.0));
  const int families = familyCount();
  const int filters = filterCount(pipeItemId);
  PnPipeMatcher matcher(listId);
  PnPartMgr manager(catalog);
  OxDbObjectId added;
  matcher.findOrAddSizeFilter(added, manager, 10, PnSweptShape::eCircular, 18.0, 0, 0, L"", L"");
  ASSERT_TRUE(added.isValid());
  // The family already has an item in the list, so the new size joins that item: the family count
  // stays and the filter count grows by one.
  EXPECT_EQ(familyCount(), families);
  EXPECT_EQ(filterCount(pipeItemId), filters + 1);
  EXPECT_NEAR(valueOf(added, PnContextId::ePipeInnerDiameter), 18.0, 1e-9);
  EXPECT_EQ(manager.getPipeSizeFilterId(), added);
  // A size no family offers: nothing is added or cached.
  OxDbObjectId none;
  matcher.findOrAddSizeFilter(none, manager, 10, PnSweptShape::eCircular, 17.0, 0, 0, L"", L"");
  EXPECT_TRUE(none.isNull());
  // The one extra filter and the one cache entry are still those of the 18.0 search; the failed
  // 17.0 search leaves neither a filter nor a remembered miss.
  EXPECT_EQ(filterCount(pipeItemId), filters + 1);
  EXPECT_EQ(matcher.getMatchCache().size(), 1u);
  // A size that cannot be asked for (a structure without inner size) adds nothing either.
  const int structureFilterCount = filterCount(structureItemId);
  PnStructureMatcher structures(listId);
  structures.findOrAddSizeFilter(none, manager, PnPartTypeId::eStructJunction, PnBoundingShape::eCylinder, 0.0, 0,
                                 0, L"", L"");
  EXPECT_TRUE(none.isNull());
  EXPECT_EQ(filterCount(structureItemId), structureFilterCount);
  EXPECT_EQ(familyCount(), families);
}

// Each of the six sources gets a context of its own, so looking up a context afterwards tells
// which source was kept or dropped.
TEST_F(ContentMatcher, NewSizeFiltersKeepTheRowsCatalogFieldsAndTakeItsSizeName) {
  PnDataRecord row;
  const std::uint32_t sources[] = {PnDataSource::eUndefined, PnDataSource::eBasicTable, PnDataSource::eConstant,
                                   PnDataSource::eCalculated, PnDataSource::eRuntimeAppend, PnDataSource::eRuntimeCalc};
  const int contexts[] = {PnContextId::ePipeInnerDiameter, PnContextId::ePipeInnerHeight,
                          PnContextId::ePipeInnerWidth,    PnContextId::eWallThickness,
                          PnContextId::eStructHeight,      PnContextId::eStructInnerDiameter};
  for (int i = 0; i < 6; ++i) row.appendField(new PnDataField(field(contexts[i], PnDataType::eDouble, sources[i])));
  // The name field has a calculated source, so it lies within the kept range, and its text becomes
  // the name of the filter.
  auto* name = new PnDataField(field(PnContextId::ePartSizeName, PnDataType::eString, PnDataSource::eCalculated));
  name->setStringValue(L"600 mm");
  row.appendField(name);
  // The new filter belongs to the caller until it is added to an item. This test never adds it, so
  // the unique_ptr frees it.
  std::unique_ptr<PnDbPartSizeFilter> filter(PnGravityContentMatcher::newSizeFilter(row));
  const PnNetworkPartRecord* record = filter->getPartDataRecord();
  ASSERT_NE(record, nullptr);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(sources[i]);
    // The expectation compares source values as a range and so depends on the numeric order of
    // PnDataSource: a value inserted between eBasicTable and eCalculated would count as kept.
    const bool kept = sources[i] >= PnDataSource::eBasicTable && sources[i] <= PnDataSource::eCalculated;
    EXPECT_EQ(record->findFieldByContext(contexts[i]) >= 0, kept);
  }
  EXPECT_EQ(filter->getName(), L"600 mm");
}

// Every output is filled by the call: id, part type, shape, dimensions, family and row. The same
// variables are reused from call to call, so a later check may see an earlier value unless it is
// reset first.
TEST_F(ContentMatcher, TheDefaultSizeIsAddedOnceAndPointsTheManagersSideOfItsDomain) {
  const int pipeSizes = sizeCount(PnDomain::ePipe);
  PnPipeMatcher pipes(listId);
  std::int32_t partType = 0, shape = 0;
  double a = 0, b = 0, c = 0;
  EvRmCString familyId, rowId;
  PnPartMgr first(catalog);
  OxDbObjectId id;
  pipes.getDefaultSizeFilter(id, first, partType, shape, a, b, c, familyId, rowId);
  ASSERT_TRUE(id.isValid());
  EXPECT_EQ(partType, PnPartTypeId::ePipe);
  EXPECT_GT(a, 0.0);
  EXPECT_FALSE(familyId.empty());
  OxDbObjectId second;
  pipes.getDefaultSizeFilter(second, first, partType, shape, a, b, c, familyId, rowId);
  EXPECT_EQ(second, id);
  // At most one more, not exactly one: the default size may already be in the list, in which case
  // it is found and nothing is added.
  EXPECT_LE(sizeCount(PnDomain::ePipe), pipeSizes + 1);

  PnStructureMatcher structures(listId);
  PnPartMgr manager(catalog);
  structures.getDefaultSizeFilter(id, manager, partType, shape, a, b, c, familyId, rowId);
  ASSERT_TRUE(id.isValid());
  // A new manager has nothing pointed yet, so the null pipe side below shows that the structure
  // matcher left it alone.
  PnPartMgr other(catalog);
  structures.getDefaultSizeFilter(second, other, partType, shape, a, b, c, familyId, rowId);
  EXPECT_EQ(second, id);
  EXPECT_EQ(other.getStructureSizeFilterId(), id) << "a structure matcher points the structure side";
  EXPECT_TRUE(other.getPipeSizeFilterId().isNull());

  // A list without the family: the default size comes with its family item, once.
  OxDbObjectId emptyId;
  {
    // The list has no families but does get the catalog ids of domains 1 and 2, since the matcher
    // needs a catalog to take the default size from.
    auto* empty = new PnDbPartList;
    empty->setName(L"Empty");
    for (const int domain : {1, 2}) {
      EvRmCString catalogId;
      catalog->queryDomainCatalog(catalogId, domain);
      empty->setCatalogId(domain, catalogId);
    }
    PnDbPartList::addPartsList(emptyId, empty, &db, true);
  }
  ASSERT_TRUE(emptyId.isValid());
  PnPipeMatcher fresh(emptyId);
  OxDbObjectId added;
  // The first call has to create both the family item and its size; the second must find them,
  // which leaves one family and one size.
  fresh.getDefaultSizeFilter(added, manager, partType, shape, a, b, c, familyId, rowId);
  fresh.getDefaultSizeFilter(second, manager, partType, shape, a, b, c, familyId, rowId);
  ASSERT_TRUE(added.isValid());
  EXPECT_EQ(second, added);
  {
    EvReadScope<PnDbPartList> list(emptyId);
    EXPECT_EQ(list->getPartFamilyCount(), 1);
    EXPECT_EQ(list->getSizeCount(PnDomain::ePipe), 1);
  }

  // Without a parts list the key is still given, nothing is added.
  PnPipeMatcher unlisted(OxDbObjectId::kNull);
  const int sizes = sizeCount(PnDomain::ePipe);
  // Zeroed so that a positive value afterwards can only come from this call and not from the one
  // before.
  a = 0;
  unlisted.getDefaultSizeFilter(id, manager, partType, shape, a, b, c, familyId, rowId);
  // The id still held the structure size from above, so null here shows that the call clears its
  // output.
  EXPECT_TRUE(id.isNull());
  EXPECT_GT(a, 0.0);
  EXPECT_EQ(sizeCount(PnDomain::ePipe), sizes);
}

TEST_F(ContentMatcher, PropertyListsNeedAKnownShapeAndTheirDimensions) {
  const double diameter = valueOf(pipeFilters[0], PnContextId::ePipeInnerDiameter);
  // Properties are found by the display name of their context, so the names come from the same map
  // instead of being written out here.
  auto named = [](int contextId, const std::wstring& value) {
    PnMatcherProperty property;
    property.name = PnNetworkPartEnumMapMgr::getContextDisplayName(contextId);
    property.value = value;
    return property;
  };
  // std::to_wstring writes six decimals, so 0.3 becomes 0.300000. A listed diameter with more
  // decimals would read back slightly changed and could miss its own filter.
  const std::wstring number = std::to_wstring(diameter);
  const struct {
    const char* what;
    std::vector<PnMatcherProperty> properties;
    bool found;
  } cases[] = {
      {"circular with its diameter",
       {named(PnContextId::eSweptShape, L"SweptShape_Circular"), named(PnContextId::ePipeInnerDiameter, number)},
       true},
      {"no known shape",
       {named(PnContextId::eSweptShape, L"NoSuchShape"), named(PnContextId::ePipeInnerDiameter, number)},
       false},
      {"an empty diameter", {named(PnContextId::eSweptShape, L"SweptShape_Circular"), named(PnContextId::ePipeInnerDiameter, L"")}, false},
      {"rectangular without height",
       {named(PnContextId::eSweptShape, L"SweptShape_Rectangular"), named(PnContextId::ePipeInnerWidth, number)},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new manager and id for each case, so that a match from the first case cannot pass for the
    // result of a later one.
    PnPartMgr manager(catalog);
    OxDbObjectId id;
    matchPipeProperties(id, c.properties, listId, manager);
    EXPECT_EQ(id.isValid(), c.found);
    if (c.found) {
      EXPECT_EQ(id, pipeFilters[0]);
    }
  }
  // A structure: its part type, bounding shape and inner diameter.
  const double structureDiameter = valueOf(structureFilters[0], PnContextId::eStructInnerDiameter);
  const std::vector<PnMatcherProperty> junction = {
      named(PnContextId::eCatalogPartType, L"Struct_Junction"),
      named(PnContextId::eStructBoundingShape, L"BoundingShape_Cylinder"),
      named(PnContextId::eStructInnerDiameter, std::to_wstring(structureDiameter))};
  PnPartMgr manager(catalog);
  OxDbObjectId id;
  matchStructureProperties(id, junction, listId, manager);
  EXPECT_EQ(id, structureFilters[0]);
  EXPECT_EQ(manager.getStructureSizeFilterId(), structureFilters[0]);
  std::vector<PnMatcherProperty> noShape = junction;
  // Index 1 is the bounding shape in the list above; changing the order of that list would alter
  // another property here.
  noShape[1].value = L"BoundingShape_Pyramid";
  matchStructureProperties(id, noShape, listId, manager);
  EXPECT_TRUE(id.isNull());

  EXPECT_FALSE(isPlainPropertyList({}));
  std::vector<PnMatcherProperty> plain = cases[0].properties;
  EXPECT_TRUE(isPlainPropertyList(plain));
  // Setting this member on a single entry is enough to make the whole list no longer plain, and an
  // empty list does not count as plain either.
  plain[1].first = L"group";
  EXPECT_FALSE(isPlainPropertyList(plain));
}

}  // namespace
