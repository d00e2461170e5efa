// PnPartsListTestSupport.h — a drawing with a catalog definition and parts lists, standard styles, hand-made records.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <ios>
#include <string>

#include "ev/EvOpenScope.h"
#include "land/PnDbStyle.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbMemoryFiler.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnDbNetworkCatalogDef.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnDbPartList.h"
#include "partslist/PnDbPartSizeFilter.h"
#include "partslist/PnPartsListConstants.h"
#include "partslist/PnPartsListSlots.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvNameRegistry.h"

namespace pntest {

// The standard styles and rule sets of a drawing as the style code will give them: one
// style object each, kept in the named objects dictionary under its kind's key and made
// on the first request with `create`.
template <const wchar_t* Key>
OxDbObjectId standardStyle(OxDbDatabase* db, bool create) {
  EvReadScope<OxDbDictionary> named(db->namedObjectsDictionaryId());
  OxDbObjectId id;
  if (named->getAt(Key, id) == Oxad::eOk || !create || named->upgradeOpen() != Oxad::eOk) return id;
  auto* style = new PnDbStyle;
  if (named->setAt(Key, style, id) == Oxad::eOk) style->close();
  return id;
}
inline constexpr wchar_t kPipeStyleKey[] = L"TEST_STANDARD_PIPE_STYLE";
inline constexpr wchar_t kPipeRulesKey[] = L"TEST_STANDARD_PIPE_RULES";
inline constexpr wchar_t kStructureStyleKey[] = L"TEST_STANDARD_STRUCTURE_STYLE";
inline constexpr wchar_t kStructureRulesKey[] = L"TEST_STANDARD_STRUCTURE_RULES";

// The null id answered for the default of an id with a slot that counts its calls.
inline int g_styleSlotCalls = 0;
inline OxDbObjectId countedPipeStyle(OxDbDatabase* db, bool create) {
  ++g_styleSlotCalls;
  return standardStyle<kPipeStyleKey>(db, create);
}

// A drawing (the working one while the test runs) with its catalog definition. The
// parts-list slots of styles and rules are filled by the standard styles above, and
// put back afterwards.
class PartsListDrawing : public ::testing::Test {
protected:
  void SetUp() override {
    PnNetworkPartEnumMapMgr::initFixedMaps();
    PnNetworkPartEnumMapMgr::initExtensibleMaps();
    m_savedSlots = pnPartsListSlots();
    PnPartsListSlots& slots = pnPartsListSlots();
    slots.defaultPipeStyleId = &countedPipeStyle;
    slots.defaultPipeRulesId = &standardStyle<kPipeRulesKey>;
    slots.defaultStructureStyleId = &standardStyle<kStructureStyleKey>;
    slots.defaultStructureRulesId = &standardStyle<kStructureRulesKey>;
    g_styleSlotCalls = 0;
    m_savedWorking = oxdbHostApplicationServices()->workingDatabase();
    oxdbHostApplicationServices()->setWorkingDatabase(&db);
    definitionId = PnDbPartList::getCatalogDefId(&db, true);
    ASSERT_FALSE(definitionId.isNull());
  }
  void TearDown() override {
    pnPartsListSlots() = m_savedSlots;
    oxdbHostApplicationServices()->setWorkingDatabase(m_savedWorking);
  }

  // The drawing's "PnPipeNetwork" node as the base module prepares it, with the drawing's
  // defaults, less the given settings: the node of a drawing that lacks them. Each must
  // have been there to remove.
  void removeRootSettings(std::initializer_list<std::uint32_t> ids) {
    ASSERT_FALSE(PnvDrawingSettings::nodeId(&db, PnDbPartFamilyItem::kSettingsNodePath, true).isNull());
    for (const std::uint32_t id : ids)
      ASSERT_TRUE(PnvDrawingSettings::remove(&db, PnDbPartFamilyItem::kSettingsNodePath, id)) << std::hex << id;
  }

  OxDbObjectId addList(const wchar_t* name) {
    auto* list = new PnDbPartList;
    list->setName(name);
    OxDbObjectId id;
    PnDbPartList::addPartsList(id, list, &db, true);
    EXPECT_FALSE(id.isNull());
    return id;
  }

  static PnDbPartFamilyItem* newItem(int domain, const wchar_t* familyId, int partType = 0) {
    auto* item = new PnDbPartFamilyItem;
    item->setDomain(domain);
    item->setFamilyId(familyId);
    item->setFamilyName(familyId);
    if (partType != 0) item->setPartType(partType);
    return item;
  }

  // Adds the item to the list with the catalog; the item's id (null when refused).
  static OxDbObjectId addItem(const OxDbObjectId& listId, PnDbPartFamilyItem* item, const wchar_t* catalogId) {
    EvWriteScope<PnDbPartList> list(listId);
    OxDbObjectId id;
    list->addPartFamily(id, item, catalogId, catalogId);
    return id;
  }

  static OxDbObjectId addFilter(const OxDbObjectId& itemId, PnDbPartSizeFilter* filter = new PnDbPartSizeFilter) {
    EvWriteScope<PnDbPartFamilyItem> item(itemId);
    OxDbObjectId id;
    item->addSizeFilter(id, filter);
    return id;
  }

  template <class T>
  static int orderOf(const OxDbObjectId& id) {
    EvReadScope<T> node(id);
    return node.isOpen() ? node->getOrderIndex() : -1;
  }

  OxDbDatabase db;
  OxDbObjectId definitionId;

private:
  PnPartsListSlots m_savedSlots;
  OxDbDatabase* m_savedWorking = nullptr;
};

// A record made by hand: the base class's part as a new object of the base files it,
// then the class's own fields, read back at `version`.
template <class Base>
void beginRecord(OxDbMemoryFiler& filer, std::int16_t version) {
  filer.setObjectVersion(version);
  Base base;
  ASSERT_EQ(base.dwgOutFields(&filer), Oxad::eOk);
}

inline Oxad::ErrorStatus readRecord(OxDbObject& object, OxDbMemoryFiler& filer, std::int16_t version) {
  filer.reset();
  filer.setObjectVersion(version);
  return object.dwgInFields(&filer);
}

}  // namespace pntest
