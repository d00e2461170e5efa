// PnNetworkUtilsSwapPartSize.cpp — an existing network part given the family and size of another parts-list entry.
//
// The part keeps its identity, place and connections; its definition, catalog data,
// description, style, material, rule set, pay items and run-time data become the entry's.
// Each step changes the part as it goes: a failure later on leaves the earlier changes.
#include <utility>
#include <vector>

#include "catalog/PnDataField.h"
#include "catalog/PnPartCatalogId.h"
#include "frame/PnResourceModule.h"
#include "network/PnDbNetwork.h"
#include "network/PnNetworkAttributeIds.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnDbPartList.h"
#include "partslist/PnDbPartPropertyMappings.h"
#include "partslist/PnDbPartSizeFilter.h"
#include "partslist/PnNetworkLayoutSupport.h"
#include "partslist/PnPartMgr.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnMessageService.h"
#include "siblings/PnPayItemService.h"
#include "structure/PnDbStructure.h"
#include "structure/PnStructureAttributeRules.h"

namespace {

constexpr int kMessageTitle = 2213;
constexpr int kNotFittedText = 2521;
constexpr int kWarningKind = 2;
constexpr int kPartsListNotOpen = 2;

void swapPipe(int& status, const OxDbObjectId& pipeId, const EvRmCString& familyId, const OxDbObjectId& sizeFilterId,
              OxDbDatabase* db) {
  PnPartMgr manager(PnNetworkUtils::getPartCatalogOfPart(pipeId));
  manager.setDatabase(db);
  if (!manager.setPipeFamily(familyId) || !manager.setPipeSizeFilter(sizeFilterId)) {
    status = PnPartMgr::eFamilyNotLoadable;
    return;
  }
  manager.setPipeId(pipeId);
  manager.resizePipeToCurrentRow(status, pipeId);
}

void swapStructure(int& status, const OxDbObjectId& structureId, const EvRmCString& familyId,
                   const OxDbObjectId& sizeFilterId, OxDbDatabase* db) {
  PnPartCatalogId catalogId;
  {
    const PnOpenedObject<PnDbNetworkPart> structure(structureId, OxDb::kForRead);
    if (!structure) {
      status = structure.status();
      return;
    }
    const PnOpenedObject<PnDbNetwork> network(structure->getNetworkId(), OxDb::kForRead);
    if (!network) {
      status = network.status();
      return;
    }
    const PnOpenedObject<PnDbPartList> list(
        PnNetworkLayout::networkObjectId(*network, PnNetworkAttribute::kPartList), OxDb::kForRead);
    if (!list) {
      status = kPartsListNotOpen;
      return;
    }
    catalogId = PnPartCatalogId(list->getCatalogId(PnDomain::eStructure), list->getCatalogId(PnDomain::ePipe));
  }
  PnPartMgr manager(catalogId);
  manager.setDatabase(db);
  if (!manager.setStructureSizeFilter(familyId, sizeFilterId)) {
    status = PnPartMgr::eFamilyNotLoadable;
    return;
  }
  manager.setStructureId(structureId);
  manager.createStructure(status, db, nullptr);
  if (status != 0) return;
  manager.setFromStructureId(status, structureId);
  if (status != 0) return;
  // The new size stays even when it cannot be fitted to the pipes: the user is told.
  int fitted = 0;
  manager.resizeStructure(fitted, structureId, true);
  if (fitted != 0) PnMessageService::show(kWarningKind, loadModuleString(kMessageTitle), loadModuleString(kNotFittedText));
}

// Every run-time field of the part goes, each by its own context id and index, and the
// filter's Runtime_Append fields take their place: the last write's status.
int replaceRuntimeFields(PnDbNetworkPart& part, const PnNetworkPartRecord* filterRecord) {
  std::vector<std::pair<int, int>> old;
  if (PnNetworkPartRecord* own = part.getPartDataRecord())
    for (int i = 0; i < own->getFieldCount(); ++i)
      if (const PnNetworkPartDataField* entry = own->fieldAt(i); entry != nullptr && entry->getDataField() != nullptr)
        old.emplace_back(entry->getDataField()->getContextId(), entry->getDataField()->getIndex());
  for (const auto& [contextId, index] : old) part.removePartDataField(contextId, index);
  int status = 0;
  if (filterRecord == nullptr) return status;
  for (int i = 0; i < filterRecord->getFieldCount(); ++i) {
    const PnNetworkPartDataField* entry = filterRecord->fieldAt(i);
    const PnDataField* field = entry != nullptr ? entry->getDataField() : nullptr;
    if (field == nullptr || field->getHeader() == nullptr ||
        field->getHeader()->getDataSource() != PnDataSource::eRuntimeAppend)
      continue;
    status = part.setRuntimePartDataField(*field);
  }
  return status;
}

// Description, run-time data, style, material, rule set and pay items of the entry.
int takeEntryProperties(const OxDbObjectId& partId, const OxDbObjectId& sizeFilterId) {
  const PnNetworkLayout::SizeFilterChoices choices = PnNetworkLayout::readSizeFilter(sizeFilterId);
  if (!choices.opened) return 0;
  int status = 0;
  {
    const PnOpenedObject<PnDbPartSizeFilter> filter(sizeFilterId, OxDb::kForRead);
    const PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForWrite);
    if (!filter) return 0;
    if (!part) return part.status();
    if (PnDbPipe* pipe = PnDbPipe::cast(part.get()))
      pipe->setDescription(choices.description);
    else if (PnDbStructure* structure = PnDbStructure::cast(part.get()))
      structure->setDescriptionText(choices.description);
    status = replaceRuntimeFields(*part, filter->getPartDataRecord());
    if (choices.styleId.isValid()) part->setStyleId(choices.styleId);
    if (choices.materialId.isValid()) {
      PnAttribute material(PnNetworkAttribute::kFrameworkReference);
      material.setObjectIdValue(choices.materialId);
      part->setAttribute(material, nullptr);
    }
    if (choices.ruleSetId.isValid()) part->setRuleSetId(choices.ruleSetId);
  }
  PnPayItemService::assign(partId, choices.payItems);
  return status;
}

