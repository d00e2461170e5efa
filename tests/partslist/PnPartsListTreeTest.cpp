// The parts-list tree: family items and size filters by order index, catalog checks, erasing lists, copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PnPartsListTestSupport.h"
#include "ox/OxDbIdMapping.h"
#include "parts/PnNetworkUtils.h"
#include "partslist/PnPartsListConstants.h"
#include "partslist/PnTreeNodeCopy.h"
#include "pnv/PnvDrawingSettings.h"

namespace {

// Goes with part type eStructNull: the tests below pass both together when they add a null
// structure to a list.
constexpr wchar_t kNullFamily[] = L"D45435F0-874A-4754-BF5E-FE9D18BE870F";

// A family item that tells when it is destroyed.
class WatchedItem : public PnDbPartFamilyItem {
public:
  // The flag is held by reference, so the variable behind it must outlive the item.
  explicit WatchedItem(bool& destroyed) : m_destroyed(destroyed) {}
  // After the flag turns true the pointer to the item is dead, so a test may read the flag but not
  // the item.
  ~WatchedItem() override { m_destroyed = true; }

private:
  bool& m_destroyed;
};

// Adds two readers to the drawing fixture. Both open the list themselves and close it on return,
// so a test can call them between write scopes.
class PartsListTree : public pntest::PartsListDrawing {
protected:
  // Returns the order indexes in child order, unsorted. Comparing with {0, 1, 2} therefore checks
  // the numbering and the sequence of the children at once. A child that does not open as a family
  // item shows up as -1, the value orderOf gives for a scope that is not open.
  std::vector<int> itemOrders(const OxDbObjectId& listId) {
    std::vector<int> orders;
    EvReadScope<PnDbPartList> list(listId);
    for (const OxDbObjectId& id : list->getChildIds()) orders.push_back(orderOf<PnDbPartFamilyItem>(id));
    return orders;
  }
  // The list keeps one catalog id per domain. In these tests domain 1 is used for pipes and domain
  // 2 for structures.
  EvRmCString catalogId(const OxDbObjectId& listId, int domain) {
    EvReadScope<PnDbPartList> list(listId);
    return list->getCatalogId(domain);
  }
};

// The items start as a=0, b=1, c=2. Removing b must close the gap, which leaves a=0 and c=1, so a
// lookup by index finds c where b was.
TEST_F(PartsListTree, RemovingTheItemOfOrderIndexOneOfThreeMovesTheLastUp) {
  const OxDbObjectId listId = addList(L"TreeTest.Remove");
  const OxDbObjectId a = addItem(listId, newItem(1, L"A"), L"C");
  const OxDbObjectId b = addItem(listId, newItem(1, L"B"), L"C");
  const OxDbObjectId c = addItem(listId, newItem(1, L"C"), L"C");
  EXPECT_EQ(itemOrders(listId), (std::vector<int>{0, 1, 2}));
  {
    // The list is changed in a scope of its own, so it is closed again before the erased state of
    // b and the stored index of c are read.
    EvWriteScope<PnDbPartList> list(listId);
    list->removePartFamily(b);
    EXPECT_EQ(list->getPartFamilyCount(), 2);
    EXPECT_EQ(list->getPartFamilyAt(1), c);
    EXPECT_EQ(list->getPartFamilyAt(0), a);
    // One past the last item answers the null id instead of an error.
    EXPECT_TRUE(list->getPartFamilyAt(2).isNull());
  }
  EXPECT_TRUE(b.isErased());
  EXPECT_EQ(orderOf<PnDbPartFamilyItem>(c), 1);
}

// Both items are forced to index 0, a state addPartFamily does not produce. The check is then run
// three times: to report, to repair, and to confirm the repair.
TEST_F(PartsListTree, RepeatedOrderIndexesFailTheCheckAndRepairNumbersInChildOrder) {
  const OxDbObjectId listId = addList(L"TreeTest.Order");
  const OxDbObjectId a = addItem(listId, newItem(1, L"A"), L"C");
  const OxDbObjectId b = addItem(listId, newItem(1, L"B"), L"C");
  {
    // The two items are edited in separate scopes, so neither is still open for write when the
    // check reads them.
    EvWriteScope<PnDbPartFamilyItem> item(a);
    item->setOrderIndex(0);
  }
  {
    EvWriteScope<PnDbPartFamilyItem> item(b);
    item->setOrderIndex(0);
  }
  EvWriteScope<PnDbPartList> list(listId);
  // With false the check only reports. The next line proves it: b still has the index 0 it was
  // given.
  EXPECT_FALSE(list->checkFamilyOrder(false));
  EXPECT_EQ(orderOf<PnDbPartFamilyItem>(b), 0);
  // The repairing call also answers false, because its result tells the state it found and not the
  // state it leaves. A caller that wants to know whether the order is good now has to check again,
  // as the last line does.
  EXPECT_FALSE(list->checkFamilyOrder(true));
  EXPECT_EQ(orderOf<PnDbPartFamilyItem>(a), 0);
  EXPECT_EQ(orderOf<PnDbPartFamilyItem>(b), 1);
  EXPECT_TRUE(list->checkFamilyOrder(false));
}

// Order indexes belong to family items, so a plain tree node among the children cannot be
// numbered. The check must answer false even when repair is asked for.
TEST_F(PartsListTree, AChildThatIsNoFamilyItemFailsTheOrderCheckWithoutRepair) {
  const OxDbObjectId listId = addList(L"TreeTest.Foreign");
  addItem(listId, newItem(1, L"A"), L"C");
  EvWriteScope<PnDbPartList> list(listId);
  OxDbObjectId other;
  // addChild is used directly because addPartFamily takes family items. This is how a foreign node
  // gets under the list.
  ASSERT_EQ(list->addChild(other, new PnDbTreeNode, PnvNameRegistry::kNoName), Oxad::eOk);
  EXPECT_FALSE(list->checkFamilyOrder(true));
}

// The null structure is added first, so the list already has a child but no real catalog. The
// families that follow must still be free to set the catalogs, one for structures and one for
// pipes.
TEST_F(PartsListTree, AListOfOnlyTheNullStructureTakesTheFirstRealFamilysCatalogs) {
  const OxDbObjectId listId = addList(L"TreeTest.Null");
  addItem(listId, newItem(2, kNullFamily, PnPartTypeId::eStructNull), L"PN_NULL_STRUCT_OK");
  {
    // The null structure's text is no catalog: the list's stays unset.
    EvReadScope<PnDbPartList> list(listId);
    EXPECT_EQ(list->getCatalogDescription(2), L"");
  }
  EXPECT_FALSE(addItem(listId, newItem(2, L"CYL"), L"STRUCTURES-1").isNull());
  // The pipe family names a different catalog from the structure before it and is still accepted,
  // since the two domains are compared separately.
  EXPECT_FALSE(addItem(listId, newItem(1, L"PIPE"), L"PIPES-1").isNull());
  EXPECT_EQ(catalogId(listId, 2), L"STRUCTURES-1");
  EXPECT_EQ(catalogId(listId, 1), L"PIPES-1");
  EvReadScope<PnDbPartList> list(listId);
  // addItem passes the same text as catalog id and as description, which is why the description
  // reads like the id here.
  EXPECT_EQ(list->getCatalogDescription(2), L"STRUCTURES-1");
  // The real families join the null structure and do not displace it.
  EXPECT_TRUE(list->hasNullStructure());
}

// The first two families fix the catalogs of both domains: PIPES-1 for pipes and STRUCTURES-1 for
// structures. Later families are measured against these.
TEST_F(PartsListTree, WithTwoFamiliesAPipeFamilyOfAnotherCatalogIsRefusedAndDestroyed) {
  const OxDbObjectId listId = addList(L"TreeTest.Refused");
  addItem(listId, newItem(1, L"A"), L"PIPES-1");
  addItem(listId, newItem(2, L"B"), L"STRUCTURES-1");
  bool destroyed = false;
  auto* foreign = new WatchedItem(destroyed);
  // The domain is the one property set, so the refusal comes from the catalog PIPES-2 not matching
  // PIPES-1.
  foreign->setDomain(1);
  EXPECT_TRUE(addItem(listId, foreign, L"PIPES-2").isNull());
  // addPartFamily takes ownership of the item even when it refuses it. The caller must not delete
  // or use the pointer after a refusal.
  EXPECT_TRUE(destroyed);
  // Another case of the same id fits; the null structure fits any list; empty texts pass.
  EXPECT_FALSE(addItem(listId, newItem(1, L"C"), L"pipes-1").isNull());
  EXPECT_FALSE(addItem(listId, newItem(2, kNullFamily, PnPartTypeId::eStructNull), L"PN_NULL_STRUCT_OK").isNull());
  EXPECT_FALSE(addItem(listId, newItem(1, L"D"), L"").isNull());
  // A domain that is neither pipes nor structures is refused once the list has families.
  EXPECT_TRUE(addItem(listId, newItem(3, L"E"), L"WIRES").isNull());
  // The five accepted families are A, B, C, the null structure and D. The two refused ones used up
  // no index, so the numbers run from 0 to 4 without a gap.
  EXPECT_EQ(itemOrders(listId), (std::vector<int>{0, 1, 2, 3, 4}));
}

// Covers both ways a filter gets its style: filled in by addSizeFilter when it has none, and left
// alone when it names one.
TEST_F(PartsListTree, ASizeFilterGetsTheFamilysDefaultStyleRuleSetAndMaterial) {
  // With these two settings gone from the drawing's node, the style and rule set have to come from
  // the parts-list slots, which the fixture points at the standard styles.
  removeRootSettings({PnPartsListSetting::kStructureStyle, PnPartsListSetting::kStructureRuleSet});
  const OxDbObjectId listId = addList(L"TreeTest.Defaults");
  const OxDbObjectId structure = addItem(listId, newItem(2, L"CYL"), L"S");
  const OxDbObjectId first = addFilter(structure);
  const OxDbObjectId second = addFilter(structure);
  EvReadScope<PnDbPartSizeFilter> filter(first);
  // standardStyle is asked with create false, so the test only looks the style up and cannot make
  // it itself.
  EXPECT_EQ(filter->getStyleId(), pntest::standardStyle<pntest::kStructureStyleKey>(&db, false));
  // Needed beside the comparison above: if no style had been made, both sides would be null and
  // would still compare equal.
  EXPECT_FALSE(filter->getStyleId().isNull());
  EXPECT_EQ(filter->getRuleSetId(), pntest::standardStyle<pntest::kStructureRulesKey>(&db, false));
  EXPECT_EQ(filter->getMaterialId(), db.currentMaterialId());
  EXPECT_EQ(orderOf<PnDbPartSizeFilter>(second), 1);
  // A filter that names its own style keeps it.
  const OxDbObjectId own = pntest::standardStyle<pntest::kPipeStyleKey>(&db, true);
  auto* styled = new PnDbPartSizeFilter;
  styled->setStyleId(own);
  // addFilter has closed the item again by the time the new filter is opened here.
  EvReadScope<PnDbPartSizeFilter> kept(addFilter(structure, styled));
  EXPECT_EQ(kept->getStyleId(), own);
  EvReadScope<PnDbPartFamilyItem> item(structure);
  EXPECT_EQ(item->getSizeFilterAt(2), kept->objectId());
  EXPECT_EQ(item->getSizeFilterCount(), 3);
}

// Pipes have 3 filters under one item and 1 under another, so domain 1 gives 4. The single
// structure filter gives 1, and domain 3 has no items and gives 0.
TEST_F(PartsListTree, TheSizeCountAddsTheFiltersOfTheDomainsItems) {
  const OxDbObjectId listId = addList(L"TreeTest.Count");
  const OxDbObjectId pipes = addItem(listId, newItem(1, L"P"), L"C");
  const OxDbObjectId more = addItem(listId, newItem(1, L"Q"), L"C");
  const OxDbObjectId structures = addItem(listId, newItem(2, L"S"), L"C");
  for (int i = 0; i < 3; ++i) addFilter(pipes);
  addFilter(more);
  addFilter(structures);
  EvReadScope<PnDbPartList> list(listId);
  EXPECT_EQ(list->getSizeCount(1), 4);
  EXPECT_EQ(list->getSizeCount(2), 1);
  EXPECT_EQ(list->getSizeCount(3), 0);
}

// Four settings are filled on two nodes. Three name the list to be erased and one names another
// list, so the test shows that clearing goes by the value and reaches the command's node as well
// as the root node.
TEST_F(PartsListTree, ErasingTheDefaultListClearsTheSettingsThatNameIt) {
  const OxDbObjectId kept = addList(L"TreeTest.Kept");
  const OxDbObjectId erased = addList(L"TreeTest.Erased");
  const EvRmCString node = L"PnPipeNetwork";
  const EvRmCString command = L"PnPipeNetwork\\CreateNetwork";
  ASSERT_TRUE(PnvDrawingSettings::setObjectId(&db, node, PnPartsListSetting::kDefaultPartsList, erased));
  ASSERT_TRUE(PnvDrawingSettings::setObjectId(&db, node, PnPartsListSetting::kStormSewerImportPartsList, kept));
  ASSERT_TRUE(PnvDrawingSettings::setObjectId(&db, command, PnPartsListSetting::kDefaultPartsList, erased));
  ASSERT_TRUE(PnvDrawingSettings::setObjectId(&db, command, PnPartsListSetting::kStormSewerImportPartsList, erased));
  // The drawing's lists, with the default one its settings node made when prepared.
  std::vector<OxDbObjectId> before;
  // Taken after the settings are written, because preparing the node can add a list of its own.
  // Taken earlier, the comparison at the end would miss that list.
  ASSERT_TRUE(PnDbPartList::getPartsListIds(&db, before));

  EXPECT_TRUE(PnDbPartList::erasePartsList(erased, &db));
  EXPECT_TRUE(erased.isErased());
  OxDbObjectId value;
  // The read still succeeds after the erase: the setting stays in place and holds the null id.
  ASSERT_TRUE(PnvDrawingSettings::getObjectId(&db, node, PnPartsListSetting::kDefaultPartsList, value));
  EXPECT_TRUE(value.isNull());
  ASSERT_TRUE(PnvDrawingSettings::getObjectId(&db, node, PnPartsListSetting::kStormSewerImportPartsList, value));
  EXPECT_EQ(value, kept);
  ASSERT_TRUE(PnvDrawingSettings::getObjectId(&db, command, PnPartsListSetting::kDefaultPartsList, value));
  EXPECT_TRUE(value.isNull());
  ASSERT_TRUE(PnvDrawingSettings::getObjectId(&db, command, PnPartsListSetting::kStormSewerImportPartsList, value));
  EXPECT_TRUE(value.isNull());

  std::vector<OxDbObjectId> lists;
  ASSERT_TRUE(PnDbPartList::getPartsListIds(&db, lists));
  // With the erased id taken out, the earlier result must equal the new one as a sequence, so the
  // order of the remaining lists is checked too.
  std::erase(before, erased);
  EXPECT_EQ(lists, before);
  EXPECT_NE(std::find(lists.begin(), lists.end(), kept), lists.end());
  EXPECT_FALSE(PnDbPartList::erasePartsList(erased, &db));  // erased already
  OxDbDatabase empty;
  // The list kept belongs to the fixture's drawing, so asking for it through another drawing must
  // fail, and that drawing has no lists to report either.
  EXPECT_FALSE(PnDbPartList::erasePartsList(kept, &empty));
  EXPECT_FALSE(PnDbPartList::getPartsListIds(&empty, lists));
}

// Copies a list with one item and two filters into a second drawing and then checks the id
// mapping, the content and the ownership of the copy.
TEST_F(PartsListTree, ACopyIntoAnotherDrawingTakesItemsAndFiltersEachMappedAsClonedAndPrimary) {
  const OxDbObjectId listId = addList(L"TreeTest.Copied");
  const OxDbObjectId item = addItem(listId, newItem(1, L"P"), L"C");
  const OxDbObjectId filterA = addFilter(item);
  const OxDbObjectId filterB = addFilter(item);
  // Declared before the read scopes further down, so those close their objects before this drawing
  // is destroyed.
  OxDbDatabase other;
  // The copy needs an owner in the target drawing. Passing true makes the catalog definition
  // there.
  OxDbObjectId otherDefinition = PnDbPartList::getCatalogDefId(&other, true);
  OxDbIdMapping map;
  OxDbObjectId copy;
  {
    EvReadScope<PnDbPartList> source(listId);
    // The null id means that no existing object is replaced. The last argument asks the source
    // itself whether its children go along.
    copyTreeNodeIntoDatabase(copy, *source.get(), &other, otherDefinition, true, L"", map, OxDbObjectId::kNull,
                             source->clonesChildren());
  }
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(copy.database(), &other);
  for (const OxDbObjectId& source : {item, filterA, filterB}) {
    // The pair starts with the source id alone, and compute fills in the target id and the flags.
    // It answers false when the source was never mapped.
    OxDbIdPair pair(source);
    ASSERT_TRUE(map.compute(pair));
    EXPECT_TRUE(pair.isCloned());
    EXPECT_TRUE(pair.isPrimary());
    EXPECT_EQ(pair.value().database(), &other);
  }
  EvReadScope<PnDbPartList> list(copy);
  EXPECT_EQ(list->getName(), L"TreeTest.Copied");
  EXPECT_EQ(list->getCatalogId(1), L"C");
  ASSERT_EQ(list->getPartFamilyCount(), 1);
  EvReadScope<PnDbPartFamilyItem> copiedItem(list->getPartFamilyAt(0));
  EXPECT_EQ(copiedItem->getFamilyId(), L"P");
  EXPECT_EQ(copiedItem->getSizeFilterCount(), 2);
  // The copied item must hang under the copied list and not still point back to the source.
  EXPECT_EQ(copiedItem->ownerId(), copy);
  std::vector<OxDbObjectId> lists;
  PnDbPartList::getPartsListIds(&other, lists);
  EXPECT_EQ(lists, std::vector<OxDbObjectId>{copy});
}

// No owner is given here. The object to replace supplies the place, and the copy takes over its
// id, so references to the replaced list now lead to the new content.
TEST_F(PartsListTree, ACopyThatReplacesAnObjectTakesItsIdentity) {
  const OxDbObjectId listId = addList(L"TreeTest.Replacing");
  const OxDbObjectId replaced = addList(L"TreeTest.Replaced");
  OxDbIdMapping map;
  OxDbObjectId copy;
  {
    EvReadScope<PnDbPartList> source(listId);
    // The last argument is false, so children are not copied along.
    copyTreeNodeIntoDatabase(copy, *source.get(), &db, OxDbObjectId::kNull, false, L"", map, replaced, false);
  }
  EXPECT_EQ(copy, replaced);
  EvReadScope<PnDbPartList> list(replaced);
  EXPECT_EQ(list->getName(), L"TreeTest.Replacing");
  // Without an object to replace and without an owner nothing is copied.
  OxDbObjectId none;
  EvReadScope<PnDbPartList> source(listId);
  EXPECT_TRUE(
      copyTreeNodeIntoDatabase(none, *source.get(), &db, OxDbObjectId::kNull, false, L"", map, {}, false).isNull());
}

TEST_F(PartsListTree, TheSizeFilterNameIsTheNodesNameInText) {
  const OxDbObjectId listId = addList(L"TreeTest.Named");
  const OxDbObjectId item = addItem(listId, newItem(1, L"P"), L"C");
  auto* filter = new PnDbPartSizeFilter;
  filter->setName(L"450 mm Concrete Pipe");
  const OxDbObjectId id = addFilter(item, filter);
  EvRmCString name;
  // The name is set on the filter before it joins the item and is read back through its id.
  EXPECT_EQ(PnNetworkUtils::getSizeFilterName(name, id), L"450 mm Concrete Pipe");
  // The text variable was used by the call before. The null id must still give empty text and not
  // the earlier name.
  EXPECT_EQ(PnNetworkUtils::getSizeFilterName(name, OxDbObjectId::kNull), L"");
}

}  // namespace
