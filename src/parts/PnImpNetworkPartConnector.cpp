// PnImpNetworkPartConnector.cpp — registration, filing, copy and audit of the connector's data.
#include "parts/PnImpNetworkPartConnector.h"

#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxDbObject.h"

// Holds what a connector adds to its base class when it is copied, audited and filed. Each
// override runs the base step first; the copy and filing methods stop at a base failure, since the
// connector's own data follows the base record. The binary filer carries mate, part and value,
// while the DXF side adds only a subclass marker.
PN_DEFINE_IMP_CLASS(PnImpNetworkPartConnector, PnImpGeo)

namespace {

constexpr const wchar_t* kSubclassMarker = L"PnImpNetworkPartConnector";

}  // namespace

Oxad::ErrorStatus PnImpNetworkPartConnector::copyFrom(const PnImpObj* source) {
  if (const Oxad::ErrorStatus es = PnImpGeo::copyFrom(source); es != Oxad::eOk) return es;
  return PnImpNetworkPartConnector::cast(source) ? Oxad::eOk : Oxad::eInvalidInput;
}

Oxad::ErrorStatus PnImpNetworkPartConnector::audit(OxDbAuditInfo* info) {
  const Oxad::ErrorStatus base = PnImpGeo::audit(info);
  // The null test has to come first, as the later conditions use info. Outside the second pass, or
  // with a valid part id, the base result stands.
  if (info == nullptr || info->auditPass() != OxDb::kAuditPass2 || m_partId.isValid()) return base;
  OxDbObject* connector = owner();
  info->errorsFound(1);
  info->printError(connector, L"part", L"names no part", info->fixErrors() ? L"connector erased" : L"left");
  // Nothing is erased unless fixing is on; a missing owner or a refused erase also leaves the
  // error unfixed. The error found was counted above in either case.
  if (!info->fixErrors() || connector == nullptr || connector->erase() != Oxad::eOk) return Oxad::eLeftErrorsUnfixed;
  // Counted only once the erase has succeeded, so the fixed total never includes a connector that
  // is still there.
  info->errorsFixed(1);
  return Oxad::eFixedAllErrors;
}

Oxad::ErrorStatus PnImpNetworkPartConnector::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnImpGeo::vexOutFields(filer, version); es != Oxad::eOk) return es;
  // Mate, part, value: vexInFields reads in this same order, so a change here must be made there
  // too.
  filer->writeSoftPointerId(m_mateId);
  filer->writeHardPointerId(m_partId);
  return filer->writeUInt32(m_value);
}

Oxad::ErrorStatus PnImpNetworkPartConnector::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnImpGeo::vexInFields(filer, version); es != Oxad::eOk) return es;
  filer->readSoftPointerId(&m_mateId);
  filer->readHardPointerId(&m_partId);
  return filer->readUInt32(&m_value);
}

Oxad::ErrorStatus PnImpNetworkPartConnector::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnImpGeo::zexOutFields(filer, version); es != Oxad::eOk) return es;
  return filer->writeSubclassMarker(kSubclassMarker);
}

Oxad::ErrorStatus PnImpNetworkPartConnector::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnImpGeo::zexInFields(filer, version); es != Oxad::eOk) return es;
  // Finding the marker is all that is read at this level; the filer's own status then decides the
  // result.
  if (filer->atSubclassData(kSubclassMarker)) return filer->filerStatus();
  filer->setError(Oxad::eBadDxfSequence, L"the subclass marker PnImpNetworkPartConnector is missing");
  return Oxad::eBadDxfSequence;
}
