// PnSiblingModules.cpp — directory entries of the stand-in sibling modules.
#include "siblings/PnSiblingModules.h"

#include "ev/EvModuleDirectory.h"
#include "land/PnLandModuleLoad.h"
#include "land/PnLandServices.h"
#include "ox/OxRxPublishedService.h"
#include "pnv/PnBaseServices.h"
#include "pnv/PnvBaseModuleLoad.h"
#include "siblings/PnParamPartClasses.h"
#include "siblings/PnuColServices.h"

namespace {

bool loadCollectionModule() {
  PnuColServices::desc();
  return OxRxPublishedService<PnuColServices>::publish();
}

bool loadParamPartModule() {
  PnParamPart::registerClasses();
  return true;
}

// The quantity-takeoff module publishes nothing the object modules use; loading it only
// needs the base module. The parametric-part module makes its classes known.
const bool g_entered = [] {
  EvModuleDirectory::registerModule(PnSiblingModules::kCollectionApp, &loadCollectionModule, {kPnvBaseAppName});
  EvModuleDirectory::registerModule(PnSiblingModules::kParamPartApp, &loadParamPartModule, {kPnvBaseAppName});
  EvModuleDirectory::registerModule(PnSiblingModules::kQuantityTakeoffApp, nullptr, {kPnvBaseAppName});
  return true;
}();

}  // namespace

bool PnSiblingModules::loadAll() {
  bool ok = true;
  for (const wchar_t* name : {kPnvBaseAppName, kPnLandAppName, kCollectionApp, kParamPartApp, kQuantityTakeoffApp})
    ok = EvModuleDirectory::loadModule(name) && ok;
  return ok;
}

void PnSiblingModules::republishServices() {
  OxRxPublishedService<PnBaseServices>::publish();
  OxRxPublishedService<PnLandServices>::publish();
  OxRxPublishedService<PnuColServices>::publish();
}
