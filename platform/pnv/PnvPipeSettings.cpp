// PnvPipeSettings.cpp — the "PnPipe" settings of a drawing, made with defaults on first use.
#include "pnv/PnvPipeSettings.h"

#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvDrawingUnits.h"
#include "pnv/PnvUnitConverter.h"

bool PnvPipeSettings::getPressureUnit(OxDbDatabase* db, int& unitCode) {
  if (db == nullptr) return false;
  if (PnvDrawingSettings::getInteger(db, kNodeName, kPressureUnitId, unitCode)) return true;
  // An output even when the store below fails: the caller then gets false together with the
  // default unit.
  unitCode = PnvDrawingUnits::isImperialDrawing(db) ? PnvUnitCode::ePsi : PnvUnitCode::eKilopascal;
  // The default is written back, so later calls find it above and no longer depend on whether the
  // drawing is imperial.
  return PnvDrawingSettings::setInteger(db, kNodeName, kPressureUnitId, unitCode);
}

bool PnvPipeSettings::setPressureUnit(OxDbDatabase* db, int unitCode) {
  return PnvDrawingSettings::setInteger(db, kNodeName, kPressureUnitId, unitCode);
}
