// PnNetworkServicesImp.h — the network services the module creates at load.
#pragma once
#include "frame/PnNetworkServices.h"
#include "frame/PnServiceImp.h"

class EvDelegate;
class PnNetworkEventReactor;

// Made by its initializer when the application adds its service dependencies: it makes
// its event reactor, takes the delegate the framework makes for the application from the
// land module's delegate class, and publishes itself through the dynamic linker holding
// one dependency on itself. Its runtime class is PnNetworkServices.
class PnNetworkServicesImp : public PnServiceImp<PnNetworkServicesImp, PnNetworkServices> {
public:
  PnNetworkServicesImp();
  ~PnNetworkServicesImp() override;

  EvDrawingRecord* getDrawingRecord(OxDbDatabase* db) override;
  void notifyDelegate(OxDbDatabase* db) override;
  void cleanUpDrawing(OxDbDatabase* db) override;

  // Publishes the service under the network services key and adds the self-dependency.
  void registerService() override;
  // Drops the dependency of the service found under the key and takes the key out of the
  // service dictionary; false when there was nothing to take out.
  bool unregisterService() override;

  EvDelegate* delegate() const { return m_delegate; }
  PnNetworkEventReactor* eventReactor() const { return m_eventReactor; }

private:
  EvDelegate* m_delegate = nullptr;  // the framework's; released through it
  PnNetworkEventReactor* m_eventReactor = nullptr;
};

// The initializer of the network services (the one the singleton holds).
class PnServiceImpIniterBase;
PnServiceImpIniterBase& networkServicesInitializer();
