// PnImpLandReference.cpp — the name of a land object and its filing.
#include "land/PnImpLandReference.h"

#include "ox/OxDbDwgFiler.h"
#include "ox/OxRxClass.h"

// Copies and files a land object's name on top of what the base class keeps. Copying, writing and
// reading all run the base's version first and stop at its error, so the name follows the base
// record in the same place both ways.
OX_DEFINE_MEMBERS(PnImpLandReference, PnImpGeo)

Oxad::ErrorStatus PnImpLandReference::copyFrom(const PnImpObj* source) {
  if (const Oxad::ErrorStatus es = PnImpGeo::copyFrom(source); es != Oxad::eOk) return es;
  const PnImpLandReference* from = PnImpLandReference::cast(source);
  if (from == nullptr) return Oxad::eInvalidInput;
  m_name = from->m_name;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpLandReference::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnImpGeo::vexOutFields(filer, version); es != Oxad::eOk) return es;
  return filer->writeString(m_name);
}

Oxad::ErrorStatus PnImpLandReference::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnImpGeo::vexInFields(filer, version); es != Oxad::eOk) return es;
  // Read into a local, so a failed string read leaves the present name untouched.
  std::wstring name;
  if (const Oxad::ErrorStatus es = filer->readString(&name); es != Oxad::eOk) return es;
  m_name = std::move(name);
  return filer->filerStatus();
}
