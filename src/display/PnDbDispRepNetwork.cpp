// PnDbDispRepNetwork.cpp — registration of PnDbDispRepNetwork, its version record and the reference display decision.
#include "display/PnDbDispRepNetwork.h"

#include "display/PnDispRepTDataNetwork.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"
#include "pnv/PnProjectStoreExtension.h"
#include "pnv/PnvReferenceDisplay.h"
#include "pnv/PnvReferenceLock.h"
#include "pnv/PnvVersionReports.h"

// Registers the network representation, decides how a reference network is shown, and files a
// version number after the base class's record. The readers take the base fields first and then
// their own items in the order the writers put them, so a change on one side needs the same change
// on the other. The display decision is separate from the filing: it keeps nothing in the object
// and answers through its return value and the context.
PN_DEFINE_DB_CLASS(PnDbDispRepNetwork, PnDbDispRep, L"PN_DISP_REP_NETWORK", PnProxy::kObject, 25, 2051, -1)

namespace {

// What checkReferenceDisplay answers.
constexpr int kShown = 0;
constexpr int kShownAsReference = 2;
constexpr int kNotANetwork = 3;

}  // namespace

OxRxClass* PnDbDispRepNetwork::drawnClass() { return PnDbNetwork::desc(); }

OxRxClass* PnDbDispRepNetwork::cacheClass() { return PnDispRepTDataNetwork::desc(); }

int PnDbDispRepNetwork::checkReferenceDisplay(const OxDbObject* drawable, PnvReferenceDisplayContext& context) const {
  if (const int base = PnvReferenceDisplay::baseStep(drawable, context); base != 0) return base;
  const PnDbNetwork* network = PnDbNetwork::cast(drawable);
  if (network == nullptr) {
    context.object = nullptr;
    return kNotANetwork;
  }
  context.object = network;
  if (!PnvReferenceLock::isLocked(network) || PnvReferenceDisplay::firstReferenceTest(network)) return kShown;
  // A database without a store is not treated as unready: a null store falls through to the second
  // reference test.
  if (const PnvProjectStore* store = PnvProjectStore::find(network->database()); store && !store->isReady())
    return kShownAsReference;
  if (PnvReferenceDisplay::secondReferenceTest(network)) return kShown;
  PnvReferenceDisplay::referenceStep(drawable, context);
  return kShownAsReference;
}

Oxad::ErrorStatus PnDbDispRepNetwork::acceptVersion(OxDbDatabase* db, std::int16_t version, bool fromFile) const {
  // Reported before the range check, so a version that is then refused is reported too. Filers
  // other than the file filer skip this report.
  if (fromFile) PnvVersionReports::reportRead(db, version);
  // Both bounds are inclusive: 127 is accepted, 126 gets the error without a report of its own.
  if (version < kOldestVersion || version > gCurrentVersion) {
    if (version > gCurrentVersion) PnvVersionReports::reportNewer(db, kClassName, version);
    return Oxad::eUnsupportedVersion;
  }
  if (version < gCurrentVersion) PnvVersionReports::reportOlder(db, kClassName, version);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbDispRepNetwork::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = PnDbDispRep::dwgOutFields(filer); es != Oxad::eOk) return es;
  return filer->writeInt16(gCurrentVersion);
}

Oxad::ErrorStatus PnDbDispRepNetwork::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = PnDbDispRep::dwgInFields(filer); es != Oxad::eOk) return es;
  std::int16_t version = 0;
  if (const Oxad::ErrorStatus es = filer->readInt16(&version); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = acceptVersion(filer->database(), version, filer->filerType() == OxDb::kFileFiler);
      es != Oxad::eOk) {
    filer->setError(es, L"a network display record of version " + std::to_wstring(version) + L" is not supported");
    return es;
  }
  // The representation has no fields of its own at any version.
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbDispRepNetwork::dxfOutFields(OxDbDxfFiler* filer) const {
  if (const Oxad::ErrorStatus es = PnDbDispRep::dxfOutFields(filer); es != Oxad::eOk) return es;
  filer->writeSubclassMarker(L"PnDbDispRepNetwork");
  if (filer->filerType() == OxDb::kFileFiler) return Oxad::eNotImplemented;
  filer->writeInt32(kFrameworkItemCode, kFrameworkItemValue);
  // A bag filer gets no version item; when such data is read back, dxfInFields keeps its default.
  if (filer->filerType() != OxDb::kBagFiler) filer->writeInt16(kVersionGroupCode, gCurrentVersion);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbDispRepNetwork::dxfInFields(OxDbDxfFiler* filer) {
  if (const Oxad::ErrorStatus es = PnDbDispRep::dxfInFields(filer); es != Oxad::eOk) return es;
  if (!filer->atSubclassData(L"PnDbDispRepNetwork")) return Oxad::eBadDxfSequence;
  OxDbDxfItem item;
  // The framework item is optional and its value is not looked at. Any other item is pushed back,
  // so that the next read can still find the version in it.
  if (!filer->atEOF() && filer->readItem(&item) == Oxad::eOk && item.groupCode != kFrameworkItemCode)
    filer->pushBackItem();
  // Starting from the current version lets a record without a version item pass the check below.
  std::int16_t version = gCurrentVersion;
  if (!filer->atEOF() && filer->readItem(&item) == Oxad::eOk) {
    if (item.groupCode == kVersionGroupCode && std::holds_alternative<std::int16_t>(item.value))
      version = std::get<std::int16_t>(item.value);
    else
      filer->pushBackItem();
  }
  if (version > gCurrentVersion) {
    PnvVersionReports::reportNewer(filer->database(), kClassName, version);
    return Oxad::eUnsupportedVersion;
  }
  return filer->filerStatus();
}
