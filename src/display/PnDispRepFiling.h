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

// The four filers of a representation class that files only that version record, with
// its kClassName, kOldestVersion and gCurrentVersion: PN_DECLARE_DISP_REP_FILING() in the
// class (public), PN_DEFINE_DISP_REP_FILING(CLASS) in its source file.
#define PN_DECLARE_DISP_REP_FILING()                                        \
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;        \
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;               \
  Oxad::ErrorStatus dxfOutFields(OxDbDxfFiler* filer) const override;        \
  Oxad::ErrorStatus dxfInFields(OxDbDxfFiler* filer) override;

#define PN_DEFINE_DISP_REP_FILING(CLASS)                                                              \
  Oxad::ErrorStatus CLASS::dwgOutFields(OxDbDwgFiler* filer) const {                                  \
    if (const Oxad::ErrorStatus es = PnDbDispRep::dwgOutFields(filer); es != Oxad::eOk) return es;    \
    return PnDispRepFiling::writeVersion(filer, gCurrentVersion);                                     \
  }                                                                                                   \
  Oxad::ErrorStatus CLASS::dwgInFields(OxDbDwgFiler* filer) {                                         \
    if (const Oxad::ErrorStatus es = PnDbDispRep::dwgInFields(filer); es != Oxad::eOk) return es;     \
    return PnDispRepFiling::readVersion(filer, kClassName, kOldestVersion, gCurrentVersion);          \
  }                                                                                                   \
  Oxad::ErrorStatus CLASS::dxfOutFields(OxDbDxfFiler* filer) const {                                  \
    if (const Oxad::ErrorStatus es = PnDbDispRep::dxfOutFields(filer); es != Oxad::eOk) return es;    \
    return PnDispRepFiling::writeExchange(filer, kClassName, gCurrentVersion);                        \
  }                                                                                                   \
  Oxad::ErrorStatus CLASS::dxfInFields(OxDbDxfFiler* filer) {                                         \
    if (const Oxad::ErrorStatus es = PnDbDispRep::dxfInFields(filer); es != Oxad::eOk) return es;     \
    return PnDispRepFiling::readExchange(filer, kClassName, gCurrentVersion);                         \
  }
