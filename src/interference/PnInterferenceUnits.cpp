// PnInterferenceUnits.cpp — unit system test and conversion of the interference defaults.
#include "interference/PnInterferenceUnits.h"

#include "pnv/PnvDrawingUnits.h"
#include "pnv/PnvUnitConverter.h"

bool PnInterferenceUnits::isImperial(const OxDbDatabase* db) { return PnvDrawingUnits::isImperialDrawing(db); }

double PnInterferenceUnits::toDrawingUnits(const OxDbDatabase* db, double value, int unitCode) {
  const PnvUnitPair units = PnvDrawingUnits::getUnitPair(db);
  if (units.linearUnit == PnvUnitCode::eNone) return value;
  const double factor = PnvUnitConverter::factor(unitCode, units.linearUnit, units.footDefinition);
  // A factor that is not positive means the units do not convert. Otherwise 3 metres in a
  // millimetre drawing, factor 1000, become 3000. The drawing's foot definition goes into the
  // factor too.
  return factor > 0.0 ? value * factor : value;
}
