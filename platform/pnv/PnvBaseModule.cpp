// PnvBaseModule.cpp — registrations kept by the base module, each call logged.
#include "pnv/PnvBaseModule.h"

#include <algorithm>

#include "ox/OxRxClass.h"
#include "ox/OxRxPublishedService.h"
#include "pnv/PnBaseServices.h"
#include "pnv/PnvManagerRegistry.h"
#include "win/WinText.h"

namespace {

// Holds, in one process-wide object, what modules register with the base module: a callback,
// names, class pointers, property sources and defaults nodes. Each registering or removing call
// writes its log line before it checks its arguments, so refused and ineffective calls appear in
// the log too, while the lookups write nothing. Most of the state is plain lists and maps that
// change only through these calls. Registering a group name and shutting down also reach out to
// the manager registry, and shutting down to the published base services.
std::wstring className(const OxRxClass* cls) { return cls ? cls->name() : std::wstring(L"<none>"); }

// Erases only the first match, ignoring case. The lists it serves accept duplicates, so a name
// added twice, say as "Abc" and "ABC", needs two removals before it is gone; an unknown name
// changes nothing.
void removeName(std::vector<std::wstring>& names, const std::wstring& name) {
  auto it = std::find_if(names.begin(), names.end(), [&](const std::wstring& n) { return winEqualNoCase(n, name); });
  if (it != names.end()) names.erase(it);
}

}  // namespace

int PnvBaseModule::defaultProxyFlags() {
  using namespace OxProxyFlags;
  return kEraseAllowed | kColorChangeAllowed | kLayerChangeAllowed | kLinetypeChangeAllowed |
         kLinetypeScaleChangeAllowed | kVisibilityChangeAllowed | kLineWeightChangeAllowed |
         kPlotStyleNameChangeAllowed;
}

PnvBaseModule& PnvBaseModule::instance() {
  static auto* module = new PnvBaseModule;  // modules unregister from static destructors
  return *module;
}

void PnvBaseModule::setCatalogTreeCallback(PnvCatalogTreeCallback callback) {
  log(L"setCatalogTreeCallback");
  m_catalogTreeCallback = callback;
}

void PnvBaseModule::clearCatalogTreeCallback(PnvCatalogTreeCallback callback) {
  log(L"clearCatalogTreeCallback");
  if (m_catalogTreeCallback == callback) m_catalogTreeCallback = nullptr;
}

void PnvBaseModule::registerGroupName(const std::wstring& name) {
  log(L"registerGroupName: " + name);
  // The check only keeps the list free of names that differ in case alone; the first spelling
  // registered is the one kept.
  if (std::none_of(m_groupNames.begin(), m_groupNames.end(),
                   [&](const std::wstring& n) { return winEqualNoCase(n, name); }))
    m_groupNames.push_back(name);
  // Runs on every call, even when the name was already listed, so repeating a registration
  // activates the group again.
  PnvManagerRegistry::activateGroup(name);
}

void PnvBaseModule::registerProjectStoreClass(OxRxClass* cls) {
  log(L"registerProjectStoreClass: " + className(cls));
  if (cls != nullptr) m_projectStoreClasses.push_back(cls);
}

void PnvBaseModule::unregisterProjectStoreClass(OxRxClass* cls) {
  log(L"unregisterProjectStoreClass: " + className(cls));
  // Matches by pointer and drops one entry, so a class registered twice stays listed after one
  // call. A null class is never stored and finds nothing.
  auto it = std::find(m_projectStoreClasses.begin(), m_projectStoreClasses.end(), cls);
  if (it != m_projectStoreClasses.end()) m_projectStoreClasses.erase(it);
}

void PnvBaseModule::registerApplicationName(const std::wstring& name) {
  log(L"registerApplicationName: " + name);
  m_applicationNames.push_back(name);
}

void PnvBaseModule::unregisterApplicationName(const std::wstring& name) {
  log(L"unregisterApplicationName: " + name);
  removeName(m_applicationNames, name);
}

int PnvBaseModule::ensureDefaults(const OxDbObjectId& nodeId, int argument) {
  log(L"ensureDefaults: " + std::to_wstring(argument));
  if (nodeId.isNull()) return 0;
  // A later node for the same argument replaces the earlier one.
  m_defaultsNodes[argument] = nodeId;
  return 1;
}

