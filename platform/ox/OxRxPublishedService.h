// OxRxPublishedService.h — service keys from type names, and one published service per type.
#pragma once
#include <string>
#include <typeinfo>

#include "ox/OxRxDictionary.h"
#include "ox/OxRxDynamicLinker.h"
#include "ox/OxRxSystem.h"

// Modules find each other's services under the wide form of the decorated type name of the
// service's interface class, so publisher and user agree on the key without sharing text.
inline std::wstring oxrxServiceKey(const std::type_info& type) {
  const char* name = type.name();
  return std::wstring(name, name + std::char_traits<char>::length(name));
}

// The one service object of type S that a module publishes: created on first use, put
// in the service dictionary under S's key by publish() and taken out by withdraw(). The
// object itself lives on, so dependents that hold it keep a valid pointer.
template <class S>
class OxRxPublishedService {
public:
  static S& object() {
    static S* service = new S;  // lives as long as the process: dependents may outlive any unload
    return *service;
  }
  static std::wstring key() { return oxrxServiceKey(typeid(S)); }
  static bool publish() {
    OxRxDynamicLinker* linker = oxrxDynamicLinker();
    if (linker == nullptr) return false;
    linker->registerService(key(), &object());
    return isPublished();
  }
  static void withdraw() {
    if (auto* services = OxRxDictionary::cast(oxrxSysRegistry()->at(OX_SERVICE_DICTIONARY)))
      if (services->at(key()) == &object()) services->remove(key());
  }
  static bool isPublished() {
    auto* services = OxRxDictionary::cast(oxrxSysRegistry()->at(OX_SERVICE_DICTIONARY));
    return services != nullptr && services->at(key()) == &object();
  }
};
