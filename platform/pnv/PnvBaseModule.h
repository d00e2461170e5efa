// PnvBaseModule.h — the family base module's registrations that object modules make at start-up.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"
#include "pnv/PnAttrPropertySource.h"

class OxDbDatabase;
class OxRxClass;

// The callback the base module calls to have a module open a drawing's catalog-definition tree.
using PnvCatalogTreeCallback = void (*)(int* status, OxDbDatabase* db);

// Keeps what modules register with the base module and records every registration call
// in order (callLog), so a module's start-up and shut-down can be inspected. Group
// names also start the group's managers (PnvManagerRegistry).
class PnvBaseModule {
public:
  static PnvBaseModule& instance();

  // The proxy flags the family's entity classes register with: erase and the display
  // properties, no transform and no cloning.
  static int defaultProxyFlags();

  // The catalog-definition tree callback (one at a time; clearing another one's is ignored).
  void setCatalogTreeCallback(PnvCatalogTreeCallback callback);
  void clearCatalogTreeCallback(PnvCatalogTreeCallback callback);
  PnvCatalogTreeCallback catalogTreeCallback() const { return m_catalogTreeCallback; }

  // Group names: registering one runs the attribute initializers of that group and adds
  // its protocol-extension and dynamic-properties managers.
  void registerGroupName(const std::wstring& name);
  const std::vector<std::wstring>& groupNames() const { return m_groupNames; }

  // The project-store extension class of a module.
  void registerProjectStoreClass(OxRxClass* cls);
  void unregisterProjectStoreClass(OxRxClass* cls);
  const std::vector<OxRxClass*>& projectStoreClasses() const { return m_projectStoreClasses; }

  // The application-name registry.
  void registerApplicationName(const std::wstring& name);
  void unregisterApplicationName(const std::wstring& name);
  const std::vector<std::wstring>& applicationNames() const { return m_applicationNames; }

  // The service-dependency registry: applications that depend on the base services.
  void addServiceDependent(const std::wstring& appName);
  void removeServiceDependent(const std::wstring& appName);
  const std::vector<std::wstring>& serviceDependents() const { return m_serviceDependents; }

  // Runtime classes by category number, in registration order.
  void registerCategoryClass(int category, OxRxClass* cls);
  void registerCategoryClasses(int category, const std::vector<OxRxClass*>& classes);
  std::vector<OxRxClass*> categoryClasses(int category) const;

  // A module shuts down: with mode 2 (the module unloads) its protocol extensions and
  // dynamic properties are removed and its class registrations forgotten, since its
  // classes go away. Other modes only record the call.
  static constexpr int kShutDownModuleUnload = 2;
  void shutDown(int mode);

  // Property sources by runtime class; the base module owns them. eInvalidInput (the
  // source deleted) without a class; a second source for a class replaces the first.
  Oxad::ErrorStatus registerPropertySource(OxRxClass* cls, std::unique_ptr<PnAttrPropertySource> source,
                                           const std::wstring& category);
  // eKeyNotFound when the class has no source (or is null).
  Oxad::ErrorStatus unregisterPropertySource(OxRxClass* cls);
  const PnAttrPropertySource* propertySource(const OxRxClass* cls) const;
  std::wstring propertyCategory(const OxRxClass* cls) const;
  std::size_t propertySourceCount() const { return m_propertySources.size(); }

  // The common attributes every class with an attribute bin offers, registered for a
  // class by name.
  void registerCommonAttributes(const std::wstring& className);
  bool hasCommonAttributes(const std::wstring& className) const { return m_commonAttributes.count(className) != 0; }

  // A module hands over the node that holds a drawing's defaults of a kind (the
  // argument): the base module keeps it as that kind's defaults node and answers 1; a
  // null node is refused with 0 and nothing changes.
  int ensureDefaults(const OxDbObjectId& nodeId, int argument);
  // The node last handed over for the kind; null when none was.
  OxDbObjectId defaultsNode(int argument) const;

  // Every registration call in order, as "operation: argument" lines.
  const std::vector<std::wstring>& callLog() const { return m_log; }
  void clearCallLog() { m_log.clear(); }

private:
  PnvBaseModule() = default;
  void log(const std::wstring& line) { m_log.push_back(line); }

  struct PropertyEntry {
    std::unique_ptr<PnAttrPropertySource> source;
    std::wstring category;
  };

  PnvCatalogTreeCallback m_catalogTreeCallback = nullptr;
  std::vector<std::wstring> m_groupNames;
  std::vector<OxRxClass*> m_projectStoreClasses;
  std::vector<std::wstring> m_applicationNames;
  std::vector<std::wstring> m_serviceDependents;
  std::vector<std::pair<int, OxRxClass*>> m_categoryClasses;
  std::map<const OxRxClass*, PropertyEntry> m_propertySources;
  std::set<std::wstring> m_commonAttributes;
  std::map<int, OxDbObjectId> m_defaultsNodes;
  std::vector<std::wstring> m_log;
};
