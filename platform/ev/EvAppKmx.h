// EvAppKmx.h — the framework's application base: the object a module's load and unload drive.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ev/EvRmCString.h"
#include "ox/OxRxService.h"
#include "ox/OxadErrorStatus.h"

class EvAppRegistryKey;
class EvExtensionModule;
class OxDbDatabase;

// One per module, made when the library is attached. The framework's dispatch
// (evAppDispatch) answers the host's messages by calling these operations; every one
// does nothing at this level.
class EvAppKmx : public OxRxService {
  OX_DECLARE_MEMBERS(EvAppKmx)
public:
  EvAppKmx(const wchar_t* appName, void* instanceHandle, EvExtensionModule* extensionModule);
  ~EvAppKmx() override;
  EvAppKmx(const EvAppKmx&) = delete;
  EvAppKmx& operator=(const EvAppKmx&) = delete;

  const EvRmCString& appName() const { return m_appName; }
  void* instanceHandle() const { return m_instanceHandle; }
  EvExtensionModule* extensionModule() const { return m_extensionModule; }

  // Load: the modules this one needs (appended to `moduleNames`), the services it
  // depends on, start-up, display configuration.
  virtual void getDependentModules(std::vector<EvRmCString>& moduleNames) {}
  virtual Oxad::ErrorStatus addServiceDependencies() { return Oxad::eOk; }
  virtual Oxad::ErrorStatus init() { return Oxad::eOk; }
  virtual void configureDisplayRepresentations() {}
  // Unload: shut-down, then the services.
  virtual Oxad::ErrorStatus unload() { return Oxad::eOk; }
  virtual Oxad::ErrorStatus removeServiceDependencies() { return Oxad::eOk; }

  // The module's descriptive text.
  virtual EvRmCString getModuleText() const { return EvRmCString(); }
  // A drawing has been opened.
  virtual void updateDrawing(OxDbDatabase* db) {}
  // The editor-input context reactor the framework attaches for the application.
  virtual OxRxObject* edInputContextReactor() const { return nullptr; }

  // The application's registry key object (null when the application has none).
  EvAppRegistryKey* registryKey() const { return m_registryKey.get(); }
  void setRegistryKey(std::unique_ptr<EvAppRegistryKey> key);

  // Set by the dispatch between a successful load and the unload.
  bool isLoaded() const { return m_loaded; }
  void setLoaded(bool loaded) { m_loaded = loaded; }

private:
  EvRmCString m_appName;
  void* m_instanceHandle;
  EvExtensionModule* m_extensionModule;
  std::unique_ptr<EvAppRegistryKey> m_registryKey;
  bool m_loaded = false;
};
