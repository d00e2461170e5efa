// PnParamCurvePart.cpp — curve parts: their two end points, filed, and the curve between them.
#include "siblings/PnParamCurvePart.h"

#include "ox/OxDbDwgFiler.h"
#include "ox/OxGeLineSeg3d.h"
#include "ox/OxRxClass.h"
#include "siblings/PnSiblingModules.h"

// Stores a part's two end points in the drawing and builds a fresh line segment from them whenever
// the curve is asked for. The flag set by setEndPoints travels with the points, so a part that
// never got points reads back as one without a curve.
OX_DEFINE_MEMBERS_EX(PnParamCurvePart, OxDbEntity, 0, 0, 0, &PnParamCurvePart::create, L"PN_PARAM_CURVE_PART",
                     PnSiblingModules::kParamPartApp)

Oxad::ErrorStatus PnParamCurvePart::setEndPoints(const OxGePoint3d& start, const OxGePoint3d& end) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_hasCurve = true;
  m_start = start;
  m_end = end;
  return Oxad::eOk;
}

std::unique_ptr<OxGeCurve3d> PnParamCurvePart::getCurve() const {
  if (!m_hasCurve) return nullptr;
  return std::make_unique<OxGeLineSeg3d>(m_start, m_end);
}

Oxad::ErrorStatus PnParamCurvePart::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgOutFields(filer); es != Oxad::eOk) return es;
  // The points are written even without a curve, so the record has one fixed layout that
  // dwgInFields reads in the same order.
  filer->writeBool(m_hasCurve);
  filer->writePoint3d(m_start);
  filer->writePoint3d(m_end);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnParamCurvePart::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgInFields(filer); es != Oxad::eOk) return es;
  bool hasCurve = false;
  OxGePoint3d start, end;
  if (const Oxad::ErrorStatus es = filer->readBool(&hasCurve); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = filer->readPoint3d(&start); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = filer->readPoint3d(&end); es != Oxad::eOk) return es;
  // Members change only after all three reads succeed, so a failed read keeps the earlier curve.
  m_hasCurve = hasCurve;
  m_start = start;
  m_end = end;
  return Oxad::eOk;
}
