// EvExtensionModule.h — a module's extension-module record and its dynamic-link-library record.
#pragma once
#include <vector>

// Initialised at library attach from the module's instance handle, it joins the module's
// resources and runtime classes to the framework's chain of modules; terminated at detach.
class EvExtensionModule {
public:
  EvExtensionModule() = default;
  ~EvExtensionModule();
  EvExtensionModule(const EvExtensionModule&) = delete;
  EvExtensionModule& operator=(const EvExtensionModule&) = delete;

  // False, leaving the record uninitialised, for a null handle or a second initialisation.
  bool initialize(void* instanceHandle);
  void terminate();
  bool isInitialized() const { return m_instance != nullptr; }
  void* instanceHandle() const { return m_instance; }

  // The initialised records, in the order they joined.
  static const std::vector<const EvExtensionModule*>& chain();

private:
  void* m_instance = nullptr;
};

// Made once for an extension-module record at attach; the framework keeps it for the
// life of the process (the module never deletes it).
class EvDynLinkLibrary {
public:
  explicit EvDynLinkLibrary(EvExtensionModule& module) : m_module(&module) {}
  EvExtensionModule& module() const { return *m_module; }

private:
  EvExtensionModule* m_module;
};
