// PnNetworkEvents.cpp — what a network answers the base module's reference events.
#include "network/PnNetworkEvents.h"

#include <algorithm>

#include "land/PnDbFeatureLabel.h"
#include "network/PnDbNetwork.h"
#include "network/PnNetworkLabelSnapshot.h"
#include "ox/OxRxClass.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnOpenedObject.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvEntityFlags.h"
#include "pnv/PnvEventContext.h"
#include "pnv/PnvReferenceDisplay.h"
#include "pnv/PnvReferenceEvents.h"
#include "pnv/PnvReferenceLock.h"

// Answers the reference events the base module raises for networks that mirror a network of
// another drawing. registerNetworkEventCallbacks puts one table of handlers and an owner collector
// under both network keys. The collector goes from a part or label to its network by way of
// isNetworkObjectClass, while the handlers of events 5, 6 and 7 are given the network's id. Events
// 5 and 6 change a locked mirror by lifting its reference lock, doing their work and locking it
// again. Events 4 and 9 ignore the id and share networkEventContext instead.
PnvEventContext networkEventContext;

namespace {

// The keys the base module's table keeps networks under.
constexpr int kNetworkKeys[] = {5, 2};
// The part's network, as an attribute.
constexpr std::uint32_t kPartNetwork = 0x1005D100;
// The value kinds of an id attribute.
constexpr int kIdKinds[] = {0x05, 0x0F, 0x10, 0x11, 0x12};
constexpr int kArgumentSelector = 1;

const wchar_t* const kClassNames[] = {
    L"PnDbNetworkPart",      L"PnDbPipe",
    L"PnDbInterference",     L"PnDbInterferenceCheck",
    L"PnDbStructure",        L"PnDbPipeLabel",
    L"PnDbPipeProfileLabel", L"PnDbCrossingPipeProfileLabel",
    L"PnDbPipeSectionLabel", L"PnDbSpanningPipeLabel",
    L"PnDbSpanningPipeProfileLabel", L"PnDbStructureLabel",
    L"PnDbStructureProfileLabel",    L"PnDbStructureSectionLabel",
};

// Guards the read of an id: an attribute value of another kind, 0x06 for instance, is not taken as
// an object id.
bool isIdKind(int kind) {
  for (const int idKind : kIdKinds)
    if (kind == idKind) return true;
  return false;
}

}  // namespace

void registerNetworkEventCallbacks() {
  const std::vector<PnvReferenceEvents::Entry> entries = {
      {4, &onNetworkEvent4}, {9, &onNetworkEvent9}, {5, &refreshNetworkOnEvent},
      {6, &onNetworkEvent6}, {7, &onNetworkEvent7},
  };
  for (const int key : kNetworkKeys) {
    PnvReferenceEvents::registerOwnerCollector(key, &collectOwningNetworkIds);
    PnvReferenceEvents::registerHandlers(key, entries);
  }
}

std::vector<const OxRxClass*> getNetworkObjectClasses() {
  // Built on the first request, once the classes are registered, and kept.
  static const std::vector<const OxRxClass*> classes = [] {
    std::vector<const OxRxClass*> found;
    // A name that finds no class is skipped, and because the list is built once, that class stays
    // out of it for the rest of the process.
    for (const wchar_t* name : kClassNames)
      if (const OxRxClass* cls = oxrxFindOxRxClass(name)) found.push_back(cls);
    return found;
  }();
  return classes;
}

bool isNetworkObjectClass(const OxDbObjectId& id, OxDbObjectId& networkId) {
  const std::vector<const OxRxClass*> classes = getNetworkObjectClasses();
  const OxRxClass* cls = id.objectClass();
  if (cls == nullptr || std::find(classes.begin(), classes.end(), cls) == classes.end()) return false;
  // An object that opens as a part is settled in this block; one that does not falls through to
  // the label test.
  if (const PnOpenedObject<PnDbNetworkPart> part(id, OxDb::kForRead); part) {
    // networkId is written only when the attribute is found and holds an id kind. The null test
    // below therefore relies on the caller passing in a null id, as collectOwningNetworkIds does.
    PnAttribute network(kPartNetwork);
    if (part->getAttribute(network, nullptr) != 0 && isIdKind(static_cast<int>(network.kind())))
      networkId = network.objectIdValue();
    return !networkId.isNull();
  }
  const PnOpenedObject<PnDbFeatureLabel> label(id, OxDb::kForRead);
  if (!label) return false;
  const OxDbObjectId owner = label->getFeatureId();
  if (owner.objectClass() != PnDbNetwork::desc()) return false;
  networkId = owner;
  return true;
}

