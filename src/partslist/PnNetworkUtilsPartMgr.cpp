// PnNetworkUtilsPartMgr.cpp — the network utilities that size parts through a part manager of their own.
#include <cmath>

#include "catalog/PnDataField.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartCatalogMap.h"
#include "network/PnDbNetwork.h"
#include "network/PnNetworkAttributeIds.h"
#include "parts/PnPartModelSlots.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnDbPartList.h"
#include "partslist/PnNetworkLayoutSupport.h"
#include "win/WinNoCase.h"
#include "catalog/tools/PnuFamilyTableLookup.h"
#include "ox/OxGeTol.h"
#include "parts/PnPartDataIds.h"
#include "structure/PnDbStructure.h"
#include "win/WinFile.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnNetworkPartCatalogInfo.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnOpenedObject.h"
#include "partslist/PnPartMgr.h"

// Resizes pipes and reads structure measurements by building on the part catalog and a short-lived
// part manager. A pipe resize takes the catalog of the pipe itself, loads the family into the
// manager and lets the manager pick the size; a part that cannot be opened falls back to the
// current catalog. Results travel through `status` or, for the structure query, through a plain
// 0.0 on failure.
PnPartCatalog* PnNetworkUtils::getPartCatalogOfPart(const OxDbObjectId& partId) {
  const PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForRead);
  if (!part) {
    PnPartCatalogId current;
    return getPartCatalog(getPartCatalogMap(), getCurrentPartCatalogId(current));
  }
  return getPartCatalogForPart(PnNetworkPartCatalogInfo(*part));
}

void PnNetworkUtils::changePipeDiameter(int& status, const OxDbObjectId& pipeId, const EvRmCString& familyId,
                                        double innerDiameter, bool nextLarger) {
  if (familyId.empty()) {
    status = PnPartMgr::eFamilyNotLoadable;
    return;
  }
  // Tested before the catalog is looked up, because that lookup does not fail on a part it cannot
  // open: it would answer with the current catalog.
  if (pipeId.isNull()) {
    status = Oxad::eNullObjectId;
    return;
  }
  // The manager's pipe id stays null: the size is chosen by the inner diameter alone.
  PnPartMgr manager(getPartCatalogOfPart(pipeId));
  manager.setDatabase(pipeId.database());
  if (!manager.setPipeFamily(familyId)) {
    status = PnPartMgr::eFamilyNotLoadable;
    return;
  }
  manager.changePipeDiameter(status, pipeId, innerDiameter, nextLarger);
}

void PnNetworkUtils::changePipeDiameter(int& status, const OxDbObjectId& pipeId, double innerDiameter,
                                        bool nextLarger) {
  status = 0;
  EvRmCString familyId;
  {
    // The block ends this read access before the other overload starts work on the same pipe.
    const PnOpenedObject<PnDbNetworkPart> pipe(pipeId, OxDb::kForRead);
    if (!pipe) {
      status = pipe.status();
      return;
    }
    familyId = pipe->getCatalogPartId();
  }
  // A pipe without a family id is left alone with `status` 0, whereas an empty id passed straight
  // to the other overload gives eFamilyNotLoadable.
  if (!familyId.empty()) changePipeDiameter(status, pipeId, familyId, innerDiameter, nextLarger);
}

void PnNetworkUtils::collectPartsListReferences(const OxDbObjectId& partId, OxDbObjectId& sizeFilterId) {
  // The exact size filter, or the one proposed for the part's family.
  findPartSizeFilter(partId, sizeFilterId);
}

double PnNetworkUtils::getStructureBarrelHeight(const OxDbObjectId& structureId) {
  EvRmCString familyId;
  OxDbDatabase* db = nullptr;
  {
    const PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead);
    if (!structure) return 0.0;
    familyId = structure->getCatalogPartId();
    db = structure->database();
  }
  PnPartCatalogId current;
  PnPartCatalog* catalog = getPartCatalog(getPartCatalogMap(), getCurrentPartCatalogId(current));
  if (catalog == nullptr) return 0.0;
  const EvRmCString content = catalog->getSharedContentPath();
  if (content.empty() || !winIsDirectory(content)) return 0.0;
  PnDataRawTable table;
  if (!lookupCatalogPartFamily(*catalog, PnDomain::eStructure, familyId, table, true)) return 0.0;
  return PnPartMgr::getRimClearance(db, table);
}
