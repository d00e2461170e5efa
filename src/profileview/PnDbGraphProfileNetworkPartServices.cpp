// PnDbGraphProfileNetworkPartServices.cpp — framework and host slots of PnDbGraphProfileNetworkPart: class id, explode, settings, class records, named ids and the bin's extra slots.
#include <optional>

#include "ev/EvWriteUpgrade.h"
#include "frame/PnServiceLookup.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "parts/PnComClassId.h"
#include "parts/PnNetworkPropertyFieldFilter.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnBaseServices.h"
#include "pnv/PnvClassRecords.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvNameTemplates.h"
#include "pnv/PnvObjectNameList.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"
#include "structure/PnDbStructure.h"
#include "structure/PnUserParamVec.h"

namespace {

// The pipe domain of the property display's filters.
constexpr std::uint32_t kPipeFilterDomain = 1;

OxDbDatabase* orWorkingDatabase(OxDbDatabase* db) {
  // Still null when the host has no working database, which is why getClassAttributeIds tests the
  // result again.
  return db != nullptr ? db : oxdbHostApplicationServices()->workingDatabase();
}

void handToBaseServices(const OxDbObjectId& id) {
  if (PnBaseServices* services = getBaseServices()) services->relationsChanged(id);
}

}  // namespace

Oxad::ErrorStatus PnDbGraphProfileNetworkPart::subGetClassID(WinGuid& classId) const {
  // Made once per process; a failed conversion leaves it to be tried again.
  static std::optional<WinGuid> cached;
  return pnResolveComClassId(kClassIdResource, cached, classId);
}

Oxad::ErrorStatus PnDbGraphProfileNetworkPart::explode(std::vector<OxDbEntity*>& entities) const {
  const auto* imp = PnImpEnt::cast(implementation());
  // A part that is not explodable reports eOk and adds no entities, so the caller sees success
  // with nothing produced.
  if (imp != nullptr && imp->isExplodable()) return PnDbGraphProfileNetworkPartBase::explode(entities);
  return Oxad::eOk;
}

bool PnDbGraphProfileNetworkPart::isEditableHere(std::int32_t viewport, std::uint8_t flags) const {
  const Imp* imp = impForRead<Imp>();
  // Without read access the answer is no.
  return imp != nullptr && imp->isEditableHere(viewport, flags);
}

// Passes on this part's own id, not that of the object added; relatedObjectRemoved does the same,
// so both report only that the relations of this part changed.
void PnDbGraphProfileNetworkPart::relatedObjectAdded(const OxDbObjectId&) { handToBaseServices(objectId()); }

void PnDbGraphProfileNetworkPart::relatedObjectRemoved(const OxDbObjectId&) { handToBaseServices(objectId()); }

bool PnDbGraphProfileNetworkPart::getSettings(OxDbObjectId& nodeId) const {
  // A part outside any drawing has a null database, which the static lookup replaces with the
  // working one.
  return getGraphRegionSetting(nodeId, database());
}

bool PnDbGraphProfileNetworkPart::getGraphRegionSetting(OxDbObjectId& nodeId, OxDbDatabase* db) {
  // A lookup: the drawing gets no node for it.
  nodeId = PnvDrawingSettings::nodeId(orWorkingDatabase(db), kGraphRegionSettingsKey, false);
  return !nodeId.isNull();
}

void PnDbGraphProfileNetworkPart::registerClassRecordIds() {
  // The values the part answers itself: the crossing values, the network part and the
  // common texts it asks its network part for.
  std::vector<std::uint32_t> ids{PnCommonAttribute::kName, PnCommonAttribute::kDescription, kNetworkPartReferenceId};
  // Both ends are included, so the loop adds six ids, 0x0205A10D to 0x0205A112, to the three
  // above: nine in all.
  for (std::uint32_t id = 0x0205A10D; id <= 0x0205A112; ++id) ids.push_back(id);
  PnvClassRecords::registerClassIds(desc(), std::move(ids));
}

bool PnDbGraphProfileNetworkPart::getClassAttributeIds(PnAttribute& record, OxDbDatabase* db) {
  db = orWorkingDatabase(db);
  if (db == nullptr) return false;
  const PnvClassRecord* classRecord = PnvClassRecords::obtain(db, desc());
  if (classRecord == nullptr) return false;
  // The caller's record is replaced only once the class record is there, so it is untouched when
  // the method returns false.
  record = PnAttribute(kClassAttributeIdList);
  record.setIdList(classRecord->attributeIds(0));
  return true;
}

bool PnDbGraphProfileNetworkPart::getAllNamedIds(PnvObjectNameList& list, OxDbDatabase* db) {
  db = orWorkingDatabase(db);
  list.resetFor(db);
  std::vector<OxDbObjectId> ids;
  // The result reports what getAllIds found, not what was listed: it can be true with an empty
  // list when no part opened or had a readable name.
  const bool found = getAllIds(ids, db);
  for (const OxDbObjectId& id : ids) {
    // Proxies and objects of other classes are passed over by the typed open.
    const PnOpenedObject<PnDbGraphProfileNetworkPart> part(id, OxDb::kForRead,
                                                           PnOpenedObject<PnDbGraphProfileNetworkPart>::Typed{});
    std::wstring name;
    // The name is read only after the typed open succeeded; a part whose name cannot be read is
    // left out of the list.
    if (part && IPnAttributeBin::readName(part.get(), name)) list.append(id, name);
  }
  return found;
}

void PnDbGraphProfileNetworkPart::listTemplateFields(const PnvNameTemplateContext& context,
                                                     std::vector<std::uint32_t>& ids) const {
  // The base fields come first and the counter is appended, so the order in ids is base, then
  // counter.
  PnAttributeBinBase::listTemplateFields(context, ids);
  ids.push_back(PnvNameTemplates::kCounterTextAttribute);
}

bool PnDbGraphProfileNetworkPart::getFieldFilter(std::unique_ptr<PnNetworkPropertyFieldFilter>& holder,
                                                 std::uint8_t contextKind, std::uint32_t contextCode) const {
  // Both conditions must hold: kind 1 or 10, together with the profile-part context code. Kind 2
  // with the right code is refused, and then holder is left as it was.
  if ((contextKind != 1 && contextKind != 10) || contextCode != kProfilePartContextCode) return false;
  PnNetworkPropertyFieldFilter::replaceIn(holder, kPipeFilterDomain, nullptr);
  return true;
}

int PnDbGraphProfileNetworkPart::expandAttribute(std::uint32_t attributeId,
                                                 std::unique_ptr<PnUserParamVec>& params) const {
  // The typed open succeeds only for a structure. For a pipe, or a network part that cannot be
  // read, the result is 0 and params is not touched.
  const PnOpenedObject<PnDbStructure> structure(getNetworkPartId(), OxDb::kForRead,
                                                PnOpenedObject<PnDbStructure>::Typed{});
  return structure ? structure->expandAttribute(attributeId, params) : 0;
}

void PnDbGraphProfileNetworkPart::commandEnded() {
  {
    // The braces end the upgrade before requestUpdate runs. When the upgrade fails the undo record
    // is skipped, but the update is still requested.
    EvWriteUpgrade self(*this);
    // The write check records undo for the values the command changed.
    if (self.status() == Oxad::eOk) assertWriteEnabled();
  }
  requestUpdate();
}
