// PnvBaseModuleLoad.cpp — the base module's load: classes, services, directory entry.
#include "pnv/PnvBaseModuleLoad.h"

#include "ev/EvAppDispatch.h"
#include "ev/EvModuleDirectory.h"
#include "ox/OxRxPublishedService.h"
#include "pnv/OxDbPropertyFilterCustomizationPEPn.h"
#include "pnv/PnBaseProtocolsPnDbEntity.h"
#include "pnv/PnBaseProtocolsPnDbLabeling.h"
#include "pnv/PnBaseServices.h"
#include "pnv/PnDbChangeInformation.h"
#include "pnv/PnDbRuntimeState.h"
#include "pnv/PnDbSettingsNode.h"
#include "pnv/PnDbXTreeNode.h"
#include "pnv/PnEdInputContextReactor.h"
#include "pnv/PnSubEntServices.h"
#include "pnv/PnvDataSource.h"
#include "pnv/PnvPropertyMapping.h"

// Brings the base module into the running framework by initializing its runtime classes and then
// publishing its two services. The framework's own classes are registered first, ahead of the
// module's. Loading is not triggered here: a static initializer enters this function in the module
// directory under the application name, for the framework to call.
bool pnvLoadBaseModule() {
  evRegisterFrameworkClasses();
  PnDbXTreeNode::desc();
  PnDbSettingsNode::desc();
  PnDbChangeInformation::desc();
  PnDbRuntimeState::desc();
  PnBaseProtocolsPnDbEntity::desc();
  PnBaseProtocolsPnDbLabeling::desc();
  PnEdInputContextReactor::desc();
  OxDbPropertyFilterCustomizationPEPn::desc();
  PnBaseServices::desc();
  PnSubEntServices::desc();
  PnvPropertyMapping::desc();
  PnvDataSource::desc();
  // Published into a variable first so that a failure here does not keep the other service from
  // being published; the result is true only if both succeed.
  const bool subEntities = OxRxPublishedService<PnSubEntServices>::publish();
  return OxRxPublishedService<PnBaseServices>::publish() && subEntities;
}

const wchar_t* pnvBaseAppRegistrationText() { return L"PnvBase130|Family base module objects"; }

namespace {

// The base module is one of the family modules the framework can load by name.
const bool g_entered = [] {
  EvModuleDirectory::registerModule(kPnvBaseAppName, &pnvLoadBaseModule);
  return true;
}();

}  // namespace
