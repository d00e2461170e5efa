// PnDbPartListNullStructure.cpp — the null structure every parts list holds: finding and adding it.
#include <memory>

#include "catalog/PnDataField.h"
#include "catalog/PnDataFieldHeader.h"
#include "catalog/PnNetworkCatDef.h"
#include "ev/EvOpenScope.h"
#include "frame/PnResourceModule.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnDbPartList.h"
#include "partslist/PnDbPartSizeFilter.h"
#include "partslist/PnPartsListConstants.h"
#include "partslist/PnPartsListSlots.h"

namespace {

// Finds or adds a parts list's null structure, a structure family item whose single size filter
// holds one field. When the list has none, the item is described in full, handed to the list's
// addPartFamily, and reopened by id to receive its filter. The adding function also serves callers
// behind a slot that is filled during static initialization.
constexpr int kNullStructureName = 2189;
constexpr int kStructureDomain = 2;
constexpr int kNullStructurePartType = 101;
constexpr int kBoundingShapeSphere = 3;

// The null structure's one field: its catalog part id, the family id.
std::unique_ptr<PnDataField> nullStructureField(const EvRmCString& name) {
  PnDataField* made = nullptr;
  int status = 0;
  PnNetworkCatDef::instance()->createField(status, PnContextId::eCatalogPartId, 0, made);
  // The caller gets a null pointer when the field cannot be made and owns the field otherwise.
  if (status != 0 || made == nullptr) return nullptr;
  std::unique_ptr<PnDataField> field(made);
  field->getHeader()->setCode(name);
  field->getHeader()->setDescription(name);
  // The same text as the item's family id, so filter and family agree.
  field->setStringValue(EvRmCString(PnPartsListText::kNullStructureFamilyId));
  return field;
}

const bool g_slotFilled = [] {
  pnPartsListSlots().ensureNullStructure = &PnDbPartList::ensureNullStructure;
  return true;
}();

}  // namespace

OxDbObjectId PnDbPartList::getNullStructureSizeFilterId() const {
  OxDbObjectId found;
  for (const OxDbObjectId& id : getChildIds()) {
    const EvReadScope<PnDbPartFamilyItem> item(id);
    if (!item.isOpen() || item->getPartType() != kNullStructurePartType || item->getSizeFilterCount() != 1) continue;
    found = item->getSizeFilterAt(0);
  }
  return found;
}

OxDbObjectId PnDbPartList::ensureNullStructure(PnDbPartList& list, const OxDbObjectId& settingsNodeId) {
  if (list.hasNullStructure()) return list.getNullStructureSizeFilterId();
  const EvRmCString name = loadModuleString(kNullStructureName);
  auto* item = new PnDbPartFamilyItem;
  item->setName(name);
  item->setFamilyName(name);
  item->setFamilyId(EvRmCString(PnPartsListText::kNullStructureFamilyId));
  item->setDomain(kStructureDomain);
  item->setPartType(kNullStructurePartType);
  item->setShape(kStructureDomain, kBoundingShapeSphere);
  OxDbObjectId itemId;
  const EvRmCString allowed(PnPartsListText::kNullStructureAllowed);
  // The catalog id passed here is the text addPartFamily recognizes as fitting any structure
  // catalog. A refused item has already been deleted there, so `item` must not be touched after a
  // null answer.
  if (list.addPartFamily(itemId, item, allowed, allowed).isNull()) return OxDbObjectId::kNull;
  const EvWriteScope<PnDbPartFamilyItem> added(itemId);
  if (!added.isOpen()) return OxDbObjectId::kNull;
  // Made before the filter is allocated, so a failure leaves no filter to free; the family item
  // stays in the list.
  const std::unique_ptr<PnDataField> field = nullStructureField(name);
  if (field == nullptr) return OxDbObjectId::kNull;
  auto* filter = new PnDbPartSizeFilter;
  filter->addPartDataField(*field);
  filter->setName(name);
  added->setSettingsNodeId(settingsNodeId);
  OxDbObjectId filterId;
  return added->addSizeFilter(filterId, filter);
}
