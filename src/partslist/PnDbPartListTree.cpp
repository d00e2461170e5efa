// PnDbPartListTree.cpp — the parts list's family items and the drawing's parts lists.
#include <algorithm>
#include <unordered_map>
#include <utility>

#include "ev/EvOpenScope.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnDbNetworkCatalogDef.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnDbPartList.h"
#include "partslist/PnPartsListConstants.h"
#include "partslist/PnPartsListTree.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvDrawingSettings.h"

namespace {

// Keeps the family items of a parts list in order and manages whole lists under the drawing's
// catalog definition. The items are children of the list, but their sequence lives in an order
// index stored in each item: adding sets it, and counting and searching read it back through
// PnPartsListTree. Adding a family also settles which catalog each domain of the list belongs to,
// and later families are checked against that. Erasing a list first clears the drawing settings
// that name it, then removes it from the definition.
bool isNullStructureCatalog(const EvRmCString& catalogId) {
  return catalogId.equalsNoCase(PnPartsListText::kNullStructureAllowed);
}

// Writes the null id over each of the node's parts-list settings that names the list.
void clearListSettings(const OxDbObjectId& nodeId, const OxDbObjectId& listId) {
  const EvWriteScope<OxDbObject> node(nodeId);
  IPnAttributeBin* bin = IPnAttributeBin::of(node.get());
  if (bin == nullptr) return;
  for (std::uint32_t setting :
       {PnPartsListSetting::kDefaultPartsList, PnPartsListSetting::kStormSewerImportPartsList}) {
    // The value is read as an object id below, so settings of another kind are passed over.
    if (!PnAttribute::isObjectIdKind(PnAttribute::kindOf(setting))) continue;
    PnAttribute value(setting);
    // Settings that name a different list keep their value.
    if (!bin->getAttribute(value, nullptr) || value.objectIdValue() != listId) continue;
    value.setObjectIdValue(OxDbObjectId::kNull);
    bin->setAttribute(value, nullptr);
  }
}

}  // namespace

OxDbObjectId PnDbPartList::addPartFamily(OxDbObjectId& id, PnDbPartFamilyItem* item, const EvRmCString& catalogId,
                                         const EvRmCString& catalogDescription) {
  id.setNull();
  if (item == nullptr) return id;
  const int count = getPartFamilyCount();
  const int domain = item->getDomain();
  bool accepted = true;
  // With zero or one item present the catalog is taken over, not compared. For example, a null
  // structure joins at count 0 and leaves the ids alone, a pipe family joins at count 1 and sets
  // the pipe catalog, and from count 2 on a pipe family of another catalog is refused.
  if (count <= 1) {
    // The first families set the list's catalogs; the null structure fits any catalog.
    if (domain == PnDomain::ePipe || (domain == PnDomain::eStructure && !isNullStructureCatalog(catalogId))) {
      setCatalogId(domain, catalogId);
      setCatalogDescription(domain, catalogDescription);
    }
  } else if (!catalogId.empty() || !catalogDescription.empty()) {
    if (domain == PnDomain::ePipe || domain == PnDomain::eStructure) {
      const bool pipe = domain == PnDomain::ePipe;
      if (!pipe && isNullStructureCatalog(catalogId)) {
        accepted = true;
      } else {
        // A domain that has no catalog yet adopts this family's. The comparison below then
        // succeeds, unless the id could not be written, in which case the family is refused.
        if ((pipe ? m_pipeCatalogId : m_structureCatalogId).empty()) {
          setCatalogId(domain, catalogId);
          setCatalogDescription(domain, catalogDescription);
        }
        accepted = (pipe ? m_pipeCatalogId : m_structureCatalogId).equalsNoCase(catalogId);
      }
    } else {
      // Outside the two domains there is no catalog to compare with, so a family that names one is
      // refused.
      accepted = false;
    }
  }
  if (accepted && assertWriteEnabled() == Oxad::eOk) {
    // The count was taken before the item joins: with items 0, 1 and 2 present the new one gets 3.
    item->setOrderIndex(count);
    addChild(id, item);
  }
  // A refused item never entered the drawing.
  if (id.isNull() && !item->isDatabaseResident()) delete item;
  return id;
}

void PnDbPartList::removePartFamily(const OxDbObjectId& familyItemId) {
  PnPartsListTree::remove<PnDbPartFamilyItem>(*this, familyItemId);
}

OxDbObjectId PnDbPartList::getPartFamilyAt(int orderIndex) const {
  return PnPartsListTree::childAt<PnDbPartFamilyItem>(*this, orderIndex);
}

int PnDbPartList::getPartFamilyCount() const { return getChildCount(); }

