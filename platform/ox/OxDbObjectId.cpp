// OxDbObjectId.cpp — id queries that look at the object.
#include "ox/OxDbObjectId.h"

#include "ox/OxDbObject.h"

// Answers are read through the stub at call time: a non-null id whose stub has no object is
// neither valid nor erased, yet effectively erased.
bool OxDbObjectId::isValid() const { return m_stub && m_stub->object && !m_stub->object->isErased(); }

bool OxDbObjectId::isErased() const { return m_stub && m_stub->object && m_stub->object->isErased(); }

bool OxDbObjectId::isEffectivelyErased() const {
  return m_stub && (!m_stub->object || m_stub->object->isErased());
}

OxRxClass* OxDbObjectId::objectClass() const {
  return (m_stub && m_stub->object) ? m_stub->object->isA() : nullptr;
}
