// PnNetworkUtilsStructureRepair.cpp — checks of a part against its size filter, and repairs of structure bodies and blocks.
//
// Drawings that were copied, exchanged or whose catalog content changed can hold
// structures whose definition lost its block or whose body no longer builds; the network's
// repair passes find them here and rebuild the body from the parts list or copy a block
// from another structure of the same size.
#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnPartSizeRow.h"
#include "ev/EvOpenScope.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBlockTable.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbIdMapping.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkPartViewDef.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnDbPartSizeFilter.h"
#include "partslist/PnPartFactoryStructures.h"
#include "structure/PnDbStructure.h"

namespace {

// Detects parts that no longer fit their size filter and structures whose body cannot be built,
// and offers two repairs. One rebuilds the body from the size row of a parts-list filter; the
// other clones the block of another structure's definition into the damaged one. Both take a
// repair entry naming the structure, and the rebuild also records there whether a filter was
// found. Objects are read in short scopes, and write access is taken only once the lookups have
// succeeded.
std::uint32_t dataSourceOf(const PnDataField* field) {
  return field != nullptr && field->getHeader() != nullptr ? field->getHeader()->getDataSource() : 0;
}

bool isNullStructure(const PnDbNetworkPart& part) { return part.getPartType() == PnPartTypeId::eStructNull; }

}  // namespace

// Compares where the fields come from, not their values: a field with data source 1 in the record
// and 2 in the filter is a difference, while equal sources with unequal values are not. Fields the
// filter lacks are skipped, and a null entry in the record counts as a difference at once.
bool PnNetworkUtils::sizeRecordDiffersFromFilter(const PnDataRecord& sizeRecord, const PnNetworkPartRecord& filterRecord) {
  for (const PnDataField* field : sizeRecord.fields()) {
    if (field == nullptr) return true;
    const PnNetworkPartDataField* same = filterRecord.fieldAt(filterRecord.findField(field->getContextId(), field->getIndex()));
    if (same != nullptr && dataSourceOf(same->getDataField()) != dataSourceOf(field)) return true;
  }
  return false;
}

bool PnNetworkUtils::partDiffersFromSizeFilter(const OxDbObjectId& partId, const OxDbObjectId& sizeFilterId) {
  const PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForRead);
  const PnOpenedObject<PnDbPartSizeFilter> filter(sizeFilterId, OxDb::kForRead);
  if (!part || !filter) return false;
  const PnDataRecord* sizeRecord = part->getPartSizeRecord();
  const PnNetworkPartRecord* filterRecord = filter->getPartDataRecord();
  // False therefore means either "no difference" or "nothing to compare"; callers cannot tell the
  // two apart.
  if (sizeRecord == nullptr || sizeRecord->getFieldCount() == 0 || filterRecord == nullptr) return false;
  return sizeRecordDiffersFromFilter(*sizeRecord, *filterRecord);
}

bool PnNetworkUtils::isStructureBodyMissing(const OxDbObjectId& structureId) {
  PnDbStructure* structure = nullptr;
  if (PnDbStructure::open(structure, structureId, OxDb::kForRead) != Oxad::eOk) return false;
  bool missing = false;
  // Null structures are exempt, so they are never reported as missing a body.
  if (!isNullStructure(*structure)) {
    Oxad::ErrorStatus status = Oxad::eOk;
    OxDb3dSolid body;
    structure->getBodySolid(status, body);
    missing = status != Oxad::eOk || body.isNull();
  }
  structure->close();
  return missing;
}

