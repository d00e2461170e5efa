// PnRuntimeClass.cpp — the creator and descriptor getter shared by every module class.
#include "frame/PnRuntimeClass.h"

#include "ox/OxRxSystem.h"

OxRxClass* pnFindRuntimeClass(OxRxClass*& cache, const wchar_t* name) {
  if (cache == nullptr) cache = oxrxFindOxRxClass(name);
  return cache;
}

OxRxClass* pnCreateRuntimeClass(OxRxClass*& cache, const wchar_t* name, OxRxClass* (*make)()) {
  if (cache != nullptr) {
    if (OxRxClass* found = oxrxFindOxRxClass(name)) {
      if (found == cache) return cache;
      oxrx_abort(L"Class mismatch");
    }
    // The host no longer knows the cached class: it is made anew below.
  }
  cache = make();
  return cache;
}
