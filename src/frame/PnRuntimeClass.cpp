// PnRuntimeClass.cpp — the creator and descriptor getter shared by every module class.
#include "frame/PnRuntimeClass.h"

#include "ox/OxRxSystem.h"

OxRxClass* pnFindRuntimeClass(OxRxClass*& cache, const wchar_t* name) {
  if (cache == nullptr) cache = oxrxFindOxRxClass(name);
  return cache;
}

namespace {

// The cached class when the host still holds it under its name (null when the host no
// longer knows it, or nothing is cached); another class under the name stops the process.
OxRxClass* stillRegistered(OxRxClass* cache, const wchar_t* name) {
  if (cache == nullptr) return nullptr;
  if (OxRxClass* found = oxrxFindOxRxClass(name)) {
    if (found == cache) return cache;
    oxrx_abort(L"Class mismatch");
  }
  return nullptr;
}

}  // namespace

OxRxClass* pnCreateRuntimeClass(OxRxClass*& cache, const wchar_t* name, OxRxClass* (*make)()) {
  if (OxRxClass* registered = stillRegistered(cache, name)) return registered;
  cache = make();
  return cache;
}

OxRxClass* pnCreateRuntimeClass(OxRxClass*& cache, const wchar_t* name, OxRxClass* (*make)(OxAppNameChangeFunc),
                                OxAppNameChangeFunc appNameChange) {
  if (OxRxClass* registered = stillRegistered(cache, name)) return registered;
  cache = make(appNameChange);
  return cache;
}
