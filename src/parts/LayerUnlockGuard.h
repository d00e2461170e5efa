// LayerUnlockGuard.h — unlocks an entity's layer for the length of a scope.
#pragma once
#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"

class OxDbEntity;

// Work that changes entities which may lie on a locked layer (running a part's rules)
// holds one of these: a locked layer is unlocked when the guard is made and locked again
// when it ends; an unlocked layer is left as it is. The guard holds the layer's id, not
// the open layer.
class LayerUnlockGuard {
public:
  // Opens the entity for read to find its layer: a proxy gives eWasProxy, another object
  // eNotThatKindOfClass, and the guard then does nothing.
  explicit LayerUnlockGuard(const OxDbObjectId& entityId);
  explicit LayerUnlockGuard(const OxDbEntity& entity);
  ~LayerUnlockGuard();
  LayerUnlockGuard(const LayerUnlockGuard&) = delete;
  LayerUnlockGuard& operator=(const LayerUnlockGuard&) = delete;

  Oxad::ErrorStatus status() const { return m_status; }
  bool wasLocked() const { return m_wasLocked; }

private:
  void unlock(const OxDbObjectId& layerId);

  OxDbObjectId m_layerId;
  bool m_wasLocked = false;
  Oxad::ErrorStatus m_status = Oxad::eOk;
};