// True only when a missing body was rebuilt with factory status 0. An intact body, or a structure
// that cannot be opened, returns false before `sizeFilterFound` is touched.
bool PnNetworkUtils::rebuildStructureBody(StructureRepairEntry& entry) {
  if (!isStructureBodyMissing(entry.structureId)) return false;
  OxDbObjectId sizeFilterId;
  // The return value is ignored because it is true only for an exact match. The id may still hold
  // a filter matching just the size key, or the family's first one, and either is accepted here
  // and sets `sizeFilterFound` to 1.
  findPartSizeFilter(entry.structureId, sizeFilterId);
  entry.sizeFilterFound = sizeFilterId.isValid() ? 1 : 0;
  if (sizeFilterId.isNull()) return false;
  PnDataExpandedTable sizes;
  if (!findPartSizeRow(entry.structureId, sizeFilterId, sizes, nullptr)) return false;
  PnDbStructure* structure = nullptr;
  if (PnDbStructure::open(structure, entry.structureId, OxDb::kForWrite) != Oxad::eOk) return false;
  // The factory gets a copy of the structure's own size record, which stays empty when the
  // structure has none.
  PnDataRecord sizeRow;
  if (const PnDataRecord* own = structure->getPartSizeRecord()) own->copyTo(&sizeRow);
  int status = 0;
  {
    PnPartFactoryStructures factory(structure->database());
    factory.rebuildPartBody(status, &sizes, &sizeRow, structure);
  }
  structure->close();
  return status == 0;
}

// Gives the target's definition a clone of the source definition's block. The change is made on
// the definition, not on the structure itself.
bool PnNetworkUtils::copyStructureDefBlock(const StructureRepairEntry& entry, const OxDbObjectId& sourcePartId) {
  OxDbObjectId targetDefId;
  OxDbObjectId sourceDefId;
  {
    const PnOpenedObject<PnDbNetworkPart> target(entry.structureId, OxDb::kForRead);
    const PnOpenedObject<PnDbNetworkPart> source(sourcePartId, OxDb::kForRead);
    if (!target || !source || isNullStructure(*target) || isNullStructure(*source)) return false;
    targetDefId = target->getPartDefId();
    sourceDefId = source->getPartDefId();
  }
  OxDbObjectId targetBlockId;
  OxDbObjectId sourceBlockId;
  {
    const PnOpenedObject<PnDbNetworkPartDef> targetDef(targetDefId, OxDb::kForRead);
    const PnOpenedObject<PnDbNetworkPartDef> sourceDef(sourceDefId, OxDb::kForRead);
    if (!targetDef || !sourceDef) return false;
    targetBlockId = targetDef->getBlockId();
    sourceBlockId = sourceDef->getBlockId();
  }
  {
    // A block that opens and has a name is taken as intact and kept; the copy goes ahead only when
    // the block cannot be opened or its name is empty.
    const PnOpenedObject<OxDbBlockTableRecord> block(targetBlockId, OxDb::kForRead);
    if (block && !block->getName().empty()) return false;
  }
  OxDbDatabase* targetDb = targetDefId.database();
  OxDbDatabase* sourceDb = sourceBlockId.database();
  if (targetDb == nullptr || sourceDb == nullptr) return false;
  OxDbIdMapping map;
  // The two parts may live in different drawings, so the clone is run by the source block's
  // database with the target's model space as owner.
  if (sourceDb->wblockCloneObjects({sourceBlockId}, targetDb->modelSpaceId(), map, OxDb::kDrcReplace, false) !=
      Oxad::eOk)
    return false;
  // The id map turns the source block's id into that of its clone, the only id valid in the target
  // drawing.
  OxDbIdPair clone(sourceBlockId);
  if (!map.compute(clone) || clone.value().isNull()) return false;
  // Write access waits until the clone exists, so the earlier failures leave the definition
  // unchanged. Past `setBlockId` this no longer holds: if `refreshBody` returns false, the new
  // block id is already set.
  const PnOpenedObject<PnDbNetworkPartDef> targetDef(targetDefId, OxDb::kForWrite);
  if (!targetDef) return false;
  PnNetworkPartViewDef* viewDef = targetDef->getViewDefForWrite();
  if (viewDef == nullptr || viewDef->setBlockId(clone.value()) != Oxad::eOk) return false;
  return targetDef->refreshBody();
}
