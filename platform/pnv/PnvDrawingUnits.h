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

// The drawing-unit value the base module reports for a drawing, kept per database in
// memory (a drawing without one, or no drawing, is in metres), and the test that tells
// imperial units from metric ones. A database that is destroyed loses its value.
class PnvDrawingUnits {
public:
  static int getDrawingUnit(const OxDbDatabase* db);
  // False for a null db.
  static bool setDrawingUnit(OxDbDatabase* db, int unit);
  // Inches, feet, survey feet, yards and miles.
  static bool isImperialUnit(int unit);
  static bool isImperialDrawing(const OxDbDatabase* db) { return isImperialUnit(getDrawingUnit(db)); }
};