// Whether the drawing's property mappings (made when missing) hold an entry for the family.
bool hasPropertyMappingEntry(OxDbDatabase* db, const EvRmCString& catalogId, const EvRmCString& familyId) {
  const PnOpenedObject<PnDbPartPropertyMappings> mappings(PnDbPartPropertyMappings::getMappingsId(db, true),
                                                          OxDb::kForRead);
  return mappings && mappings->hasMappings(catalogId, familyId);
}

}  // namespace

void PnNetworkUtils::swapPartSize(int& status, const OxDbObjectId& partId, const EvRmCString& familyId,
                                  const OxDbObjectId& sizeFilterId) {
  status = 0;
  if (familyId.empty()) {
    status = PnPartMgr::eFamilyNotLoadable;
    return;
  }
  if (!partId.isValid() || !sizeFilterId.isValid()) {
    status = Oxad::eKeyNotFound;
    return;
  }
  int domain = 0;
  OxDbDatabase* db = nullptr;
  {
    const PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForRead);
    if (!part) {
      status = part.status();
      return;
    }
    domain = part->getPartDomain();
    db = part->database();
  }
  if (domain == PnDomain::ePipe)
    swapPipe(status, partId, familyId, sizeFilterId, db);
  else if (domain == PnDomain::eStructure)
    swapStructure(status, partId, familyId, sizeFilterId, db);
  else
    status = PnPartMgr::eFamilyNotLoadable;
  if (status != 0) return;
  status = takeEntryProperties(partId, sizeFilterId);
  if (status != 0 || domain != PnDomain::eStructure) return;
  // With an entry of the drawing's property mappings for the structure's catalog and
  // family the mappings apply to it; without one the inlet type goes back to none.
  const PnOpenedObject<PnDbStructure> structure(partId, OxDb::kForWrite);
  if (!structure) return;
  if (hasPropertyMappingEntry(structure->database(), structure->getCatalogId(), structure->getCatalogPartId())) {
    structure->applyPartPropertyMappings(true);
    return;
  }
  PnAttribute inlet(PnStructureAttr::kInletType);
  inlet.setIntValue(0);
  structure->setAttribute(inlet, nullptr);
}
