// PnvRuntimeStateContainer.cpp — states by class.
#include "pnv/PnvRuntimeStateContainer.h"

#include "ox/OxDbObject.h"

// Maps class pointers to owned objects. Constructor and destructor are defined here because
// deleting through unique_ptr needs the complete OxDbObject, which the header only
// forward-declares.
PnvRuntimeStateContainer::PnvRuntimeStateContainer() = default;
PnvRuntimeStateContainer::~PnvRuntimeStateContainer() = default;

OxDbObject* PnvRuntimeStateContainer::find(const OxRxClass* cls) const {
  const auto it = m_states.find(cls);
  return it == m_states.end() ? nullptr : it->second.get();
}

OxDbObject* PnvRuntimeStateContainer::insert(const OxRxClass* cls, std::unique_ptr<OxDbObject> object) {
  std::unique_ptr<OxDbObject>& slot = m_states[cls];
  // Deletes the object held before, so pointers handed out for it dangle.
  slot = std::move(object);
  return slot.get();
}
