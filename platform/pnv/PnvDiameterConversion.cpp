// PnvDiameterConversion.cpp — drawing-unit diameters in millimetres or inches.
#include "pnv/PnvDiameterConversion.h"

#include "pnv/PnvDrawingUnits.h"
#include "pnv/PnvUnitConverter.h"

// Scales a diameter from the drawing's linear unit to inches for an imperial drawing or
// millimetres for any other. In a drawing in metres, 0.3 becomes 300.
int PnvDiameterConversion::targetUnit(const OxDbDatabase* db) {
  return PnvDrawingUnits::isImperialDrawing(db) ? PnvUnitCode::eInch : PnvUnitCode::eMillimeter;
}

const wchar_t* PnvDiameterConversion::landXmlUnitName(const OxDbDatabase* db) {
  return targetUnit(db) == PnvUnitCode::eInch ? L"inch" : L"millimeter";
}

void PnvDiameterConversion::convert(const OxDbDatabase* db, double& value) {
  const PnvUnitPair units = PnvDrawingUnits::getUnitPair(db);
  const int from = units.linearUnit != 0 ? units.linearUnit : PnvUnitCode::eMeter;
  const double factor = PnvUnitConverter::factor(from, targetUnit(db), units.footDefinition);
  // A factor of 0 means no conversion, and the value stays as it was.
  if (factor != 0.0) value *= factor;
}
