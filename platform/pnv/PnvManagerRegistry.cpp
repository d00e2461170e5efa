// PnvManagerRegistry.cpp — managers by group, and the managers' base classes entering it.
#include "pnv/PnvManagerRegistry.h"

#include <algorithm>

#include "pnv/PnAttributeInitializer.h"
#include "pnv/PnDynamicPropertiesManager.h"
#include "pnv/PnProtocolExtensionManager.h"
#include "win/WinText.h"

namespace {

// Holds three lists of manager pointers, one for each kind, in order of entry. The lists do not
// own the managers: each must leave before it is destroyed, or a later query hands out a dangling
// pointer. Queries filter a list by group name without regard to case, and activation and
// shut-down walk the results of those queries.
struct Managers {
  std::vector<PnAttributeInitializer*> initializers;
  std::vector<PnProtocolExtensionManager*> protocols;
  std::vector<PnDynamicPropertiesManager*> properties;
};

// Never destroyed: managers of modules unmapped at exit leave it from their destructors.
Managers& managers() {
  static auto* m = new Managers;
  return *m;
}

template <class T>
void erase(std::vector<T*>& list, T* item) {
  // Takes out every occurrence of the item; an item that is not in the list changes nothing.
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

template <class T>
std::vector<T*> inGroup(const std::vector<T*>& list, const wchar_t* groupName) {
  // The result is a copy in both cases, so a manager entering during a walk over it does not
  // disturb the loop.
  if (groupName == nullptr) return list;
  std::vector<T*> out;
  for (T* m : list)
    if (winEqualNoCase(m->groupName(), groupName)) out.push_back(m);
  return out;
}

}  // namespace

void PnvManagerRegistry::enter(PnAttributeInitializer* m) { managers().initializers.push_back(m); }
void PnvManagerRegistry::enter(PnProtocolExtensionManager* m) { managers().protocols.push_back(m); }
void PnvManagerRegistry::enter(PnDynamicPropertiesManager* m) { managers().properties.push_back(m); }
void PnvManagerRegistry::leave(PnAttributeInitializer* m) { erase(managers().initializers, m); }
void PnvManagerRegistry::leave(PnProtocolExtensionManager* m) { erase(managers().protocols, m); }
void PnvManagerRegistry::leave(PnDynamicPropertiesManager* m) { erase(managers().properties, m); }

std::vector<PnAttributeInitializer*> PnvManagerRegistry::attributeInitializers(const wchar_t* groupName) {
  return inGroup(managers().initializers, groupName);
}

std::vector<PnProtocolExtensionManager*> PnvManagerRegistry::protocolExtensionManagers(const wchar_t* groupName) {
  return inGroup(managers().protocols, groupName);
}

std::vector<PnDynamicPropertiesManager*> PnvManagerRegistry::dynamicPropertiesManagers(const wchar_t* groupName) {
  return inGroup(managers().properties, groupName);
}

// The string's pointer is not null, so an empty name selects managers whose group name is empty,
// not all groups.
void PnvManagerRegistry::activateGroup(const std::wstring& groupName) {
  // Attributes are registered first, before the group's protocol extensions and dynamic properties
  // are added.
  for (PnAttributeInitializer* m : attributeInitializers(groupName.c_str())) m->registerAttributes();
  for (PnProtocolExtensionManager* m : protocolExtensionManagers(groupName.c_str())) m->add();
  for (PnDynamicPropertiesManager* m : dynamicPropertiesManagers(groupName.c_str())) m->add();
}

void PnvManagerRegistry::deactivateAll() {
  // Calling without a group name passes null, which selects every group. Attribute initializers
  // have no step here.
  for (PnProtocolExtensionManager* m : protocolExtensionManagers()) m->remove();
  for (PnDynamicPropertiesManager* m : dynamicPropertiesManagers()) m->remove();
}
