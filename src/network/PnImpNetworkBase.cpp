// PnImpNetworkBase.cpp — registration of PnImpNetworkBase and its record level.
#include "network/PnImpNetworkBase.h"

#include "ev/EvClassReadScope.h"

// Puts a network level around the PnImpGeo record without adding fields of its own.
PN_DEFINE_VERSIONED_IMP_CLASS(PnImpNetworkBase, PnImpGeo)

Oxad::ErrorStatus PnImpNetworkBase::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  // The scope lives until the function returns, so the whole base read runs inside it.
  const EvClassReadScope scope(filer, L"PnImpNetworkBase");
  return PnImpGeo::vexInFields(filer, version);
}

Oxad::ErrorStatus PnImpNetworkBase::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  // The base call is an argument, so its output precedes the marker helper, which receives its
  // status.
  return zexOutMarker(PnImpGeo::zexOutFields(filer, version), filer, L"PnImpNetworkBase");
}

Oxad::ErrorStatus PnImpNetworkBase::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  return zexInMarker(PnImpGeo::zexInFields(filer, version), filer, L"PnImpNetworkBase");
}
