// PnvPipeSettings.h — the drawing's "PnPipe" settings object: the units pipe values are shown in.
#pragma once

class OxDbDatabase;

// The base module keeps one such settings object per drawing, made with its defaults
// when first asked for. Its enumeration attribute 0x0D0347C0 is the drawing's pressure
// unit (a host unit code); a new object takes kilopascals, or pounds per square inch in
// an imperial drawing.
class PnvPipeSettings {
public:
  static constexpr const wchar_t* kNodeName = L"PnPipe";
  static constexpr unsigned kPressureUnitId = 0x0D0347C0;

  // False without a drawing (there is no settings object to be had).
  static bool getPressureUnit(OxDbDatabase* db, int& unitCode);
  static bool setPressureUnit(OxDbDatabase* db, int unitCode);
};
