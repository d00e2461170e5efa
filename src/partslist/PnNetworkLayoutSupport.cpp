// PnNetworkLayoutSupport.cpp — size-filter choices, references and names of new network parts.
#include "partslist/PnNetworkLayoutSupport.h"

#include "ev/EvOpenScope.h"
#include "network/PnDbNetwork.h"
#include "network/PnNetworkAttributeIds.h"
#include "ox/OxDbDatabase.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnNetworkUtils.h"
#include "partslist/PnDbPartSizeFilter.h"
#include "partslist/PnPartsListSlots.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"

namespace PnNetworkLayout {

// Gathers what new pipes and structures share when they are laid out. Choices are read from a size
// filter into a plain struct and the filter is closed, so they can be applied later without
// holding it open; ids of erased objects become null on the way, which makes the later step pick a
// default. Liveness is tested by opening the object for read and closing it at once, so an object
// that cannot be opened counts as not live. Further helpers copy network references to a part,
// name it, and index a drawing's objects by name.
bool isLive(const OxDbObjectId& id) {
  if (id.isNull()) return false;
  OxDbObject* object = nullptr;
  if (oxdbOpenObject(object, id, OxDb::kForRead) != Oxad::eOk) return false;
  object->close();
  return true;
}

namespace {

OxDbObjectId liveOrNull(const OxDbObjectId& id) { return isLive(id) ? id : OxDbObjectId::kNull; }

}  // namespace

SizeFilterChoices readSizeFilter(const OxDbObjectId& sizeFilterId) {
  SizeFilterChoices choices;
  PnDbPartSizeFilter* filter = nullptr;
  if (PnDbPartSizeFilter::open(filter, sizeFilterId, OxDb::kForRead) != Oxad::eOk) return choices;
  choices.opened = true;
  choices.styleId = liveOrNull(filter->getStyleId());
  choices.ruleSetId = liveOrNull(filter->getRuleSetId());
  choices.materialId = liveOrNull(filter->getMaterialId());
  choices.payItems = filter->getPayItems();
  PnNetworkUtils::getPartDescription(*filter, choices.description);
  filter->close();
  return choices;
}

void applySizeFilterChoices(PnDbNetworkPart& part, const SizeFilterChoices& choices, bool isPipe, OxDbDatabase* db) {
  const PnPartsListSlots& slots = pnPartsListSlots();
  const auto standard = [db](OxDbObjectId (*slot)(OxDbDatabase*, bool)) {
    return slot != nullptr ? slot(db, true) : OxDbObjectId::kNull;
  };
  OxDbObjectId style = choices.styleId;
  if (style.isNull()) style = standard(isPipe ? slots.defaultPipeStyleId : slots.defaultStructureStyleId);
  // A null style is not written, so the part keeps the one it has; the rule set below is written
  // even when it is null.
  if (!style.isNull()) part.setStyleId(style);
  if (!choices.opened) return;
  OxDbObjectId rules = choices.ruleSetId;
  if (rules.isNull()) rules = standard(isPipe ? slots.defaultPipeRulesId : slots.defaultStructureRulesId);
  part.setRuleSetId(rules);
  // The filter's material wins; without one the drawing's current material is used, and without a
  // drawing as well a null id is stored.
  OxDbObjectId material = choices.materialId;
  if (material.isNull() && db != nullptr) material = db->currentMaterialId();
  PnAttribute value(PnNetworkAttribute::kFrameworkReference);
  value.setObjectIdValue(material);
  part.setAttribute(value, nullptr);
}

OxDbObjectId networkObjectId(const PnDbNetwork& network, std::uint32_t attributeId) {
  PnAttribute value(attributeId);
  if (!network.getAttribute(value, nullptr)) return OxDbObjectId::kNull;
  return value.objectIdValue();
}

std::map<std::wstring, OxDbObjectId> objectsByName(OxDbDatabase* db, const OxRxClass* cls) {
  std::map<std::wstring, OxDbObjectId> named;
  if (db == nullptr || cls == nullptr) return named;
  std::vector<OxDbObjectId> ids;
  db->appendObjectIdsOfClass(cls, ids);
  for (const OxDbObjectId& id : ids) {
    OxDbObject* object = nullptr;
    if (oxdbOpenObject(object, id, OxDb::kForRead) != Oxad::eOk) continue;
    std::wstring name;
    // emplace does not replace an entry, so of two objects named A the id met first stays. Objects
    // without a name are left out.
    if (IPnAttributeBin::readName(object, name)) named.emplace(name, id);
    object->close();
  }
  return named;
}

void copyNetworkReferences(const PnDbNetwork& network, PnDbNetworkPart& part) {
  for (const std::uint32_t id : {PnNetworkAttribute::kReferenceSurface, PnNetworkAttribute::kReferenceAlignment}) {
    PnAttribute value(id);
    // A reference the network lacks is written as null, which clears a value the part had before.
    value.setObjectIdValue(networkObjectId(network, id));
    part.setAttribute(value, nullptr);
  }
}

void setPartName(PnDbNetworkPart& part, const EvRmCString& name) {
  part.setName(name);
  PnAttribute value(PnCommonAttribute::kName);
  value.setText(name);
  part.setAttribute(value, nullptr);
}

}  // namespace PnNetworkLayout
