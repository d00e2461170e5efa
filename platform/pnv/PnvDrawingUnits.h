// PnvDrawingUnits.h — a drawing's linear unit and the imperial-unit test.
#pragma once

class OxDbDatabase;

// Linear units of a drawing, numbered as the host numbers its insertion units.
namespace PnvLinearUnit {
enum : int {
  eUnitless = 0,
  eInches = 1,
  eFeet = 2,
  eMiles = 3,
  eMillimeters = 4,
  eCentimeters = 5,
  eMeters = 6,
  eKilometers = 7,
  eYards = 10,
  eDecimeters = 14,
  eSurveyFeet = 21,
};
}

// A drawing's units as unit conversions need them: its linear unit as a host unit code
// (PnvUnitCode; 0 for a drawing without a linear unit) and its foot definition
// (PnvFootDefinition).
struct PnvUnitPair {
  int linearUnit = 0;
  int footDefinition = 0;
};

// The drawing-unit value the base module reports for a drawing, kept in the drawing's
// settings object so that it is filed with the drawing (a drawing without one, or no
// drawing, is in metres), and the test that tells imperial units from metric ones.
class PnvDrawingUnits {
public:
  // The unit pair of a drawing; survey feet are feet of the survey foot definition.
  static PnvUnitPair getUnitPair(const OxDbDatabase* db);
  // The host unit code of a drawing unit (0 for unitless and units without a code).
  static int hostUnitCode(int drawingUnit);

  static int getDrawingUnit(const OxDbDatabase* db);
  // False for a null db or a drawing without named objects dictionary.
  static bool setDrawingUnit(OxDbDatabase* db, int unit);
  // Inches, feet, survey feet, yards and miles.
  static bool isImperialUnit(int unit);
  static bool isImperialDrawing(const OxDbDatabase* db) { return isImperialUnit(getDrawingUnit(db)); }

  // The framework's unit-dependent default of a pair of values: the first for a metric
  // drawing (or none), the second for an imperial one.
  static double unitDefault(const OxDbDatabase* db, double metric, double imperial) {
    return isImperialDrawing(db) ? imperial : metric;
  }
};
