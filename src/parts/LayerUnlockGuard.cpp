// LayerUnlockGuard.cpp — a locked layer unlocked while the guard lives.
#include "parts/LayerUnlockGuard.h"

#include "ox/OxDbEntity.h"
#include "ox/OxDbLayerTableRecord.h"
#include "ox/OxDbObject.h"

// Finds an entity's layer, unlocks it and puts the lock state back on destruction. The entity is
// closed before its layer is opened for write, and the layer is closed again at once, so the
// guarded work can open both itself.
LayerUnlockGuard::LayerUnlockGuard(const OxDbObjectId& entityId) {
  OxDbObject* object = nullptr;
  m_status = oxdbOpenObject(object, entityId, OxDb::kForRead);
  if (m_status != Oxad::eOk) return;
  const auto* entity = OxDbEntity::cast(object);
  if (entity == nullptr) {
    m_status = object->isProxy() ? Oxad::eWasProxy : Oxad::eNotThatKindOfClass;
    object->close();
    return;
  }
  const OxDbObjectId layerId = entity->layerId();
  object->close();
  unlock(layerId);
}

LayerUnlockGuard::LayerUnlockGuard(const OxDbEntity& entity) { unlock(entity.layerId()); }

void LayerUnlockGuard::unlock(const OxDbObjectId& layerId) {
  OxDbLayerTableRecord* layer = nullptr;
  if (oxdbOpenObject(layer, layerId, OxDb::kForWrite) != Oxad::eOk) return;
  // Stored only once the layer has opened; otherwise the id stays null and the destructor leaves
  // the layer alone.
  m_layerId = layerId;
  m_wasLocked = layer->isLocked();
  if (m_wasLocked) layer->setIsLocked(false);
  layer->close();
}

LayerUnlockGuard::~LayerUnlockGuard() {
  OxDbLayerTableRecord* layer = nullptr;
  if (m_layerId.isNull() || oxdbOpenObject(layer, m_layerId, OxDb::kForWrite) != Oxad::eOk) return;
  layer->setIsLocked(m_wasLocked);
  layer->close();
}
