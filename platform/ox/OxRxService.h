// OxRxService.h — a service object published in the host's service dictionary.
#pragma once
#include <cstdint>

#include "ox/OxRxObject.h"

// Modules publish services under a key in the service dictionary and take dependencies
// on the services of others; a service with dependents must not be unloaded. The count
// never goes below zero: a remove without a matching add is ignored.
class OxRxService : public OxRxObject {
  OX_DECLARE_MEMBERS(OxRxService)
public:
  ~OxRxService() override = default;

  void addDependency() { ++m_dependencies; }
  void removeDependency() {
    if (m_dependencies > 0) --m_dependencies;
  }
  std::uint32_t dependencyCount() const { return m_dependencies; }
  bool unloadable() const { return m_dependencies == 0; }

private:
  std::uint32_t m_dependencies = 0;
};
