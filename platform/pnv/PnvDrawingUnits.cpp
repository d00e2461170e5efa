// PnvDrawingUnits.cpp — per-drawing linear units.
#include "pnv/PnvDrawingUnits.h"

#include "pnv/PnvDatabaseRecords.h"

namespace {

struct UnitRecord {
  int unit = PnvLinearUnit::eMeters;
};

PnvDatabaseRecords<UnitRecord>& units() {
  static auto* records = new PnvDatabaseRecords<UnitRecord>;
  return *records;
}

}  // namespace

int PnvDrawingUnits::getDrawingUnit(const OxDbDatabase* db) {
  const UnitRecord* record = units().find(db);
  return record == nullptr ? PnvLinearUnit::eMeters : record->unit;
}

bool PnvDrawingUnits::setDrawingUnit(OxDbDatabase* db, int unit) {
  if (db == nullptr) return false;
  units().obtain(db).unit = unit;
  return true;
}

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
