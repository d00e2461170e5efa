// EvAppKmx.cpp — the application base: names, handles and its registry key.
#include "ev/EvAppKmx.h"

#include "ev/EvAppRegistryKey.h"
#include "ox/OxRxClass.h"

// Defines the application base, whose constructor derives a registry key path from the name
// without opening the key.
OX_DEFINE_MEMBERS(EvAppKmx, OxRxService)

EvAppKmx::EvAppKmx(const wchar_t* appName, void* instanceHandle, EvExtensionModule* extensionModule)
    : m_appName(appName),
      m_instanceHandle(instanceHandle),
      m_extensionModule(extensionModule),
      m_registryKey(std::make_unique<EvAppRegistryKey>(EvAppRegistryKey::pathFor(m_appName))) {}

// Defined here because the header only declares EvAppRegistryKey, and unique_ptr needs the
// complete type to delete it.
EvAppKmx::~EvAppKmx() = default;

void EvAppKmx::setRegistryKey(std::unique_ptr<EvAppRegistryKey> key) { m_registryKey = std::move(key); }
