// PnDbDispRepSectionPipeNetwork.cpp — registration and filing of PnDbDispRepSectionPipeNetwork.
#include "sectionview/PnDbDispRepSectionPipeNetwork.h"

#include "display/PnDispRepFiling.h"
#include "ox/OxDbDxfFiler.h"

// Files the representation as the base's record followed by one version, and each reader takes the
// two back in that order. The first error ends a call, so a failed base leaves the version
// unwritten or unread. In both DXF directions a filer of type kFileFiler is turned away before the
// base runs; other filers go on to the base and then the version step.
PN_DEFINE_DB_CLASS(PnDbDispRepSectionPipeNetwork, PnDbDispRep, L"PN_DISP_REP_SECTION_PIPENETWORK", PnProxy::kObject, 25, 5114, -1)

Oxad::ErrorStatus PnDbDispRepSectionPipeNetwork::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = PnDbDispRep::dwgOutFields(filer); es != Oxad::eOk) return es;
  return PnDispRepFiling::writeVersion(filer, gCurrentVersion);
}

Oxad::ErrorStatus PnDbDispRepSectionPipeNetwork::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = PnDbDispRep::dwgInFields(filer); es != Oxad::eOk) return es;
  // With kOldestVersion at 127, a record of version 126 is refused and one of 127 is the oldest
  // accepted.
  return PnDispRepFiling::readVersion(filer, kClassName, kOldestVersion, gCurrentVersion);
}

Oxad::ErrorStatus PnDbDispRepSectionPipeNetwork::dxfOutFields(OxDbDxfFiler* filer) const {
  // Nothing goes to an exchange file, not even the base's fields.
  if (filer->filerType() == OxDb::kFileFiler) return Oxad::eNotImplemented;
  if (const Oxad::ErrorStatus es = PnDbDispRep::dxfOutFields(filer); es != Oxad::eOk) return es;
  return PnDispRepFiling::writeExchange(filer, kClassName, gCurrentVersion);
}

Oxad::ErrorStatus PnDbDispRepSectionPipeNetwork::dxfInFields(OxDbDxfFiler* filer) {
  if (filer->filerType() == OxDb::kFileFiler) {
    filer->setError(Oxad::eBadDxfSequence, L"section pipe network representations are not read from exchange files");
    return Oxad::eBadDxfSequence;
  }
  if (const Oxad::ErrorStatus es = PnDbDispRep::dxfInFields(filer); es != Oxad::eOk) return es;
  return PnDispRepFiling::readExchange(filer, kClassName, gCurrentVersion);
}
