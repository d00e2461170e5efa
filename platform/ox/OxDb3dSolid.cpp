// OxDb3dSolid.cpp — the 3D solid entity and its union.
#include "ox/OxDb3dSolid.h"

#include "ox/OxGeMatrix3d.h"
#include "ox/OxRxClass.h"
#include "solid/GkiBodyPlacement.h"

OX_DEFINE_MEMBERS_EX(OxDb3dSolid, OxDbModelerEntity, 0, 0, 0, &OxDb3dSolid::create, L"OX_3DSOLID", L"OxHost")

Oxad::ErrorStatus OxDb3dSolid::booleanUnion(const OxDbModelerEntity& other) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  GkiBody united = body();
  if (const GkiStatus status = united.unite(other.body()); status != GkiStatus::kOk) return statusOf(status);
  return setBody(united);
}

Oxad::ErrorStatus OxDb3dSolid::transformBy(const OxGeMatrix3d& xform) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  if (!xform.isAffine()) return Oxad::eInvalidInput;
  GkiPlacement placement{};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) placement[row][col] = xform(row, col);
  GkiBody moved = body();
  if (const GkiStatus status = gkiPlaceBody(moved, placement); status != GkiStatus::kOk) return statusOf(status);
  return setBody(moved);
}

std::vector<OxGePoint3d> OxDb3dSolid::vertices() const {
  std::vector<OxGePoint3d> points;
  if (assertReadEnabled() != Oxad::eOk) return points;
  for (const auto& p : gkiBodyVertices(body())) points.emplace_back(p[0], p[1], p[2]);
  return points;
}
