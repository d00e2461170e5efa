// OxRxClass.cpp — the class registry: classes by name and by drawing-file name.
#include "ox/OxRxClass.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "ox/OxRxSystem.h"

namespace {

// Both name maps and the live set point at the same class objects. registerClass fills them and
// deleteOxRxClass takes a class out of each before freeing it, so no index keeps a deleted class.
struct ClassRegistry {
  std::unordered_map<std::wstring, OxRxClass*> byName;
  std::unordered_map<std::wstring, OxRxClass*> byDxfName;
  std::unordered_set<const OxRxClass*> live;
};

// Created on first use and never destroyed: classes may be looked up from static
// destructors of modules that unload after the registry would otherwise be gone.
ClassRegistry& registry() {
  static ClassRegistry* reg = new ClassRegistry;
  return *reg;
}

// Null becomes an empty string, so an omitted name and an empty one compare equal in
// registerClass.
std::wstring text(const wchar_t* s) { return s ? std::wstring(s) : std::wstring(); }

}  // namespace

OxRxClass* OxRxClass::desc() {
  static OxRxClass* cls = nullptr;
  if (cls == nullptr) {
    // Looked up before it is made, because the class may already be registered under this name;
    // the result is then cached in the static.
    cls = oxrxFindOxRxClass(L"OxRxClass");
    if (cls == nullptr) {
      OxRxObject::desc();
      cls = newOxRxClass(L"OxRxClass", L"OxRxObject");
    }
  }
  return cls;
}

OxRxClass* OxRxClass::isA() const { return OxRxClass::desc(); }

OxRxClass::~OxRxClass() {
  // Objects handed back by addX or delX have left the map by now, so only those still attached are
  // deleted.
  for (auto& [protocol, obj] : m_extensions) delete obj;
}

// The walk starts at this class itself, so a class counts as derived from itself; null gives
// false.
bool OxRxClass::isDerivedFrom(const OxRxClass* other) const {
  if (other == nullptr) return false;
  for (const OxRxClass* c = this; c != nullptr; c = c->m_parent)
    if (c == other) return true;
  return false;
}

// Whatever is returned belongs to the caller. For one protocol, attaching A returns null,
// attaching B then returns A, and passing a null object detaches B and returns it. With a null
// protocol nothing is attached and `obj` comes straight back.
OxRxObject* OxRxClass::addX(OxRxClass* protocolClass, OxRxObject* obj) {
  if (protocolClass == nullptr) return obj;
  auto it = m_extensions.find(protocolClass);
  if (it == m_extensions.end()) {
    if (obj != nullptr) m_extensions.emplace(protocolClass, obj);
    return nullptr;
  }
  OxRxObject* old = it->second;
  // Returning the object here would hand the caller something the class still owns and will
  // delete.
  if (old == obj) return nullptr;  // the same object twice stays attached once
  if (obj == nullptr)
    m_extensions.erase(it);
  else
    it->second = obj;
  return old;
}

OxRxObject* OxRxClass::delX(OxRxClass* protocolClass) {
  auto it = m_extensions.find(protocolClass);
  if (it == m_extensions.end()) return nullptr;
  OxRxObject* obj = it->second;
  m_extensions.erase(it);
  return obj;
}

OxRxObject* OxRxClass::getX(const OxRxClass* protocolClass) const {
  auto it = m_extensions.find(protocolClass);
  return it == m_extensions.end() ? nullptr : it->second;
}

// The nearest class wins: an object attached here hides one attached to an ancestor for the same
// protocol.
OxRxObject* OxRxClass::queryX(const OxRxClass* protocolClass) const {
  for (const OxRxClass* c = this; c != nullptr; c = c->m_parent)
    if (OxRxObject* obj = c->getX(protocolClass)) return obj;
  return nullptr;
}

