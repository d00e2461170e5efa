// OxRxDynamicLinker.h — the host's dynamic linker: service publication and module residence.
#pragma once
#include <string>
#include <vector>

#include "ox/OxRxObject.h"

class OxRxService;

// One per process, in the system registry under "DynamicLinker". Modules publish their
// services through it and tell it which loaded modules stay resident.
class OxRxDynamicLinker : public OxRxObject {
  OX_DECLARE_MEMBERS(OxRxDynamicLinker)
public:
  // Publishes `service` under `serviceName` in the service dictionary. Answers the object
  // that was there before (the caller keeps it), null when the name was free or the
  // service dictionary is missing.
  OxRxObject* registerService(const std::wstring& serviceName, OxRxService* service);

  // The module of `appHandle` declares itself resident: the host does not unload it on
  // its own (an explicit unload still does). Registering twice keeps one entry.
  void registerResidentApplication(void* appHandle);
  bool isResidentApplication(void* appHandle) const;
  const std::vector<void*>& residentApplications() const { return m_resident; }

private:
  std::vector<void*> m_resident;
};

// The process's dynamic linker (from the system registry), null when it was removed.
OxRxDynamicLinker* oxrxDynamicLinker();
