// PnImpStructure.cpp — registration of PnImpStructure, its placement and its record.
#include "structure/PnImpStructure.h"

#include "ox/OxDbDwgFiler.h"

PN_DEFINE_IMP_CLASS(PnImpStructure, PnImpNetworkPart)

Oxad::ErrorStatus PnImpStructure::setLocation(const OxGePoint3d& location) {
  m_location = location;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpStructure::setRotation(double rotation) {
  m_rotation = rotation;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpStructure::copyFrom(const PnImpObj* source) {
  const Oxad::ErrorStatus es = PnImpNetworkPart::copyFrom(source);
  if (const PnImpStructure* structure = cast(source)) {
    m_location = structure->m_location;
    m_rotation = structure->m_rotation;
    m_rim = structure->m_rim;
    m_sump = structure->m_sump;
  }
  return es;
}

Oxad::ErrorStatus PnImpStructure::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnImpNetworkPart::vexOutFields(filer, version); es != Oxad::eOk) return es;
  filer->writePoint3d(m_location);
  filer->writeDouble(m_rotation);
  filer->writeDouble(m_rim);
  return filer->writeDouble(m_sump);
}

Oxad::ErrorStatus PnImpStructure::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnImpNetworkPart::vexInFields(filer, version); es != Oxad::eOk) return es;
  OxGePoint3d location;
  double rotation = 0.0;
  double rim = 0.0;
  double sump = 0.0;
  filer->readPoint3d(&location);
  filer->readDouble(&rotation);
  filer->readDouble(&rim);
  if (const Oxad::ErrorStatus es = filer->readDouble(&sump); es != Oxad::eOk) return es;
  m_location = location;
  m_rotation = rotation;
  m_rim = rim;
  m_sump = sump;
  return filer->filerStatus();
}
