// PnNetworkApp.h — the module's application object, driven by the framework's load and unload.
#pragma once
#include <vector>

#include "ev/PnAppKmx.h"
#include "frame/PnNetworkEdInputContextReactor.h"
#include "frame/PnRuntimeClass.h"
#include "land/PnLandHooks.h"
#include "pnv/PnvBaseModule.h"

// Made at library attach ("PnNetwork130", the module's instance handle and extension-module
// record, "PnNetwork"), deleted at detach. Load runs getDependentModules,
// addServiceDependencies, init and configureDisplayRepresentations; unload runs unload
// and removeServiceDependencies (the framework's dispatch decides the order).
class PnNetworkApp : public PnAppKmx {
  PN_DECLARE_MEMBERS(PnNetworkApp)
public:
  PnNetworkApp(void* instanceHandle, EvExtensionModule* extensionModule);
  ~PnNetworkApp() override;

  // Start-up: dynamic linker, base-module and land-module registrations, the editor-input
  // reactor, the vocabularies and the part configuration. Always 0.
  Oxad::ErrorStatus init() override;
  // Shut-down: six steps, each guarded so a failing one does not stop the rest. 0.
  Oxad::ErrorStatus unload() override;
  // Appends the parametric-part, land and quantity-takeoff modules (again on every call).
  void getDependentModules(std::vector<EvRmCString>& moduleNames) override;
  EvRmCString getModuleText() const override;
  // The per-drawing hook: the upgrade pass, then the structure outline repair.
  void updateDrawing(OxDbDatabase* db) override;
  // Creates the services and depends on the base, land, collection and network services;
  // eMissingService at the first one missing (dependencies taken stay taken).
  Oxad::ErrorStatus addServiceDependencies() override;
  Oxad::ErrorStatus removeServiceDependencies() override;
  // Records the module's display classes under "DisplayRepresentations" of the
  // application's registry key, unless that subkey exists.
  void configureDisplayRepresentations() override;
  // The editor-input reactor: null before init and after unload.
  PnNetworkEdInputContextReactor* edInputContextReactor() const override { return m_edInputReactor; }

  // The drawing passes of the per-drawing hook: fill the reference names of parts of
  // networks read at old versions, and rebuild missing or broken structure outlines.
  virtual Oxad::ErrorStatus upgradeDrawing(OxDbDatabase* db);
  virtual Oxad::ErrorStatus repairStructureOutlines(OxDbDatabase* db);

  // The display classes recorded by configureDisplayRepresentations, in table order.
  static const std::vector<const wchar_t*>& displayRepresentationClasses();

private:
  void registerLandHooks();
  void removeStartupHooks();

  PnNetworkEdInputContextReactor* m_edInputReactor = nullptr;  // owned
  // What start-up registered, so shut-down withdraws exactly that.
  PnLandCallback m_newDrawingCatalogHook = nullptr;
  PnLandCallback m_newDrawingNameTemplateHook = nullptr;
  PnvCatalogTreeCallback m_catalogTreeCallback = nullptr;
  OxRxClass* m_projectStoreClass = nullptr;
};
