// PnServiceKeys.cpp — service keys from the interface classes' type names.
#include "frame/PnServiceKeys.h"

#include "frame/PnNetworkServices.h"
#include "land/PnLandServices.h"
#include "ox/OxRxPublishedService.h"
#include "pnv/PnBaseServices.h"
#include "siblings/PnuColServices.h"

// Turns the type of each service interface into the key its dictionary entry is found by. typeid
// needs the complete class, hence the four interface headers. Each key is a function-local static
// built on the first call, so the returned reference stays usable between calls.
const std::wstring& getBaseServicesTypeName() {
  static const std::wstring key = oxrxServiceKey(typeid(PnBaseServices));
  return key;
}

const std::wstring& landServicesTypeName() {
  static const std::wstring key = oxrxServiceKey(typeid(PnLandServices));
  return key;
}

const std::wstring& networkServicesTypeName() {
  static const std::wstring key = oxrxServiceKey(typeid(PnNetworkServices));
  return key;
}

const std::wstring& colServicesTypeName() {
  static const std::wstring key = oxrxServiceKey(typeid(PnuColServices));
  return key;
}
