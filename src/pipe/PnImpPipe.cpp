// PnImpPipe.cpp — registration of PnImpPipe and its centreline record.
#include "pipe/PnImpPipe.h"

#include "ox/OxDbDwgFiler.h"

PN_DEFINE_IMP_CLASS(PnImpPipe, PnImpNetworkPart)

Oxad::ErrorStatus PnImpPipe::copyFrom(const PnImpObj* source) {
  const Oxad::ErrorStatus es = PnImpNetworkPart::copyFrom(source);
  if (const PnImpPipe* pipe = cast(source)) setLinePt1Pt2(pipe->m_start, pipe->m_end);
  return es;
}

Oxad::ErrorStatus PnImpPipe::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnImpNetworkPart::vexOutFields(filer, version); es != Oxad::eOk) return es;
  filer->writePoint3d(m_start);
  return filer->writePoint3d(m_end);
}

Oxad::ErrorStatus PnImpPipe::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnImpNetworkPart::vexInFields(filer, version); es != Oxad::eOk) return es;
  OxGePoint3d start;
  OxGePoint3d end;
  filer->readPoint3d(&start);
  if (const Oxad::ErrorStatus es = filer->readPoint3d(&end); es != Oxad::eOk) return es;
  setLinePt1Pt2(start, end);
  return filer->filerStatus();
}