OxDbObjectId PnvBaseModule::defaultsNode(int argument) const {
  const auto found = m_defaultsNodes.find(argument);
  return found == m_defaultsNodes.end() ? OxDbObjectId() : found->second;
}

void PnvBaseModule::addServiceDependent(const std::wstring& appName) {
  log(L"addServiceDependent: " + appName);
  m_serviceDependents.push_back(appName);
}

void PnvBaseModule::removeServiceDependent(const std::wstring& appName) {
  log(L"removeServiceDependent: " + appName);
  removeName(m_serviceDependents, appName);
}

void PnvBaseModule::registerCategoryClass(int category, OxRxClass* cls) {
  log(L"registerCategoryClass: " + std::to_wstring(category) + L" " + className(cls));
  m_categoryClasses.emplace_back(category, cls);
}

void PnvBaseModule::registerCategoryClasses(int category, const std::vector<OxRxClass*>& classes) {
  std::wstring line = L"registerCategoryClasses: " + std::to_wstring(category);
  // The whole batch makes one log line, with the classes in the order given, where
  // registerCategoryClass writes one line per class.
  for (const OxRxClass* cls : classes) line += L" " + className(cls);
  log(line);
  for (OxRxClass* cls : classes) m_categoryClasses.emplace_back(category, cls);
}

std::vector<OxRxClass*> PnvBaseModule::categoryClasses(int category) const {
  std::vector<OxRxClass*> out;
  // A linear scan keeps registration order; a class registered twice under a category is returned
  // twice.
  for (const auto& [c, cls] : m_categoryClasses)
    if (c == category) out.push_back(cls);
  return out;
}

void PnvBaseModule::shutDown(int mode) {
  log(L"shutDown: " + std::to_wstring(mode));
  // The call is already logged here, so other modes leave a trace but change no registrations.
  if (mode != kShutDownModuleUnload) return;
  // Managers and runtime states go first, while the class lists are still filled. Only the two
  // lists of class pointers are cleared afterwards; property sources stay until
  // unregisterPropertySource is called for them.
  PnvManagerRegistry::deactivateAll();
  OxRxPublishedService<PnBaseServices>::object().dropRuntimeStates();
  m_categoryClasses.clear();
  m_projectStoreClasses.clear();
}

Oxad::ErrorStatus PnvBaseModule::registerPropertySource(OxRxClass* cls, std::unique_ptr<PnAttrPropertySource> source,
                                                        const std::wstring& category) {
  log(L"registerPropertySource: " + className(cls) + L" " + category);
  if (cls == nullptr || !source) return Oxad::eInvalidInput;
  // Replacing an entry destroys the source held before, so a pointer that propertySource gave out
  // earlier for this class is no longer valid.
  m_propertySources[cls] = PropertyEntry{std::move(source), category};
  return Oxad::eOk;
}

Oxad::ErrorStatus PnvBaseModule::unregisterPropertySource(OxRxClass* cls) {
  log(L"unregisterPropertySource: " + className(cls));
  auto it = m_propertySources.find(cls);
  if (it == m_propertySources.end()) return Oxad::eKeyNotFound;
  m_propertySources.erase(it);
  return Oxad::eOk;
}

// Returns a borrowed pointer that lasts until the class's source is replaced or unregistered;
// callers must not delete it.
const PnAttrPropertySource* PnvBaseModule::propertySource(const OxRxClass* cls) const {
  auto it = m_propertySources.find(cls);
  return it == m_propertySources.end() ? nullptr : it->second.source.get();
}

std::wstring PnvBaseModule::propertyCategory(const OxRxClass* cls) const {
  auto it = m_propertySources.find(cls);
  // An empty result can mean either no source or a source registered with an empty category;
  // propertySource tells the two apart.
  return it == m_propertySources.end() ? std::wstring() : it->second.category;
}

void PnvBaseModule::registerCommonAttributes(const std::wstring& className) {
  log(L"registerCommonAttributes: " + className);
  // The set compares names exactly, with case, unlike the name lists above; repeats collapse into
  // one entry.
  m_commonAttributes.insert(className);
}
