// PnvStyleScale.cpp — the style scale of a view, a drawing's unit factor and its drawing scale.
#include "pnv/PnvStyleScale.h"

#include "ev/EvStreamOxad.h"
#include "ox/OxDbObject.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvDrawingUnits.h"

// Supplies the factors for sizing paper symbols: a view's style scale, a drawing's unit factor and
// its stored scale. The entity variant combines the last two for the drawing the entity lives in.
double PnvStyleScale::getStyleScale(const EvStreamOxad* stream) {
  return stream != nullptr ? stream->styleScale() : 1.0;
}

double PnvStyleScale::getUnitFactor(const OxDbDatabase* db, int) {
  if (db == nullptr) return 1.0;
  switch (PnvDrawingUnits::getDrawingUnit(db)) {
    // Imperial drawings: inches of paper.
    case PnvLinearUnit::eInches: return 12.0;
    case PnvLinearUnit::eFeet:
    case PnvLinearUnit::eSurveyFeet: return 1.0;
    case PnvLinearUnit::eYards: return 1.0 / 3.0;
    case PnvLinearUnit::eMiles: return 1.0 / 5280.0;
    // Metric drawings: millimetres of paper.
    case PnvLinearUnit::eMillimeters: return 1.0;
    // Metric factors count drawing units per millimetre: 10 mm in a centimetre drawing gives 10 *
    // 0.1 = 1.
    case PnvLinearUnit::eCentimeters: return 0.1;
    case PnvLinearUnit::eDecimeters: return 0.01;
    case PnvLinearUnit::eMeters: return 0.001;
    case PnvLinearUnit::eKilometers: return 1e-6;
    default: return 1.0;
  }
}

bool PnvStyleScale::getDrawingScale(OxDbDatabase* db, double& scale) {
  return PnvDrawingSettings::getReal(db, PnvDrawingSettings::kDrawingSettingsNode, PnvDrawingSettings::kDrawingScale,
                                     scale);
}

double PnvStyleScale::getEntityDrawingScale(const OxDbObject* entity, int kind) {
  OxDbDatabase* db = entity != nullptr ? entity->database() : nullptr;
  double scale = 0.0;
  // The unit factor falls back to 1.0, so a missing scale must end here. Callers should test for 0
  // before dividing.
  if (!getDrawingScale(db, scale)) return 0.0;
  // In a metre drawing at scale 500 this gives 500 * 0.001 = 0.5 metres per paper millimetre.
  return scale * getUnitFactor(db, kind);
}
