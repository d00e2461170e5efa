// PnLabelClassPattern.h — what every label class of the module declares alike: its typed opens and its filing.
#pragma once
#include "ev/EvClassReadScope.h"
#include "ev/EvStatusMessages.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"
#include "parts/PnTypedOpen.h"

// Every label class opens ids as its own class and files alike:
// - typed opens, direct and through the database's transaction manager (PnTypedOpen:
//   eNullObjectId for a null id, eWrongObjectType for another class, a proxy opened and
//   found to be none; the transaction form eInvalidInput without a transaction manager);
// - drawing files: the parent's fields inside the framework's read scope of the class
//   (a damaged record names the class), written as the parent writes them; the label's
//   own fields are its implementation's;
// - exchange files: never to a file filer (eNotImplemented on output; input sets the
//   filer's eBadDxfSequence with the framework's message); other filers get the parent's
//   fields and the class's subclass marker, and a reader without the marker fails with
//   eBadDxfSequence.
// PN_DECLARE_LABEL_CLASS_PATTERN(CLASS) goes in the class body, PN_DEFINE_LABEL_CLASS_PATTERN
// (CLASS, PARENT) in its source file.
class PnLabelClassPattern {
public:
  template <class ParentOut>
  static Oxad::ErrorStatus exchangeOut(OxDbDxfFiler* filer, const wchar_t* className, ParentOut parent) {
    if (filer->filerType() == OxDb::kFileFiler) return Oxad::eNotImplemented;
    if (const Oxad::ErrorStatus es = parent(); es != Oxad::eOk) return es;
    filer->writeSubclassMarker(className);
    return filer->filerStatus();
  }
  template <class ParentIn>
  static Oxad::ErrorStatus exchangeIn(OxDbDxfFiler* filer, const wchar_t* className, ParentIn parent) {
    if (filer->filerType() == OxDb::kFileFiler) {
      filer->setError(Oxad::eBadDxfSequence, evStatusMessageText(Oxad::eBadDxfSequence));
      return Oxad::eBadDxfSequence;
    }
    if (const Oxad::ErrorStatus es = parent(); es != Oxad::eOk) return es;
    if (!filer->atSubclassData(className)) return Oxad::eBadDxfSequence;
    return filer->filerStatus();
  }
  template <class ParentIn>
  static Oxad::ErrorStatus drawingIn(OxDbDwgFiler* filer, const wchar_t* className, ParentIn parent) {
    const EvClassReadScope scope(filer, className);
    parent();
    return filer->filerStatus();
  }
};

#define PN_DECLARE_LABEL_CLASS_PATTERN(CLASS)                                                                  \
public:                                                                                                        \
  static Oxad::ErrorStatus open(CLASS*& label, const OxDbObjectId& id, OxDb::OpenMode mode,                   \
                                bool openErased = false) {                                                     \
    return PnTypedOpen<CLASS>::open(label, id, mode, openErased);                                             \
  }                                                                                                            \
  static Oxad::ErrorStatus openInTransaction(CLASS*& label, const OxDbObjectId& id, OxDb::OpenMode mode,      \
                                             bool openErased = false) {                                        \
    return PnTypedOpen<CLASS>::openInTransaction(label, id, mode, openErased);                                \
  }                                                                                                            \
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;                                                \
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;                                         \
  Oxad::ErrorStatus dxfInFields(OxDbDxfFiler* filer) override;                                                \
  Oxad::ErrorStatus dxfOutFields(OxDbDxfFiler* filer) const override;                                         \
                                                                                                               \
private:

#define PN_DEFINE_LABEL_CLASS_PATTERN(CLASS, PARENT)                                                           \
  Oxad::ErrorStatus CLASS::dwgInFields(OxDbDwgFiler* filer) {                                                 \
    return PnLabelClassPattern::drawingIn(filer, kClassName, [&] { return PARENT::dwgInFields(filer); });     \
  }                                                                                                            \
  Oxad::ErrorStatus CLASS::dwgOutFields(OxDbDwgFiler* filer) const {                                          \
    PARENT::dwgOutFields(filer);                                                                               \
    return filer->filerStatus();                                                                               \
  }                                                                                                            \
  Oxad::ErrorStatus CLASS::dxfInFields(OxDbDxfFiler* filer) {                                                 \
    return PnLabelClassPattern::exchangeIn(filer, kClassName, [&] { return PARENT::dxfInFields(filer); });    \
  }                                                                                                            \
  Oxad::ErrorStatus CLASS::dxfOutFields(OxDbDxfFiler* filer) const {                                          \
    return PnLabelClassPattern::exchangeOut(filer, kClassName, [&] { return PARENT::dxfOutFields(filer); });  \
  }
