// PnParamRunStart.cpp — run-start markers: the curve part they name, filed as a soft reference.
#include "siblings/PnParamRunStart.h"

#include "ox/OxDbDwgFiler.h"
#include "ox/OxRxClass.h"
#include "siblings/PnSiblingModules.h"

// Defines an entity whose own data is one object id, filed after the base entity's fields as a
// soft pointer. Reading and writing must keep the same order, or drawings already saved no longer
// load.
OX_DEFINE_MEMBERS_EX(PnParamRunStart, OxDbEntity, 0, 0, 0, &PnParamRunStart::create, L"PN_PARAM_RUN_START",
                     PnSiblingModules::kParamPartApp)

Oxad::ErrorStatus PnParamRunStart::setCurvePartId(const OxDbObjectId& id) {
  // Without write access the id stays unchanged and the caller gets the error.
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_curvePartId = id;
  return Oxad::eOk;
}

OxDbObjectId PnParamRunStart::getCurvePartId() const { return m_curvePartId; }

Oxad::ErrorStatus PnParamRunStart::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgOutFields(filer); es != Oxad::eOk) return es;
  filer->writeSoftPointerId(m_curvePartId);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnParamRunStart::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgInFields(filer); es != Oxad::eOk) return es;
  // Read into a local first, so a failed read leaves the old id in place.
  OxDbSoftPointerId id;
  if (const Oxad::ErrorStatus es = filer->readSoftPointerId(&id); es != Oxad::eOk) return es;
  m_curvePartId = id;
  return Oxad::eOk;
}
