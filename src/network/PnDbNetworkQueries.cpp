// PnDbNetworkQueries.cpp — the network's drawing-wide queries, naming, signature and small lookups.
#include "network/PnDbNetwork.h"

#include <exception>

#include "ev/EvObjectRegistry.h"
#include "network/PnImpNetwork.h"
#include "network/PnNetworkAttributeIds.h"
#include "network/PnNetworkSlots.h"
#include "ox/OxDbHostApplicationServices.h"
#include "parts/PnDbNetworkPartBase.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvClassRecords.h"
#include "pnv/PnvHashAccumulator.h"
#include "pnv/PnvNameLookup.h"
#include "pnv/PnvNameTemplates.h"
#include "pnv/PnvReferenceLock.h"
#include "pnv/PnvReferenceSignatures.h"

namespace {

// A null database stands for the host application's working database, which can itself be null.
OxDbDatabase* orWorkingDatabase(OxDbDatabase* db) {
  return db != nullptr ? db : oxdbHostApplicationServices()->workingDatabase();
}

// The part's contribution to the signature: a pipe its ends, bulge and catalog part id,
// a structure its placement, size, sump and catalog part id; other parts nothing.
void addToSignature(const PnDbNetworkPartBase& part, PnvHashAccumulator& hash) {
  // Stays outside the switch because both part kinds end with the catalog part id; the default
  // case returns before reaching it.
  EvRmCString catalogPartId;
  switch (part.getPartDomain()) {
    case PnDomain::ePipe: {
      OxGePoint3d start;
      OxGePoint3d end;
      part.getStartPoint(start);
      part.getEndPoint(end);
      double bulge = 0.0;
      // The bulge is reset when the part reports none, so the hash gets 0.0 whatever the call may
      // have left in the variable.
      if (!part.getBulge(bulge)) bulge = 0.0;
      hash.addPoint(start);
      hash.addPoint(end);
      hash.addReal(bulge);
      break;
    }
    case PnDomain::eStructure:
      hash.addPoint(part.getLocation());
      hash.addReal(part.getRotation());
      hash.addReal(part.getOuterDiameterOrWidth());
      hash.addReal(part.getSumpElevation());
      break;
    default:
      return;
  }
  part.getPartDataValueAsString(PnContextId::eCatalogPartId, 0, catalogPartId);
  hash.addText(catalogPartId);
}

}  // namespace

// Appends to the caller's list and then filters the whole list, so ids already in it are checked
// too and count towards the result.
bool PnDbNetwork::getNetworkIds(std::vector<OxDbObjectId>& ids, OxDbDatabase* db) {
  EvObjectRegistry::appendIds(orWorkingDatabase(db), desc(), ids);
  // Runs from the end so that erasing an entry does not shift those still to be visited: for three
  // ids, i takes the values 2, 1, 0.
  for (std::size_t i = ids.size(); i-- > 0;)
    if (!ids[i].isValid()) ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
  return !ids.empty();
}

bool PnDbNetwork::getNetworkNames(std::vector<std::wstring>& names) {
  std::vector<OxDbObjectId> ids;
  if (!getNetworkIds(ids)) return false;
  // Networks that do not open are passed over, so the result can be true with fewer names than
  // networks, or with none added.
  for (const OxDbObjectId& id : ids) {
    PnDbNetwork* network = nullptr;
    if (open(network, id, OxDb::kForRead) != Oxad::eOk) continue;
    names.push_back(network->getName());
    network->close();
  }
  return true;
}

bool PnDbNetwork::getNetworkNameMap(std::map<std::wstring, OxDbObjectId>& map, OxDbDatabase* db) {
  map.clear();
  std::vector<OxDbObjectId> ids;
  if (!getNetworkIds(ids, db)) return false;
  for (const OxDbObjectId& id : ids) {
    PnDbNetwork* network = nullptr;
    if (open(network, id, OxDb::kForRead) != Oxad::eOk) continue;
    // When two networks share a name, the later id replaces the earlier one, and the map ends up
    // smaller than the list of ids.
    map[network->getName()] = id;
    network->close();
  }
  return true;
}

