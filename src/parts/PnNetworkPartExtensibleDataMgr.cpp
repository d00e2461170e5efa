// PnNetworkPartExtensibleDataMgr.cpp — adds run-time entries to the extensible vocabularies.
#include "parts/PnNetworkPartExtensibleDataMgr.h"

#include <algorithm>

#include "parts/PnNetworkPartEnumMapMgr.h"

namespace {

// Hands out ids for names added at run time to four vocabularies, each with its own counter at
// file scope. Every add method passes its map and counter to addDynamic, which enters the name
// only if the map accepts both id and name. getNextId and startCounter reach the same counters
// through counterOf, so a counter raised by a fill decides the id of the next add.
int g_nextContextId = PnNetworkPartExtensibleDataMgr::kFirstDynamicContextId;
int g_nextPartTypeId = PnNetworkPartExtensibleDataMgr::kFirstDynamicId;
int g_nextSweptShapeId = PnNetworkPartExtensibleDataMgr::kFirstDynamicId;
int g_nextConnectionTypeId = PnNetworkPartExtensibleDataMgr::kFirstDynamicId;

// Answers a reference, because startCounter writes through it.
int& counterOf(PnNetworkPartExtensibleDataMgr::Vocabulary vocabulary) {
  using V = PnNetworkPartExtensibleDataMgr::Vocabulary;
  switch (vocabulary) {
    case V::eContext: return g_nextContextId;
    case V::ePartType: return g_nextPartTypeId;
    case V::eSweptShape: return g_nextSweptShapeId;
    case V::eConnectionType: break;
  }
  return g_nextConnectionTypeId;
}

int addDynamic(PnNetworkPartDataMap& map, int& counter, const EvRmCString& name, const EvRmCString& displayName) {
  // The id is given back on refusal, so a refused name leaves no gap: with the counter at 500, a
  // known name answers -1 and the next new name still gets 500.
  const int id = counter++;
  if (!map.canAdd(id, name)) {
    --counter;
    return PnNetworkPartExtensibleDataMgr::kRefused;
  }
  map.add(id, name, displayName);
  return id;
}

}  // namespace

int PnNetworkPartExtensibleDataMgr::addContext(const EvRmCString& name, const EvRmCString& displayName) {
  return addDynamic(PnNetworkPartEnumMapMgr::contextMap(), g_nextContextId, name, displayName);
}

int PnNetworkPartExtensibleDataMgr::addPartType(const EvRmCString& name, const EvRmCString& displayName) {
  return addDynamic(PnNetworkPartEnumMapMgr::partTypeMap(), g_nextPartTypeId, name, displayName);
}

int PnNetworkPartExtensibleDataMgr::addSweptShape(const EvRmCString& name, const EvRmCString& displayName) {
  return addDynamic(PnNetworkPartEnumMapMgr::sweptShapeMap(), g_nextSweptShapeId, name, displayName);
}

int PnNetworkPartExtensibleDataMgr::addConnectionType(const EvRmCString& name, const EvRmCString& displayName) {
  return addDynamic(PnNetworkPartEnumMapMgr::connectionTypeMap(), g_nextConnectionTypeId, name, displayName);
}

int PnNetworkPartExtensibleDataMgr::getNextId(Vocabulary vocabulary) { return counterOf(vocabulary); }

void PnNetworkPartExtensibleDataMgr::startCounter(Vocabulary vocabulary, int firstId) {
  int& counter = counterOf(vocabulary);
  // The counter only moves up: at 503 after three early adds, a firstId of 500 changes nothing,
  // while 510 moves it to 510.
  counter = std::max(counter, firstId);
}
