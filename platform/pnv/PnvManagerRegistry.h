// PnvManagerRegistry.h — the base module's keeping of managers by group name.
#pragma once
#include <string>
#include <vector>

class PnAttributeInitializer;
class PnDynamicPropertiesManager;
class PnProtocolExtensionManager;

// Managers enter themselves when they are made and leave when they are destroyed. When
// a group's name is registered the base module runs the group's attribute initializers
// and adds its protocol extensions and dynamic properties; at shut-down it removes them.
class PnvManagerRegistry {
public:
  static void enter(PnAttributeInitializer* m);
  static void enter(PnProtocolExtensionManager* m);
  static void enter(PnDynamicPropertiesManager* m);
  static void leave(PnAttributeInitializer* m);
  static void leave(PnProtocolExtensionManager* m);
  static void leave(PnDynamicPropertiesManager* m);

  // The managers of `groupName` (every group when null), in the order they were made.
  static std::vector<PnAttributeInitializer*> attributeInitializers(const wchar_t* groupName = nullptr);
  static std::vector<PnProtocolExtensionManager*> protocolExtensionManagers(const wchar_t* groupName = nullptr);
  static std::vector<PnDynamicPropertiesManager*> dynamicPropertiesManagers(const wchar_t* groupName = nullptr);

  // Runs the group's attribute initializers and adds its managers.
  static void activateGroup(const std::wstring& groupName);
  // Removes the protocol extensions and dynamic properties of every group.
  static void deactivateAll();
};
