// EvWriteUpgrade.h — the framework's write upgrade of an object for the length of a scope.
#pragma once
#include "ox/OxDbObject.h"

// Makes an object writable while the scope lasts: an object that is writable already
// (open for write, or not in a database) is used as it is; one open for read has that
// opening upgraded, any other is given a write opening of its own. downgrade() (or the
// end of the scope) turns it back into what it was, so the change is reported to its
// reactors then. status() is the opening's failure, if any.
class EvWriteUpgrade {
public:
  explicit EvWriteUpgrade(OxDbObject& object) : m_object(object) {
    if (object.isWriteEnabled()) return;
    if (object.upgradeOpen() == Oxad::eOk) {
      m_upgraded = true;
      return;
    }
    OxDbObject* opened = nullptr;
    m_status = oxdbOpenObject(opened, object.objectId(), OxDb::kForWrite);
    m_opened = opened != nullptr;
  }
  ~EvWriteUpgrade() { downgrade(); }
  EvWriteUpgrade(const EvWriteUpgrade&) = delete;
  EvWriteUpgrade& operator=(const EvWriteUpgrade&) = delete;

  Oxad::ErrorStatus status() const { return m_status; }
  // Ends the write opening this scope made; eOk when it made none.
  Oxad::ErrorStatus downgrade() {
    if (m_upgraded) {
      m_upgraded = false;
      return m_object.downgradeOpen();
    }
    if (!m_opened) return Oxad::eOk;
    m_opened = false;
    return m_object.close();
  }

private:
  OxDbObject& m_object;
  Oxad::ErrorStatus m_status = Oxad::eOk;
  bool m_opened = false;
  bool m_upgraded = false;
};

// Erases an object through a write upgrade of its own: true when it is gone now (erased
// here or before), false for null or when it could not be made writable or erased.
inline bool evEraseThroughUpgrade(OxDbObject* object) {
  if (object == nullptr) return false;
  if (object->isErased()) return true;
  EvWriteUpgrade upgrade(*object);
  if (upgrade.status() != Oxad::eOk) return false;
  const Oxad::ErrorStatus es = object->erase();
  return es == Oxad::eOk || es == Oxad::eWasErased;
}
