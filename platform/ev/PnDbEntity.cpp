// PnDbEntity.cpp — runtime class of PnDbEntity and its default implementation.
#include "ev/PnDbEntity.h"

#include "ev/PnImpEnt.h"
#include "ox/OxRxClass.h"

// Gives framework entities a PnImpEnt by default and keeps their change notices as counters and
// one last-change record in the entity itself.
OX_DEFINE_MEMBERS(PnDbEntity, OxDbEntity)

PnImpObj* PnDbEntity::newImplementation() const { return new PnImpEnt; }

Oxad::ErrorStatus PnDbEntity::assertWriteEnabledForChange(int changeCode, int changeKind, const void* oldValue) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // Only the null test of oldValue is stored, so the pointer need not stay valid after the call.
  m_lastChange = DescribedChange{changeCode, changeKind, oldValue != nullptr};
  ++m_describedChanges;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbEntity::setPropertiesFrom(const OxDbEntity* source) {
  if (source == nullptr) return Oxad::eInvalidInput;
  // Layer goes first: if the colour then fails, the new layer stays set.
  if (const Oxad::ErrorStatus es = setLayer(source->layerId()); es != Oxad::eOk) return es;
  return setColorIndex(source->colorIndex());
}

Oxad::ErrorStatus PnDbEntity::subEntitiesChanged(int) {
  ++m_subEntityNotifications;
  return Oxad::eOk;
}
