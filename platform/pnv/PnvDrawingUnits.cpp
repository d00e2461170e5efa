// PnvDrawingUnits.cpp — per-drawing linear units, kept in the drawing's settings object.
#include "pnv/PnvDrawingUnits.h"

#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvUnitConverter.h"

// Keeps a drawing's linear unit as an integer in its settings object and translates it into the
// codes unit conversions take. Reads go through getDrawingUnit, which falls back to metres
// whenever the settings lookup fails, so callers always get a value. getUnitPair builds on that:
// it passes the unit through hostUnitCode and adds the foot definition.
int PnvDrawingUnits::getDrawingUnit(const OxDbDatabase* db) {
  int unit = PnvLinearUnit::eMeters;
  if (!PnvDrawingSettings::getInteger(db, PnvDrawingSettings::kDrawingSettingsNode, PnvDrawingSettings::kLinearUnit,
                                      unit))
    return PnvLinearUnit::eMeters;
  return unit;
}

bool PnvDrawingUnits::setDrawingUnit(OxDbDatabase* db, int unit) {
  return PnvDrawingSettings::setInteger(db, PnvDrawingSettings::kDrawingSettingsNode, PnvDrawingSettings::kLinearUnit,
                                        unit);
}

// Unitless and unlisted values count as not imperial, so unitDefault picks the metric value for
// them.
bool PnvDrawingUnits::isImperialUnit(int unit) {
  switch (unit) {
    case PnvLinearUnit::eInches:
    case PnvLinearUnit::eFeet:
    case PnvLinearUnit::eMiles:
    case PnvLinearUnit::eYards:
    case PnvLinearUnit::eSurveyFeet:
      return true;
    default:
      return false;
  }
}

int PnvDrawingUnits::hostUnitCode(int drawingUnit) {
  switch (drawingUnit) {
    case PnvLinearUnit::eInches: return PnvUnitCode::eInch;
    case PnvLinearUnit::eFeet:
    // Both kinds of feet share one code here; only the foot definition in getUnitPair still tells
    // them apart.
    case PnvLinearUnit::eSurveyFeet: return PnvUnitCode::eFoot;
    case PnvLinearUnit::eMiles: return PnvUnitCode::eMile;
    case PnvLinearUnit::eMillimeters: return PnvUnitCode::eMillimeter;
    case PnvLinearUnit::eCentimeters: return PnvUnitCode::eCentimeter;
    case PnvLinearUnit::eMeters: return PnvUnitCode::eMeter;
    case PnvLinearUnit::eKilometers: return PnvUnitCode::eKilometer;
    case PnvLinearUnit::eYards: return PnvUnitCode::eYard;
    case PnvLinearUnit::eDecimeters: return PnvUnitCode::eDecimeter;
    default: return PnvUnitCode::eNone;
  }
}

PnvUnitPair PnvDrawingUnits::getUnitPair(const OxDbDatabase* db) {
  const int unit = getDrawingUnit(db);
  // A stored 21 gives {eFoot, eSurvey} and a stored 2 gives {eFoot, eInternational}; units other
  // than survey feet also carry the international definition.
  const int foot = unit == PnvLinearUnit::eSurveyFeet ? PnvFootDefinition::eSurvey : PnvFootDefinition::eInternational;
  return {hostUnitCode(unit), foot};
}
