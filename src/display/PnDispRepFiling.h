// PnDispRepFiling.h — the version record every display representation of the module files.
#pragma once
#include <cstdint>

#include "ox/OxadErrorStatus.h"

class OxDbDwgFiler;
class OxDbDxfFiler;

// A representation files no fields of its own, only a 16-bit version after the base's
// fields: versions below `oldest` or above the current one are refused (reported as
// newer when above), older ones are read and reported as older. The exchange form writes
// the class name as subclass marker and the version as group 170 (not to the bag filer);
// a reader without group 170 takes the current version. Exchange files are not written
// (eNotImplemented) nor read (eBadDxfSequence).
class PnDispRepFiling {
public:
  static Oxad::ErrorStatus writeVersion(OxDbDwgFiler* filer, std::int16_t current);
  static Oxad::ErrorStatus readVersion(OxDbDwgFiler* filer, const wchar_t* className, std::int16_t oldest,
                                       std::int16_t current);
  static Oxad::ErrorStatus writeExchange(OxDbDxfFiler* filer, const wchar_t* className, std::int16_t current);
  static Oxad::ErrorStatus readExchange(OxDbDxfFiler* filer, const wchar_t* className, std::int16_t current);
};
