// PnDbNetworkBase.cpp — registration of PnDbNetworkBase, its open helpers, checksum and exchange markers.
#include "network/PnDbNetworkBase.h"

#include "network/PnImpNetworkBase.h"
#include "ox/OxDbDxfFiler.h"
#include "parts/PnDbNetworkPartBase.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnTypedOpen.h"

// Registers the network base class and gives networks their typed opening, a checksum over part
// names and the DXF field exchange. Opening is left to PnTypedOpen. The checksum asks the virtual
// getPartIds for its parts, so a derived class changes the result just by listing its own.
PN_DEFINE_DB_CLASS(PnDbNetworkBase, PnDbGeo, L"PN_NETWORK_BASE", PnProxy::kEntity, 25, 2281, 1203)

namespace {

// The weighted sum of a text's character codes: code times 1-based position.
std::uint64_t weightedSum(const std::wstring& text) {
  std::uint64_t sum = 0;
  // Weighting by position makes order count: "AB" gives 65*1 + 66*2 = 197, "BA" gives 66*1 + 65*2
  // = 196. Each product is cut to 32 bits before it joins the 64-bit sum, and changing that would
  // change checksums of long texts.
  for (std::size_t i = 0; i < text.size(); ++i)
    sum += static_cast<std::uint32_t>(static_cast<std::uint32_t>(text[i]) * static_cast<std::uint32_t>(i + 1));
  return sum;
}

}  // namespace

PnImpObj* PnDbNetworkBase::newImplementation() const { return new PnImpNetworkBase; }

Oxad::ErrorStatus PnDbNetworkBase::open(PnDbNetworkBase*& network, const OxDbObjectId& id, OxDb::OpenMode mode,
                                        bool openErased) {
  return PnTypedOpen<PnDbNetworkBase>::open(network, id, mode, openErased);
}

Oxad::ErrorStatus PnDbNetworkBase::openInTransaction(PnDbNetworkBase*& network, const OxDbObjectId& id,
                                                     OxDb::OpenMode mode, bool openErased) {
  return PnTypedOpen<PnDbNetworkBase>::openInTransaction(network, id, mode, openErased);
}

void PnDbNetworkBase::getPartIds(std::vector<OxDbObjectId>& ids) const { ids.clear(); }

Oxad::ErrorStatus PnDbNetworkBase::getPartNamesChecksum(std::uint64_t& checksum) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  std::vector<OxDbObjectId> ids;
  getPartIds(ids);
  // Starting from the count lets parts with empty texts register: two such parts give 2, and a
  // single part named "AB" without description gives 1 + 197 = 198.
  std::uint64_t sum = ids.size();
  for (const OxDbObjectId& id : ids) {
    PnDbNetworkPartBase* part = nullptr;
    // Earlier parts were closed in their own pass, so leaving here keeps none of them open.
    if (PnDbNetworkPartBase::open(part, id, OxDb::kForRead) != Oxad::eOk) return Oxad::eNoResult;
    sum += weightedSum(part->getName());
    sum += weightedSum(part->getDescriptionText());
    part->close();
  }
  // A network without parts has checksum 0: the count is 0 and nothing was added.
  checksum = sum;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbNetworkBase::dxfOutFields(OxDbDxfFiler* filer) const {
  // The base's fields are written first, as the argument, and their status is handed to the marker
  // step.
  return dxfOutMarker(PnDbGeo::dxfOutFields(filer), filer, L"PnDbNetworkBase");
}

Oxad::ErrorStatus PnDbNetworkBase::dxfInFields(OxDbDxfFiler* filer) {
  return dxfInMarker(PnDbGeo::dxfInFields(filer), filer, L"PnDbNetworkBase");
}
