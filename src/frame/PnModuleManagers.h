// PnModuleManagers.h — the module's attribute initializers, protocol-extension and dynamic-properties managers.
#pragma once
#include <memory>
#include <vector>

class PnAttributeInitializer;
class PnDynamicPropertiesManager;
class PnProtocolExtensionManager;

// Makes the 44 managers the base module keeps, each kind in the order of its table, when the
// module is mapped, and destroys them in reverse order when it is unmapped. The managers of
// classes above the frame find their host classes by registered name and reach the class's
// schema and protocol-extension object through the frame's slots (PnFrameCallbacks.h).
class PnModuleManagers {
public:
  PnModuleManagers();
  ~PnModuleManagers();
  PnModuleManagers(const PnModuleManagers&) = delete;
  PnModuleManagers& operator=(const PnModuleManagers&) = delete;

private:
  std::vector<std::unique_ptr<PnAttributeInitializer>> m_attributeInitializers;
  std::vector<std::unique_ptr<PnProtocolExtensionManager>> m_protocolExtensionManagers;
  std::vector<std::unique_ptr<PnDynamicPropertiesManager>> m_dynamicPropertiesManagers;
};
