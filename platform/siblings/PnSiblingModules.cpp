// PnSiblingModules.cpp — directory entries of the stand-in sibling modules.
#include "siblings/PnSiblingModules.h"

#include "ev/EvModuleDirectory.h"
#include "land/PnLandModuleLoad.h"
#include "land/PnLandServices.h"
#include "ox/OxRxPublishedService.h"
#include "pnv/PnBaseServices.h"
#include "pnv/PnvBaseModuleLoad.h"
#include "siblings/PnuColServices.h"

namespace {

bool loadCollectionModule() {
  PnuColServices::desc();
  return OxRxPublishedService<PnuColServices>::publish();
}

// The parametric-part and quantity-takeoff modules publish nothing the object modules
// use; loading them only needs the base module.
const bool g_entered = [] {
  EvModuleDirectory::registerModule(PnSiblingModules::kCollectionApp, &loadCollectionModule, {kPnvBaseAppName});
  EvModuleDirectory::registerModule(PnSiblingModules::kParamPartApp, nullptr, {kPnvBaseAppName});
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
