// OxRxSystem.cpp — the system registry with its standard entries, and the fatal stop.
#include "ox/OxRxSystem.h"

#include <cstdio>
#include <cstdlib>

#include "ox/OxRxDictionary.h"
#include "ox/OxRxDynamicLinker.h"
#include "ox/OxRxEvent.h"

OxRxDictionary* oxrxSysRegistry() {
  // Never destroyed: modules reach it from their static destructors at exit.
  static OxRxDictionary* sys = [] {
    auto* d = new OxRxDictionary(false);
    d->atPut(OX_SERVICE_DICTIONARY, new OxRxDictionary(false));
    d->atPut(OX_RX_EVENT, new OxRxEvent);
    d->atPut(OX_DYNAMIC_LINKER, new OxRxDynamicLinker);
    return d;
  }();
  return sys;
}

void oxrx_abort(const wchar_t* message) {
  std::fprintf(stderr, "%ls\n", message ? message : L"");
  std::fflush(stderr);
  std::abort();
}
