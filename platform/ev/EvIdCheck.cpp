// EvIdCheck.cpp — the framework's check that an id names a live object of a class.
#include "ev/EvIdCheck.h"

#include "ox/OxDbObject.h"
#include "ox/OxRxClass.h"

Oxad::ErrorStatus evCheckObjectId(const OxDbObjectId& id, const OxRxClass* cls) {
  if (id.isNull()) return Oxad::eNullObjectId;
  if (id.isErased()) return Oxad::eWasErased;
  if (!id.isValid()) return Oxad::ePermanentlyErased;
  const OxRxClass* actual = id.objectClass();
  if (cls == nullptr || (actual != nullptr && actual->isDerivedFrom(cls))) return Oxad::eOk;
  return Oxad::eWrongObjectType;
}
