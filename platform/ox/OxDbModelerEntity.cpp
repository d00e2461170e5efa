// OxDbModelerEntity.cpp — body, extents and filing of modeler entities.
#include "ox/OxDbModelerEntity.h"

#include <vector>

#include "ox/OxDbDwgFiler.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(OxDbModelerEntity, OxDbEntity)

Oxad::ErrorStatus OxDbModelerEntity::setBody(const GkiBody& body) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_body = body;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbModelerEntity::getGeomExtents(OxGeExtents3d& extents) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  double low[3];
  double high[3];
  if (!m_body.extents(low, high)) return Oxad::eInvalidExtents;
  extents = OxGeExtents3d(OxGePoint3d(low[0], low[1], low[2]), OxGePoint3d(high[0], high[1], high[2]));
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbModelerEntity::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgOutFields(filer); es != Oxad::eOk) return es;
  std::vector<std::uint8_t> bytes;
  if (!m_body.write(bytes)) {
    filer->setError(Oxad::eFilerError, L"the modeler could not write a body");
    return filer->filerStatus();
  }
  return filer->writeBytes(bytes.data(), bytes.size());
}

Oxad::ErrorStatus OxDbModelerEntity::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgInFields(filer); es != Oxad::eOk) return es;
  std::vector<std::uint8_t> bytes;
  if (const Oxad::ErrorStatus es = filer->readBytes(&bytes); es != Oxad::eOk) return es;
  GkiBody body;
  if (!body.read(bytes.data(), bytes.size())) {
    filer->setError(Oxad::eFilerError, L"the bytes of a body do not hold a shape");
    return filer->filerStatus();
  }
  m_body = std::move(body);
  return filer->filerStatus();
}
