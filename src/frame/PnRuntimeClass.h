// PnRuntimeClass.h — how every runtime class of the module is declared and registered.
#pragma once
#include <cstdint>
#include <cstring>
#include <new>
#include <typeinfo>

#include "ev/EvAppBinding.h"
#include "ev/EvClassRecord.h"
#include "ev/EvObjectVersion.h"
#include "frame/PnNetworkAppNames.h"
#include "ox/OxHostHeap.h"
#include "ox/OxRxClass.h"

// Proxy flags of the module's stored classes: what a drawing may do with an object of the
// class while the module is absent.
namespace PnProxy {
using namespace OxProxyFlags;
// Entities: erase and the display properties, no transform and no cloning.
inline constexpr int kEntity = kEraseAllowed | kColorChangeAllowed | kLayerChangeAllowed | kLinetypeChangeAllowed |
                               kLinetypeScaleChangeAllowed | kVisibilityChangeAllowed | kLineWeightChangeAllowed |
                               kPlotStyleNameChangeAllowed;
// Objects: erase and cloning.
inline constexpr int kObject = kEraseAllowed | kCloningAllowed;
// The display properties of an entity without erase, and no proxy warning.
inline constexpr int kQuietEntityDisplay = (kEntity & ~kEraseAllowed) | kDisableProxyWarning;
// Objects without a proxy warning.
inline constexpr int kQuietObject = kObject | kDisableProxyWarning;
// Nothing allowed, no proxy warning.
inline constexpr int kQuiet = kDisableProxyWarning;
inline constexpr int kNone = 0;
static_assert(kEntity == 893 && kObject == 129 && kQuietEntityDisplay == 1916 && kQuietObject == 1153 &&
              kQuiet == 1024);
}  // namespace PnProxy

// The module-level instance handle: set at library attach, after static initialization,
// so registration records hold the variable, not its value.
extern void* g_pnModuleInstance;

// The descriptor getter's slow path: looks the class up by name once and caches the
// answer (null when the host does not know the class).
OxRxClass* pnFindRuntimeClass(OxRxClass*& cache, const wchar_t* name);
// The creator: answers the cached class when the host still holds it under its name,
// stops the process with "Class mismatch" when another class holds the name, and
// otherwise makes the class anew with `make` and caches it.
OxRxClass* pnCreateRuntimeClass(OxRxClass*& cache, const wchar_t* name, OxRxClass* (*make)());
// The second form of a stored class's creator: the same, making the class with `make`
// handing the host `appNameChange` (the first form hands none). A class the host already
// holds keeps the callback it was made with.
OxRxClass* pnCreateRuntimeClass(OxRxClass*& cache, const wchar_t* name, OxRxClass* (*make)(OxAppNameChangeFunc),
                                OxAppNameChangeFunc appNameChange);

// The factory of an instantiable class (the host calls it to make objects while reading
// drawings): a new object from the host's heap, null when the host refuses the allocation.
// Its storage is zero-filled before the constructor runs, so no byte of it is left as the
// allocator gave it.
template <class T>
OxRxObject* pnNewObject() {
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "over-aligned objects need an aligned allocation");
  constexpr bool kOwnStorage = requires { T::operator new(sizeof(T), std::nothrow); };
  if (OxHostHeap::allocationRefused()) return nullptr;
  void* storage = nullptr;
  if constexpr (kOwnStorage)
    storage = T::operator new(sizeof(T), std::nothrow);
  else
    storage = ::operator new(sizeof(T), std::nothrow);
  if (storage == nullptr) return nullptr;
  std::memset(storage, 0, sizeof(T));
  try {
    return ::new (storage) T;
  } catch (...) {
    if constexpr (kOwnStorage)
      T::operator delete(storage, sizeof(T));
    else
      ::operator delete(storage);
    throw;
  }
}

// In the class body: the creator, the descriptor getter (one load of the cached pointer
// once the class is known), isA, cast, the cached class and the registration record. A
// stored class also has the creator's second form, which hands the host an
// application-name-change callback; other classes do not define it.
#define PN_DECLARE_MEMBERS(CLASS)                                                                  \
public:                                                                                            \
  static constexpr const wchar_t* kClassName = L## #CLASS;                                         \
  static OxRxClass* gpDesc;                                                                        \
  static const EvClassRecord gRecord;                                                              \
  static OxRxClass* createRuntimeClass();                                                          \
  static OxRxClass* createRuntimeClass(OxAppNameChangeFunc appNameChange);                         \
  static OxRxClass* desc() { return gpDesc != nullptr ? gpDesc : pnFindRuntimeClass(gpDesc, kClassName); } \
  OxRxClass* isA() const override { return CLASS::desc(); }                                        \
  static CLASS* cast(const OxRxObject* obj) {                                                      \
    return (obj && obj->isKindOf(CLASS::desc())) ? static_cast<CLASS*>(const_cast<OxRxObject*>(obj)) \
                                                 : nullptr;                                        \
  }                                                                                                \
                                                                                                   \
private:

// In the body of a class that owns a current object version: the version new objects
// are filed at (set from the framework's version during static initialization).
#define PN_DECLARE_OBJECT_VERSION()                                        \
public:                                                                    \
  static std::int16_t gCurrentVersion;                                     \
  std::int16_t objectVersion() const override { return gCurrentVersion; } \
                                                                           \
private:

