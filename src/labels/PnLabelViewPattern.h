// PnLabelViewPattern.h — what the display representation of every label class declares alike.
#pragma once
#include <cstdint>

#include "display/PnDispRepFiling.h"
#include "ev/EvStatusMessages.h"
#include "ox/OxDbDxfFiler.h"

// A label class's representation draws as the land module's labeling representation does
// and tells the host which label class it draws (labelClass). It files a 16-bit version
// after the base's fields: a record below 127 or above the current version is refused
// (eUnsupportedVersion; a newer one reported to the base module), an older one reported.
// Exchange files are neither written (eNotImplemented, nothing written) nor read (the
// filer's eBadDxfSequence with the framework's message); other exchange filers get the
// base's fields, the class's subclass marker and the version under group 170 (not for the
// bag filer; a reader without it takes the current version).
// PN_DECLARE_LABEL_VIEW_PATTERN() goes in the class body, PN_DEFINE_LABEL_VIEW_PATTERN(CLASS,
// LABEL) in its source file.
// The filing alone (PN_DECLARE_REP_FILING_PATTERN, PN_DEFINE_REP_FILING_PATTERN(CLASS,
// BASE)) serves every representation of the family, on whichever base it draws.
#define PN_DECLARE_REP_FILING_PATTERN()                                  \
public:                                                                  \
  static constexpr std::int16_t kOldestVersion = 127;                    \
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;    \
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;           \
  Oxad::ErrorStatus dxfOutFields(OxDbDxfFiler* filer) const override;    \
  Oxad::ErrorStatus dxfInFields(OxDbDxfFiler* filer) override;           \
                                                                         \
private:

#define PN_DECLARE_LABEL_VIEW_PATTERN()                                  \
  PN_DECLARE_REP_FILING_PATTERN()                                        \
public:                                                                  \
  OxRxClass* labelClass() const override;                                \
                                                                         \
private:

#define PN_DEFINE_REP_FILING_PATTERN(CLASS, BASE)                                                      \
  Oxad::ErrorStatus CLASS::dwgOutFields(OxDbDwgFiler* filer) const {                                 \
    if (const Oxad::ErrorStatus es = BASE::dwgOutFields(filer); es != Oxad::eOk) return es; \
    return PnDispRepFiling::writeVersion(filer, gCurrentVersion);                                    \
  }                                                                                                  \
  Oxad::ErrorStatus CLASS::dwgInFields(OxDbDwgFiler* filer) {                                        \
    if (const Oxad::ErrorStatus es = BASE::dwgInFields(filer); es != Oxad::eOk) return es; \
    return PnDispRepFiling::readVersion(filer, kClassName, kOldestVersion, gCurrentVersion);         \
  }                                                                                                  \
  Oxad::ErrorStatus CLASS::dxfOutFields(OxDbDxfFiler* filer) const {                                 \
    if (filer->filerType() == OxDb::kFileFiler) return Oxad::eNotImplemented;                        \
    if (const Oxad::ErrorStatus es = BASE::dxfOutFields(filer); es != Oxad::eOk) return es; \
    return PnDispRepFiling::writeExchange(filer, kClassName, gCurrentVersion);                       \
  }                                                                                                  \
  Oxad::ErrorStatus CLASS::dxfInFields(OxDbDxfFiler* filer) {                                        \
    if (filer->filerType() == OxDb::kFileFiler) {                                                    \
      filer->setError(Oxad::eBadDxfSequence, evStatusMessageText(Oxad::eBadDxfSequence));            \
      return Oxad::eBadDxfSequence;                                                                  \
    }                                                                                                \
    if (const Oxad::ErrorStatus es = BASE::dxfInFields(filer); es != Oxad::eOk) return es; \
    return PnDispRepFiling::readExchange(filer, kClassName, gCurrentVersion);                        \
  }

#define PN_DEFINE_LABEL_VIEW_PATTERN(CLASS, LABEL)               \
  OxRxClass* CLASS::labelClass() const { return LABEL::desc(); } \
  PN_DEFINE_REP_FILING_PATTERN(CLASS, PnDbViewLabeling)
