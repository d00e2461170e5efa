// PnNetworkUtilsStructureHeight.cpp — sizing a structure for a rim-to-sump height, and units from the drawing into a field.
#include "catalog/PnDataField.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnPartMgr.h"
#include "pnv/PnvPipeSettings.h"
#include "pnv/PnvUnitConverter.h"

void PnNetworkUtils::changePartHeight(int& status, const OxDbObjectId& structureId, const EvRmCString& familyId,
                                      double rimElevation, double sumpElevation) {
  status = 0;
  if (familyId.empty()) {
    status = PnPartMgr::eFamilyNotLoadable;
    return;
  }
  if (structureId.isNull()) {
    status = Oxad::eNullObjectId;
    return;
  }
  PnPartMgr manager(getPartCatalogOfPart(structureId));
  manager.setDatabase(structureId.database());
  if (!manager.setStructureFamily(familyId)) {
    status = PnPartMgr::eFamilyNotLoadable;
    return;
  }
  // The structure's fixed choices go into the search; the sump size is asked whatever
  // that answered.
  int described = 0;
  manager.setFromStructureId(described, structureId);
  manager.changeStructureSumpSizeById(status, structureId, rimElevation, sumpElevation);
}

double PnNetworkUtils::getUnitsScaleFromDrawing(OxDbDatabase* db, const PnDataField* field) {
  if (db == nullptr || field == nullptr || field->getHeader() == nullptr) return 1.0;
  const int to = getUnitCode(field);
  if (to == PnvUnitCode::eNone) return 1.0;
  // The drawing's unit as the unit cache (shared with the forward scale) or the base
  // module gives it; the field's usage may name another quantity.
  const auto [linearUnit, footDefinition] = getDrawingUnitPair(db, 0);
  int from = linearUnit;
  switch (field->getHeader()->getUsage()) {
    case PnUsage::eDoubleAngle:
      from = PnvUnitCode::eRadian;
      break;
    case PnUsage::eDoublePressure:
      if (!PnvPipeSettings::getPressureUnit(db, from)) return 1.0;
      break;
    default:
      if (from == PnvUnitCode::eNone) return 1.0;
      break;
  }
  return PnvUnitConverter::factor(from, to, footDefinition);
}
