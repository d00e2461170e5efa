// OxDb3dSolid.cpp — the 3D solid entity and its union.
#include "ox/OxDb3dSolid.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS_EX(OxDb3dSolid, OxDbModelerEntity, 0, 0, 0, &OxDb3dSolid::create, L"OX_3DSOLID", L"OxHost")

Oxad::ErrorStatus OxDb3dSolid::booleanUnion(const OxDbModelerEntity& other) {
  GkiBody united = body();
  if (!united.unite(other.body())) return Oxad::eInvalidInput;
  return setBody(united);
}