// --- Definitions, one line per class in its source file. -------------------------------

#define PN_DEFINE_OBJECT_VERSION(CLASS) std::int16_t CLASS::gCurrentVersion = evCurrentObjectVersion();

#define PN_DEFINE_RECORD(CLASS, PARENT, MAKE, VALUE_A, VALUE_B)                                          \
  OxRxClass* CLASS::gpDesc = nullptr;                                                                    \
  OxRxClass* CLASS::createRuntimeClass() { return pnCreateRuntimeClass(CLASS::gpDesc, CLASS::kClassName, MAKE); } \
  const EvClassRecord CLASS::gRecord(typeid(CLASS), typeid(PARENT), &CLASS::createRuntimeClass, &CLASS::desc, \
                                     g_pnModuleInstance, VALUE_A, VALUE_B, &CLASS::gpDesc);

#define PN_BIND_TO_APPLICATION(CLASS) \
  namespace {                         \
  const EvAppBinding g_##CLASS##Binding(EvRmCString(kPnNetworkAppName), CLASS::gRecord); \
  }

// A class stored in drawings (long form): drawing-file name, proxy flags, drawing version
// (maintenance version 0), values A and B, the given application string; both creator
// forms (the record's makes the class without application-name-change callback).
#define PN_DEFINE_DB_CLASS_UNVERSIONED_FOR_APP(CLASS, PARENT, DXF_NAME, PROXY_FLAGS, DWG_VERSION, VALUE_A, VALUE_B, APP) \
  namespace {                                                                                                        \
  OxRxClass* pnMake##CLASS(OxAppNameChangeFunc appNameChange) {                                                      \
    return newOxRxClass(CLASS::kClassName, L## #PARENT, DWG_VERSION, 0, PROXY_FLAGS, &pnNewObject<CLASS>, DXF_NAME, \
                        APP, appNameChange);                                                                         \
  }                                                                                                                  \
  }                                                                                                                  \
  OxRxClass* CLASS::createRuntimeClass(OxAppNameChangeFunc appNameChange) {                                          \
    return pnCreateRuntimeClass(CLASS::gpDesc, CLASS::kClassName, &pnMake##CLASS, appNameChange);                    \
  }                                                                                                                  \
  PN_DEFINE_RECORD(CLASS, PARENT, (+[]() -> OxRxClass* { return pnMake##CLASS(nullptr); }), VALUE_A, VALUE_B)        \
  PN_BIND_TO_APPLICATION(CLASS)

// A stored class that owns a current object version, with the given application string.
#define PN_DEFINE_DB_CLASS_FOR_APP(CLASS, PARENT, DXF_NAME, PROXY_FLAGS, DWG_VERSION, VALUE_A, VALUE_B, APP) \
  PN_DEFINE_OBJECT_VERSION(CLASS)                                                                        \
  PN_DEFINE_DB_CLASS_UNVERSIONED_FOR_APP(CLASS, PARENT, DXF_NAME, PROXY_FLAGS, DWG_VERSION, VALUE_A, VALUE_B, APP)

// The usual stored class: it owns a current object version and carries the module's text.
#define PN_DEFINE_DB_CLASS(CLASS, PARENT, DXF_NAME, PROXY_FLAGS, DWG_VERSION, VALUE_A, VALUE_B) \
  PN_DEFINE_DB_CLASS_FOR_APP(CLASS, PARENT, DXF_NAME, PROXY_FLAGS, DWG_VERSION, VALUE_A, VALUE_B,  \
                             kPnNetworkRegistrationText)

// A stored class filed at its parent's version.
#define PN_DEFINE_DB_CLASS_UNVERSIONED(CLASS, PARENT, DXF_NAME, PROXY_FLAGS, DWG_VERSION, VALUE_A, VALUE_B) \
  PN_DEFINE_DB_CLASS_UNVERSIONED_FOR_APP(CLASS, PARENT, DXF_NAME, PROXY_FLAGS, DWG_VERSION, VALUE_A, VALUE_B, \
                                         kPnNetworkRegistrationText)

// A class that is not stored but made by class (short form with a factory): implementation
// objects, display data, change information. Its flags are the framework's current object
// version, read when the class is made.
#define PN_DEFINE_IMP_CLASS(CLASS, PARENT)                                                       \
  PN_DEFINE_RECORD(CLASS, PARENT, (+[]() -> OxRxClass* {                                         \
                     return newOxRxClass(CLASS::kClassName, L## #PARENT, evCurrentObjectVersion(), \
                                         &pnNewObject<CLASS>, nullptr, nullptr);                  \
                   }),                                                                          \
                   -1, -1)                                                                      \
  PN_BIND_TO_APPLICATION(CLASS)

// The same for an implementation class that owns a current object version.
#define PN_DEFINE_VERSIONED_IMP_CLASS(CLASS, PARENT) \
  PN_DEFINE_OBJECT_VERSION(CLASS)                    \
  PN_DEFINE_IMP_CLASS(CLASS, PARENT)

// A class without factory (short form, flags 0): the application, reactors, services,
// dictionaries and protocol extensions. The host cannot make its objects by class name.
#define PN_DEFINE_PLAIN_CLASS(CLASS, PARENT) \
  PN_DEFINE_RECORD(CLASS, PARENT, (+[]() -> OxRxClass* { return newOxRxClass(CLASS::kClassName, L## #PARENT); }), -1, -1)