namespace {

// Registers a new class or answers the one already registered under the name. A
// different class under an existing name is a fatal conflict.
OxRxClass* registerClass(std::unique_ptr<OxRxClass> cls, const wchar_t* parentName) {
  ClassRegistry& reg = registry();
  if (auto it = reg.byName.find(cls->name()); it != reg.byName.end()) {
    OxRxClass* existing = it->second;
    // Parents are compared by name; a class without a parent counts as an empty name, which
    // matches a null or empty `parentName`.
    const bool sameParent =
        (existing->myParent() ? existing->myParent()->name() : std::wstring()) == text(parentName);
    if (!sameParent || existing->constructor() != cls->constructor() ||
        existing->dxfName() != cls->dxfName())
      oxrx_abort(L"Class mismatch");
    // The newly built duplicate is freed on return by its unique_ptr, and callers share the first
    // registration. Versions, flags and application name take no part in the comparison, so the
    // first ones stay.
    return existing;
  }
  // From here the registry's raw pointers hold the class, until deleteOxRxClass frees it.
  OxRxClass* raw = cls.release();
  reg.byName.emplace(raw->name(), raw);
  reg.live.insert(raw);
  // Classes without a drawing-file name are not indexed. emplace does not overwrite, so the first
  // class under a shared name keeps the entry.
  if (!raw->dxfName().empty()) reg.byDxfName.emplace(raw->dxfName(), raw);
  return raw;
}

// Null or an empty name means no parent. Any other parent must be registered before its children,
// with the root class as the one exception.
OxRxClass* findParent(const wchar_t* parentName) {
  if (parentName == nullptr || *parentName == 0) return nullptr;
  OxRxClass* parent = oxrxFindOxRxClass(parentName);
  // The root class is created on demand, so the first registration needs no set-up call.
  if (parent == nullptr && text(parentName) == L"OxRxObject") parent = OxRxObject::desc();
  if (parent == nullptr) oxrx_abort((L"Parent class not registered: " + text(parentName)).c_str());
  return parent;
}

}  // namespace

std::wstring OxRxClass::appNameForFile(int saveVersion) const {
  std::wstring name = m_appName;
  // The callback edits a copy, which starts as the class's own application name, so m_appName
  // stays unchanged for the next save.
  if (m_appNameChange != nullptr) m_appNameChange(this, name, saveVersion);
  return name;
}

OxRxClass* newOxRxClass(const wchar_t* className, const wchar_t* parentClassName, int dwgVersion,
                        int maintVersion, int proxyFlags, OxPseudoConstructor factory,
                        const wchar_t* dxfName, const wchar_t* appName,
                        OxAppNameChangeFunc appNameChange) {
  std::unique_ptr<OxRxClass> cls(new OxRxClass);
  cls->m_name = text(className);
  // The parent is resolved before the class itself is registered, so an unknown parent aborts with
  // the registry untouched.
  cls->m_parent = findParent(parentClassName);
  cls->m_dwgVersion = dwgVersion;
  cls->m_maintVersion = maintVersion;
  cls->m_proxyFlags = proxyFlags;
  cls->m_factory = factory;
  cls->m_dxfName = text(dxfName);
  cls->m_appName = text(appName);
  cls->m_appNameChange = appNameChange;
  return registerClass(std::move(cls), parentClassName);
}

OxRxClass* newOxRxClass(const wchar_t* className, const wchar_t* parentClassName, int customFlags,
                        OxPseudoConstructor factory, const wchar_t* dxfName, const wchar_t* appName) {
  std::unique_ptr<OxRxClass> cls(new OxRxClass);
  cls->m_name = text(className);
  cls->m_parent = findParent(parentClassName);
  // Versions and proxy flags keep their zero defaults in this form; the long form leaves
  // customFlags at zero instead.
  cls->m_customFlags = customFlags;
  cls->m_factory = factory;
  cls->m_dxfName = text(dxfName);
  cls->m_appName = text(appName);
  return registerClass(std::move(cls), parentClassName);
}

OxRxClass* oxrxFindOxRxClass(const wchar_t* name) {
  if (name == nullptr) return nullptr;
  ClassRegistry& reg = registry();
  auto it = reg.byName.find(name);
  return it == reg.byName.end() ? nullptr : it->second;
}

OxRxClass* oxrxFindOxRxClassByDxfName(const wchar_t* dxfName) {
  if (dxfName == nullptr) return nullptr;
  ClassRegistry& reg = registry();
  auto it = reg.byDxfName.find(dxfName);
  return it == reg.byDxfName.end() ? nullptr : it->second;
}

void deleteOxRxClass(OxRxClass* cls) {
  if (cls == nullptr) return;
  ClassRegistry& reg = registry();
  reg.live.erase(cls);
  // The entry is erased only if it points at this class; another class may hold the same
  // drawing-file name, and its entry must survive.
  if (auto it = reg.byName.find(cls->name()); it != reg.byName.end() && it->second == cls)
    reg.byName.erase(it);
  if (auto it = reg.byDxfName.find(cls->dxfName()); it != reg.byDxfName.end() && it->second == cls)
    reg.byDxfName.erase(it);
  // Comes last because the lookups above still read the names from `cls`.
  delete cls;
}

std::size_t oxrxClassCount() { return registry().byName.size(); }

bool oxrxIsRegisteredClass(const OxRxClass* cls) { return cls != nullptr && registry().live.count(cls) != 0; }