std::vector<OxDbObjectId> collectOwningNetworkIds(void*, const OxDbObjectId* objectId, bool none) {
  if (none || objectId == nullptr) return {};
  OxDbObjectId networkId;
  isNetworkObjectClass(*objectId, networkId);
  return {networkId};
}

bool refreshNetworkOnEvent(void*, void*, const OxDbObjectId* networkId) {
  if (networkId == nullptr) return false;
  PnOpenedObject<PnDbNetwork> network(*networkId, OxDb::kForRead, PnOpenedObject<PnDbNetwork>::Typed{});
  if (!network || network->upgradeOpen() != Oxad::eOk) return false;
  const std::wstring name = network->getName().c_str();
  if (!PnvReferenceLock::isLocked(network.get())) return false;
  OxDbDatabase* db = network->database();
  // The mirror's own name is the search key. The resolver is asked only when findSource gives a
  // null id, and a second null ends the call while the mirror is still unchanged.
  OxDbObjectId sourceId = PnvReferenceEvents::findSource(db, name);
  if (sourceId.isNull()) {
    const PnvReferenceEvents::Resolver& resolve = PnvReferenceEvents::resolver();
    if (!resolve) return false;
    sourceId = resolve(db, name);
    if (sourceId.isNull()) return false;
  }
  PnOpenedObject<PnDbNetwork> source(sourceId, OxDb::kForRead, PnOpenedObject<PnDbNetwork>::Typed{});
  if (!source) return false;

  // Both flags are remembered, cleared while the copy runs and written back as the last step, so
  // the mirror ends with the values it had before.
  const bool first = PnvEntityFlags::firstFlag(network.get());
  const bool second = PnvEntityFlags::secondFlag(network.get());
  PnvEntityFlags::setFlags(network.get(), false, false, PnvEntityFlags::kSetMode);
  // Must be taken before copyFrom replaces the parts, because the labels are recorded under the
  // GUIDs of the old parts.
  PnNetworkLabelSnapshot snapshot;
  network->saveLabelSnapshot(snapshot);
  // The copy runs on the mirror: the reference lock keeps other edits out, not this one.
  PnvReferenceLock::setLocked(*networkId, false);
  // The order counts: the source's content comes in first, adoptParts then runs with the mirror's
  // id, and the labels go back last, when the new parts with the recorded GUIDs are there to take
  // them.
  network->implementation()->copyFrom(source->implementation());
  network->adoptParts(*networkId);
  network->restoreLabelSnapshot(snapshot);
  network->setPassesDeferred(false);
  // Every path from the unlocking above must reach this call; an early return added in between
  // would leave the mirror open to other edits.
  PnvReferenceLock::setLocked(*networkId, true);
  network->recordGraphicsModified(true);
  PnvEntityFlags::setFlags(network.get(), first, second, PnvEntityFlags::kSetMode);
  return true;
}

bool onNetworkEvent6(void*, void*, const OxDbObjectId* networkId) {
  if (networkId == nullptr) return false;
  const PnOpenedObject<PnDbNetwork> network(*networkId, OxDb::kForWrite, PnOpenedObject<PnDbNetwork>::Typed{});
  // The open test stands first because the two tests after it use the opened network.
  if (!network || !PnvReferenceLock::isLocked(network.get()) || !PnvReferenceDisplay::secondReferenceTest(network.get()))
    return false;
  // Both are write operations of a locked copy: the mirror's own refresh runs them.
  PnvReferenceLock::setLocked(*networkId, false);
  network->refreshAllParts();
  network->adoptParts(*networkId);
  PnvReferenceLock::setLocked(*networkId, true);
  return true;
}

bool onNetworkEvent7(void*, void*, const OxDbObjectId* networkId) {
  if (networkId == nullptr) return false;
  const PnOpenedObject<PnDbNetwork> network(*networkId, OxDb::kForRead, PnOpenedObject<PnDbNetwork>::Typed{});
  return network && PnvReferenceDisplay::secondReferenceTest(network.get());
}

bool onNetworkEvent4(void*, void* argument, const OxDbObjectId*) {
  networkEventContext.select(argument, kArgumentSelector);
  return true;
}

bool onNetworkEvent9(void*, void* argument, const OxDbObjectId*) {
  // The scope lives until the function returns, so the two state tests and runChecks all work
  // inside it.
  const PnvEventContext::Scope scope(networkEventContext, argument);
  if (!networkEventContext.stateFlag() || !networkEventContext.isReady()) return false;
  return networkEventContext.runChecks();
}
