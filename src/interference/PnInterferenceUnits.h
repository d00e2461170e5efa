// PnInterferenceUnits.h — lengths of the interference defaults in a drawing's units.
#pragma once

class OxDbDatabase;

// The interference defaults are given in a fixed unit (3 metres, 10 feet) and stored in
// the drawing's units.
class PnInterferenceUnits {
public:
  // Whether the framework reports the drawing's linear unit system as imperial (metric
  // otherwise, also for no drawing).
  static bool isImperial(const OxDbDatabase* db);
  // The value of the host unit code in the drawing's linear unit; unchanged for a drawing
  // without a linear unit or units that do not convert.
  static double toDrawingUnits(const OxDbDatabase* db, double value, int unitCode);
};
