// OxRxDynamicLinker.cpp — service publication and resident modules.
#include "ox/OxRxDynamicLinker.h"

#include <algorithm>

#include "ox/OxRxClass.h"
#include "ox/OxRxDictionary.h"
#include "ox/OxRxService.h"
#include "ox/OxRxSystem.h"

// Puts services into the shared service dictionary and keeps a list of module handles that
// declared themselves resident. The linker and the service dictionary are both looked up in the
// system registry at each call, so a removed or replaced entry takes effect at once.
OX_DEFINE_MEMBERS(OxRxDynamicLinker, OxRxObject)

OxRxObject* OxRxDynamicLinker::registerService(const std::wstring& serviceName, OxRxService* service) {
  OxRxDictionary* services = OxRxDictionary::cast(oxrxSysRegistry()->at(OX_SERVICE_DICTIONARY));
  if (services == nullptr) return nullptr;
  return services->atPut(serviceName, service);
}

void OxRxDynamicLinker::registerResidentApplication(void* appHandle) {
  // The membership test before the push keeps handles unique, in order of first registration.
  if (appHandle == nullptr || isResidentApplication(appHandle)) return;
  m_resident.push_back(appHandle);
}

bool OxRxDynamicLinker::isResidentApplication(void* appHandle) const {
  return std::find(m_resident.begin(), m_resident.end(), appHandle) != m_resident.end();
}

// The cast also gives null when the entry holds an object of another class.
OxRxDynamicLinker* oxrxDynamicLinker() { return OxRxDynamicLinker::cast(oxrxSysRegistry()->at(OX_DYNAMIC_LINKER)); }
