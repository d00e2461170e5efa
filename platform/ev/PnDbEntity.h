// PnDbEntity.h — a framework entity.
#pragma once
#include <cstdint>

#include "ev/EvDbSplitT.h"
#include "ev/EvEntityDisplayComponent.h"
#include "ox/OxDbEntity.h"

// The framework's split over OxDbEntity: access checks here, data and filing in a PnImpEnt
// (or the implementation class a derived class pairs with itself).
class PnDbEntity : public EvDbSplitT<OxDbEntity> {
  OX_DECLARE_MEMBERS(PnDbEntity)
public:
  // What the attribute code said about the last change it made to the entity: its change
  // code and kind, and whether it knew the value before the change.
  struct DescribedChange {
    int code = 0;
    int kind = 0;
    bool hadOldValue = false;
  };

  ~PnDbEntity() override = default;

  // The entity's own write check for a described change: the host's write check (which
  // marks the entity modified and records undo), then the change is kept as the last
  // described change and counted, for the base module's change reports. `oldValue` is
  // the value before the change, or null; the entity notes only whether there was one.
  // Nothing is noted when the write check fails.
  Oxad::ErrorStatus assertWriteEnabledForChange(int changeCode, int changeKind, const void* oldValue);
  const DescribedChange& lastDescribedChange() const { return m_lastChange; }
  // The framework's update request: the entity is drawn again with its dependents when
  // the command ends. Entities open for read take it; the host's stand-in counts them.
  void requestUpdate() const { ++m_updateRequests; }
  std::uint32_t updateRequestCount() const { return m_updateRequests; }
  std::uint32_t describedChangeCount() const { return m_describedChanges; }

  // The framework's copy of the common entity properties, layer and colour, from another
  // entity (the host's write check runs in each setter). eInvalidInput without a source,
  // else the first failing setter's status. Module classes that record undo for it
  // override it.
  virtual Oxad::ErrorStatus setPropertiesFrom(const OxDbEntity* source);
  // The framework's notification that the entity's sub-entities changed: mode 1 when they
  // were made anew, so that what refers to the old ones must be dropped; other modes
  // announce changes that keep them. The framework counts the notifications. eOk.
  virtual Oxad::ErrorStatus subEntitiesChanged(int mode);
  std::uint32_t subEntityNotificationCount() const { return m_subEntityNotifications; }

  // The framework's notices that another object became related to this one, or stopped
  // being (EvRelationshipManager, either end of the relation). The framework keeps the
  // relations itself; the entity does nothing by default.
  virtual void relatedObjectAdded(const OxDbObjectId& related) {}
  virtual void relatedObjectRemoved(const OxDbObjectId& related) {}

  // The framework's display component of the entity: the mapper and material its body is
  // rendered with. Every framework entity has one.
  EvEntityDisplayComponent* displayComponent() { return &m_displayComponent; }
  const EvEntityDisplayComponent* displayComponent() const { return &m_displayComponent; }

protected:
  PnImpObj* newImplementation() const override;

private:
  EvEntityDisplayComponent m_displayComponent;
  DescribedChange m_lastChange;
  std::uint32_t m_describedChanges = 0;
  mutable std::uint32_t m_updateRequests = 0;
  std::uint32_t m_subEntityNotifications = 0;
};