int PnDbPartList::getSizeCount(int domain) const {
  // One walk: the domain and filter count of each item come with the order index.
  std::unordered_map<OxDbObjectId, std::pair<int, int>> items;
  const auto index = PnPartsListTree::byOrder<PnDbPartFamilyItem>(*this, [&items](const PnDbPartFamilyItem& item) {
    items.emplace(item.objectId(), std::pair<int, int>(item.getDomain(), item.getSizeFilterCount()));
  });
  int sizes = 0;
  const int count = getPartFamilyCount();
  // Items whose index lies outside the range are not counted. With three items at 0, 1 and 5, the
  // filters of the one at 5 are left out.
  for (int i = 0; i < count; ++i) {
    const auto it = index.find(i);
    if (it == index.end()) continue;
    const auto& [itemDomain, filters] = items.at(it->second);
    if (itemDomain == domain) sizes += filters;
  }
  return sizes;
}

bool PnDbPartList::checkFamilyOrder(bool repair) {
  const std::vector<OxDbObjectId> children = getChildIds();
  std::vector<int> orders;
  orders.reserve(children.size());
  for (const OxDbObjectId& id : children) {
    const EvReadScope<PnDbPartFamilyItem> item(id);
    if (item.isOpen()) orders.push_back(item->getOrderIndex());
  }
  // An item that did not open has an unknown index, so the check fails and nothing is renumbered.
  if (orders.size() < children.size()) return false;
  std::sort(orders.begin(), orders.end());
  // After sorting, equal indexes stand side by side. Gaps pass, so 0, 2, 5 is in order while 0, 1,
  // 1 is not.
  if (std::adjacent_find(orders.begin(), orders.end()) == orders.end()) return true;
  // Renumbering does not change the answer: false still tells the caller that the list was found
  // out of order.
  if (repair && assertWriteEnabled() == Oxad::eOk) {
    int next = 0;
    for (const OxDbObjectId& id : children) {
      const EvWriteScope<PnDbPartFamilyItem> item(id);
      if (item.isOpen()) item->setOrderIndex(next++);
    }
  }
  return false;
}

bool PnDbPartList::hasNullStructure() const {
  std::unordered_map<OxDbObjectId, int> partTypes;
  const auto index = PnPartsListTree::byOrder<PnDbPartFamilyItem>(
      *this, [&partTypes](const PnDbPartFamilyItem& item) { partTypes.emplace(item.objectId(), item.getPartType()); });
  const int count = getPartFamilyCount();
  for (int i = 0; i < count; ++i) {
    const auto it = index.find(i);
    // Only the part type is looked at, so a null structure without a size filter counts too.
    if (it != index.end() && partTypes.at(it->second) == PnPartTypeId::eStructNull) return true;
  }
  return false;
}

OxDbObjectId PnDbPartList::addPartsList(OxDbObjectId& id, PnDbPartList* list, OxDbDatabase* db, bool create) {
  id.setNull();
  if (list == nullptr) return id;
  const EvWriteScope<PnDbNetworkCatalogDef> definition(getCatalogDefId(db, create));
  // A list that is not taken is not deleted here; with a null answer it still belongs to the
  // caller.
  if (definition.isOpen()) definition->addChild(id, list);
  return id;
}

bool PnDbPartList::getPartsListIds(OxDbDatabase* db, std::vector<OxDbObjectId>& ids) {
  ids.clear();
  const EvReadScope<PnDbNetworkCatalogDef> definition(getCatalogDefId(db, false));
  if (!definition.isOpen()) return false;
  ids = definition->getChildIds();
  // A definition without any lists gives false, just as a missing definition does.
  return !ids.empty();
}

OxDbObjectId PnDbPartList::getCatalogDefId(OxDbDatabase* db, bool create) {
  return PnDbNetworkCatalogDef::getCatalogDefId(db, create);
}

bool PnDbPartList::erasePartsList(const OxDbObjectId& listId, OxDbDatabase* db) {
  const OxDbObjectId definitionId = getCatalogDefId(db, false);
  if (definitionId.isNull() || !listId.isValid()) return false;
  const OxDbObjectId settingsId = PnvDrawingSettings::nodeId(db, PnDbPartFamilyItem::kSettingsNodePath, false);
  if (!settingsId.isNull()) {
    // Cleared before the removal, so that no such setting is left naming a list that is gone. They
    // stay cleared even when the removal below fails.
    clearListSettings(settingsId, listId);
    for (const OxDbObjectId& child : PnvDrawingSettings::childNodeIds(db, PnDbPartFamilyItem::kSettingsNodePath))
      clearListSettings(child, listId);
  }
  const EvWriteScope<PnDbNetworkCatalogDef> definition(definitionId);
  return definition.isOpen() && definition->removeChild(listId) == Oxad::eOk;
}
