// PnvDiameterConversion.h — the base module's conversion of diameters into the unit exports show them in.
#pragma once

class OxDbDatabase;

// Exports give pipe and structure diameters in a smaller unit than lengths: millimetres
// for a metric drawing (or one without a linear unit, taken as metres), inches for an
// imperial one. The value converted is in the drawing's units.
class PnvDiameterConversion {
public:
  // The host unit code of the export unit (PnvUnitCode).
  static int targetUnit(const OxDbDatabase* db);
  // The export unit's name as LandXML gives it ("millimeter", "inch").
  static const wchar_t* landXmlUnitName(const OxDbDatabase* db);
  // Converts the value in place.
  static void convert(const OxDbDatabase* db, double& value);
};
