// PnvRuntimeStateContainer.h — the runtime-state objects the base services keep for one drawing.
#pragma once
#include <map>
#include <memory>

class OxDbObject;
class OxRxClass;

// Modules keep one runtime-state object per drawing and class here: it lives while the
// drawing is open and is never appended to the drawing. The container owns its objects
// and keeps them by runtime class, in class order.
class PnvRuntimeStateContainer {
public:
  PnvRuntimeStateContainer();
  ~PnvRuntimeStateContainer();
  PnvRuntimeStateContainer(const PnvRuntimeStateContainer&) = delete;
  PnvRuntimeStateContainer& operator=(const PnvRuntimeStateContainer&) = delete;

  // The object of the class; null when there is none.
  OxDbObject* find(const OxRxClass* cls) const;
  // Keeps the object under the class; an object kept there before is deleted.
  OxDbObject* insert(const OxRxClass* cls, std::unique_ptr<OxDbObject> object);
  std::size_t size() const { return m_states.size(); }

private:
  std::map<const OxRxClass*, std::unique_ptr<OxDbObject>> m_states;
};
