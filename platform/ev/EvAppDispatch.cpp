// EvAppDispatch.cpp — load, unload and drawing messages turned into application operations.
#include "ev/EvAppDispatch.h"

#include <vector>

#include "ev/EvAppKmx.h"
#include "ev/EvClassRecord.h"
#include "ev/EvDict.h"
#include "ev/EvDispRepTData.h"
#include "ev/EvModuleDirectory.h"
#include "ev/PnAppKmx.h"
#include "ev/PnDbDictRecord.h"
#include "ev/PnDbDispRep.h"
#include "ev/PnDbGeo.h"
#include "ev/PnImpDictRecord.h"
#include "ev/PnImpGeo.h"
#include "ox/OxRxAppMessages.h"
#include "ox/OxRxClass.h"
#include "ox/OxRxEventReactor.h"

namespace {

// Turns the host's messages into calls on one application object, with the loaded flag tying them
// together: load and unload return at once when it already matches, and drawings are passed on
// only while it is set. Loading goes from framework classes to dependent modules to the module's
// own classes, then services and start-up, and a failure in the last two deletes the module's
// classes again. An init that fails is followed by unload(), so overrides must cope with a
// start-up that stopped half-way.
int load(EvAppKmx* app) {
  if (app->isLoaded()) return OxRx::kRetOk;
  evRegisterFrameworkClasses();
  std::vector<EvRmCString> modules;
  app->getDependentModules(modules);
  for (const EvRmCString& name : modules)
    if (!EvModuleDirectory::loadModule(name)) return OxRx::kRetError;
  EvClassRecord::createModuleClasses(app->instanceHandle());
  if (app->addServiceDependencies() != Oxad::eOk) {
    app->removeServiceDependencies();
    EvClassRecord::deleteModuleClasses(app->instanceHandle());
    return OxRx::kRetError;
  }
  if (app->init() != Oxad::eOk) {
    app->unload();
    app->removeServiceDependencies();
    EvClassRecord::deleteModuleClasses(app->instanceHandle());
    return OxRx::kRetError;
  }
  app->configureDisplayRepresentations();
  app->setLoaded(true);
  return OxRx::kRetOk;
}

int unload(EvAppKmx* app) {
  if (!app->isLoaded()) return OxRx::kRetOk;
  // The statuses of both calls are ignored, so the classes are deleted and the flag cleared
  // whatever the application reports.
  app->unload();
  app->removeServiceDependencies();
  EvClassRecord::deleteModuleClasses(app->instanceHandle());
  app->setLoaded(false);
  return OxRx::kRetOk;
}

}  // namespace

int evAppDispatch(std::uint32_t message, void* packet, EvAppKmx* app) {
  if (app == nullptr) return OxRx::kRetError;
  switch (message) {
    case OxRx::kLoadAppMsg:
      return load(app);
    case OxRx::kUnloadAppMsg:
      return unload(app);
    case OxRx::kLoadDwgMsg:
      if (app->isLoaded()) app->updateDrawing(static_cast<OxDbDatabase*>(packet));
      return OxRx::kRetOk;
    // Other messages are answered with success and change nothing.
    default:
      return OxRx::kRetOk;
  }
}

void evRegisterFrameworkClasses() {
  // Host classes the modules derive from directly.
  OxRxEventReactor::desc();
  PnAppKmx::desc();
  PnDbDictRecord::desc();
  PnDbDispRep::desc();
  PnDbGeo::desc();
  PnImpDictRecord::desc();
  PnImpGeo::desc();
  EvDispRepTData::desc();
  EvDict::desc();
}
