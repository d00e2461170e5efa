// OxDb3dSolid.cpp — the 3D solid entity and its union.
#include "ox/OxDb3dSolid.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS_EX(OxDb3dSolid, OxDbModelerEntity, 0, 0, 0, &OxDb3dSolid::create, L"OX_3DSOLID", L"OxHost")

Oxad::ErrorStatus OxDb3dSolid::booleanUnion(const OxDbModelerEntity& other) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  GkiBody united = body();
  if (const GkiStatus status = united.unite(other.body()); status != GkiStatus::kOk) return statusOf(status);
  return setBody(united);
}
