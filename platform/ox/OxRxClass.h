// OxRxClass.h — runtime classes: names, parents, factories and protocol extensions.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "ox/OxRxObject.h"

using OxPseudoConstructor = OxRxObject* (*)();
using OxAppNameChangeFunc = void (*)(const OxRxClass* cls, std::wstring& newAppName, int saveVer);

// Proxy flags: what a drawing may do with an object while its defining module is absent.
namespace OxProxyFlags {
constexpr int kEraseAllowed = 0x1;
constexpr int kTransformAllowed = 0x2;
constexpr int kColorChangeAllowed = 0x4;
constexpr int kLayerChangeAllowed = 0x8;
constexpr int kLinetypeChangeAllowed = 0x10;
constexpr int kLinetypeScaleChangeAllowed = 0x20;
constexpr int kVisibilityChangeAllowed = 0x40;
constexpr int kCloningAllowed = 0x80;
constexpr int kLineWeightChangeAllowed = 0x100;
constexpr int kPlotStyleNameChangeAllowed = 0x200;
constexpr int kDisableProxyWarning = 0x400;
}  // namespace OxProxyFlags

// A class known to the host by name. Created through newOxRxClass and found with
// oxrxFindOxRxClass; it holds the protocol-extension objects attached to it and owns them.
class OxRxClass : public OxRxObject {
public:
  static OxRxClass* desc();
  OxRxClass* isA() const override;

  const std::wstring& name() const { return m_name; }
  OxRxClass* myParent() const { return m_parent; }
  bool isDerivedFrom(const OxRxClass* other) const;

  // Creates a default instance through the class's factory; null without one.
  OxRxObject* create() const { return m_factory ? m_factory() : nullptr; }
  OxPseudoConstructor constructor() const { return m_factory; }

  const std::wstring& dxfName() const { return m_dxfName; }
  const std::wstring& appName() const { return m_appName; }
  // The application name a drawing file written in file format `saveVersion` records for
  // the class: its own, or what the application-name-change callback it was made with
  // makes of it.
  std::wstring appNameForFile(int saveVersion) const;
  int proxyFlags() const { return m_proxyFlags; }
  int dwgVersion() const { return m_dwgVersion; }
  int maintenanceVersion() const { return m_maintVersion; }
  // The short form's flags argument (the framework passes its object version there).
  int customFlags() const { return m_customFlags; }

  // Attaches `obj` for `protocolClass`; the class owns it from then on. An object
  // already attached for that protocol is detached and handed back to the caller.
  OxRxObject* addX(OxRxClass* protocolClass, OxRxObject* obj);
  // Detaches the object attached for `protocolClass` and hands it back (null when none).
  OxRxObject* delX(OxRxClass* protocolClass);
  // The object attached to this class itself (no walk up the parents).
  OxRxObject* getX(const OxRxClass* protocolClass) const;
  // The object attached to this class or its nearest ancestor that has one.
  OxRxObject* queryX(const OxRxClass* protocolClass) const;
  std::size_t protocolExtensionCount() const { return m_extensions.size(); }

  ~OxRxClass() override;

private:
  friend OxRxClass* newOxRxClass(const wchar_t*, const wchar_t*, int, int, int, OxPseudoConstructor,
                                 const wchar_t*, const wchar_t*, OxAppNameChangeFunc);
  friend OxRxClass* newOxRxClass(const wchar_t*, const wchar_t*, int, OxPseudoConstructor,
                                 const wchar_t*, const wchar_t*);
  friend void deleteOxRxClass(OxRxClass*);
  OxRxClass() = default;

  std::wstring m_name;
  OxRxClass* m_parent = nullptr;
  OxPseudoConstructor m_factory = nullptr;
  std::wstring m_dxfName;
  std::wstring m_appName;
  int m_proxyFlags = 0;
  int m_dwgVersion = 0;
  int m_maintVersion = 0;
  int m_customFlags = 0;
  OxAppNameChangeFunc m_appNameChange = nullptr;
  std::unordered_map<const OxRxClass*, OxRxObject*> m_extensions;
};

// Long form: the classes whose objects are stored in drawings.
OxRxClass* newOxRxClass(const wchar_t* className, const wchar_t* parentClassName, int dwgVersion,
                        int maintVersion, int proxyFlags, OxPseudoConstructor factory,
                        const wchar_t* dxfName, const wchar_t* appName,
                        OxAppNameChangeFunc appNameChange = nullptr);
// Short form: classes that are never stored (services, reactors, implementation objects).
OxRxClass* newOxRxClass(const wchar_t* className, const wchar_t* parentClassName, int customFlags = 0,
                        OxPseudoConstructor factory = nullptr, const wchar_t* dxfName = nullptr,
                        const wchar_t* appName = nullptr);

// The class registered under `name`, or null.
OxRxClass* oxrxFindOxRxClass(const wchar_t* name);
// The class whose drawing-file name is `dxfName`, or null.
OxRxClass* oxrxFindOxRxClassByDxfName(const wchar_t* dxfName);
// Unregisters and deletes a class (and the protocol extensions it still owns).
void deleteOxRxClass(OxRxClass* cls);
// Number of registered classes.
std::size_t oxrxClassCount();
// Whether `cls` is a class the registry holds now (it never dereferences `cls`).
bool oxrxIsRegisteredClass(const OxRxClass* cls);

// Defines what OX_DECLARE_MEMBERS declares for a platform class: the class is created
// on first `desc()`, after its parent, and cached (platform classes live until exit).
#define OX_DEFINE_MEMBERS_EX(CLASS, PARENT, DWGVER, MAINTVER, PROXY, FACTORY, DXFNAME, APP)   \
  OxRxClass* CLASS::desc() {                                                                 \
    static OxRxClass* cls = nullptr;                                                         \
    if (cls == nullptr) {                                                                    \
      cls = oxrxFindOxRxClass(L## #CLASS);                                                   \
      if (cls == nullptr) {                                                                  \
        PARENT::desc();                                                                      \
        cls = newOxRxClass(L## #CLASS, L## #PARENT, DWGVER, MAINTVER, PROXY, FACTORY, DXFNAME, \
                           APP);                                                             \
      }                                                                                      \
    }                                                                                        \
    return cls;                                                                              \
  }                                                                                          \
  OxRxClass* CLASS::isA() const { return CLASS::desc(); }

// A platform class that is never stored in drawings.
#define OX_DEFINE_MEMBERS(CLASS, PARENT)             \
  OxRxClass* CLASS::desc() {                         \
    static OxRxClass* cls = nullptr;                 \
    if (cls == nullptr) {                            \
      cls = oxrxFindOxRxClass(L## #CLASS);           \
      if (cls == nullptr) {                          \
        PARENT::desc();                              \
        cls = newOxRxClass(L## #CLASS, L## #PARENT); \
      }                                              \
    }                                                \
    return cls;                                      \
  }                                                  \
  OxRxClass* CLASS::isA() const { return CLASS::desc(); }