// The network comes back open and is not added to the database here, so the caller has to add it
// or dispose of it. Its name is unique only as of this call, since nothing reserves it.
Oxad::ErrorStatus PnDbNetwork::create(OxDbDatabase* db, const std::wstring& baseName, PnDbNetwork*& network) {
  network = new (std::nothrow) PnDbNetwork;
  if (network == nullptr) return Oxad::eOutOfMemory;
  network->setDatabaseDefaults(db);
  network->setDefaults(orWorkingDatabase(db));
  network->clearTargetObject();
  std::wstring name = baseName;
  makeUniqueName(db, network, name);
  network->setName(name);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbNetwork::makeUniqueName(OxDbDatabase* db, const PnDbNetwork* network, std::wstring& name) {
  db = orWorkingDatabase(db);
  const IPnAttributeBin* bin = network;
  std::wstring base = name;
  std::wstring candidate = base;
  // The candidate starts as a copy of the base, so it holds a usable name even if the expansion
  // leaves it alone.
  PnvNameTemplates::expand(db, base, PnvNameTemplates::kNetworkKind, bin, candidate);
  // Tests the expanded text, not the template, because the expanded text is what other networks in
  // the drawing carry as a name. Each new base has to be expanded again before the next test.
  while (!PnvNameLookup::findNamed(db, desc(), candidate).isNull()) {
    base += L" (" + PnvNameTemplates::nextCounterText(db, PnvNameTemplates::kNetworkKind) + L")";
    candidate = base;
    PnvNameTemplates::expand(db, base, PnvNameTemplates::kNetworkKind, bin, candidate);
  }
  name = candidate;
  return Oxad::eOk;
}

// Hashes the part count first and then what addToSignature takes from each part, so a part of
// another kind still counts through the number. The first part that does not open ends the work
// with its status, and the signature argument keeps its old value.
Oxad::ErrorStatus PnDbNetwork::computeSignature(int, std::uint64_t& signature) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  std::vector<OxDbObjectId> ids;
  getPartIds(ids);
  PnvHashAccumulator hash;
  hash.start(ids.size());
  for (const OxDbObjectId& id : ids) {
    PnDbNetworkPartBase* part = nullptr;
    if (const Oxad::ErrorStatus es = PnDbNetworkPartBase::open(part, id, OxDb::kForRead); es != Oxad::eOk) return es;
    addToSignature(*part, hash);
    part->close();
  }
  signature = hash.value();
  return Oxad::eOk;
}

bool PnDbNetwork::getAttributeIdList(std::uint32_t kindFilter, PnAttribute& value, OxDbDatabase* db) {
  try {
    db = orWorkingDatabase(db);
    if (db == nullptr) return false;
    const PnvClassRecord* record = PnvClassRecords::obtain(db, desc());
    if (record == nullptr) return false;
    // The value is replaced before the ids are fetched, so after an exception it may already have
    // changed; use it only when the result is true.
    value = PnAttribute(PnNetworkAttribute::kAttributeIdList);
    value.setIdList(record->attributeIds(kindFilter));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::uint8_t PnDbNetwork::getCatalogUnitFlag() const {
  if (assertReadEnabled() != Oxad::eOk || database() == nullptr) return 0;
  // The slot holds a function that may not be set. A result of 0 can therefore also mean no read
  // access, no database or an empty slot.
  const auto unitFlag = pnNetworkSlots().catalogUnitFlag;
  return unitFlag ? unitFlag(database()) : 0;
}

bool PnDbNetwork::isNotPriorPart(const OxDbObjectId& id) const {
  const PnImpNetwork* imp = readable();
  if (imp == nullptr) return true;
  // The map is keyed by GUID, so finding an id means walking through its entries. Without a
  // readable implementation the answer is true, as for an id that is not found.
  for (const auto& [guid, prior] : imp->workingMaps().priorPartByGuid)
    if (prior == id) return false;
  return true;
}

// Recomputes the signature and the part-name checksum of each network that is not locked and opens
// for write. Networks that fail either condition keep what was stored for them before.
void PnDbNetwork::storeFingerprints(OxDbDatabase* db) {
  std::vector<OxDbObjectId> ids;
  if (db == nullptr || !getNetworkIds(ids, db)) return;
  for (const OxDbObjectId& id : ids) {
    if (PnvReferenceLock::isLocked(id)) continue;
    PnDbNetwork* network = nullptr;
    if (open(network, id, OxDb::kForWrite) != Oxad::eOk) continue;
    std::uint64_t signature = 0;
    std::uint64_t checksum = 0;
    // Both values are computed before either is stored, so a failure in one leaves the old pair in
    // place instead of mixing old and new.
    if (network->computeSignature(0, signature) == Oxad::eOk && network->getPartNamesChecksum(checksum) == Oxad::eOk) {
      PnvReferenceSignatures::setSignature(id, signature);
      PnAttribute accumulation(PnNetworkAttribute::kPartsInformationAccumulation);
      // The attribute takes a signed number, so the checksum's bits are kept and only their
      // reading changes: a checksum with all 64 bits set is stored as -1.
      accumulation.setInt64Value(static_cast<std::int64_t>(checksum));
      network->setAttribute(accumulation, nullptr);
    }
    network->close();
  }
}
