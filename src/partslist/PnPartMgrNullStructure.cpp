// PnPartMgrNullStructure.cpp — a part manager set to the null structure of a parts list.
#include "ev/EvOpenScope.h"
#include "network/PnDbNetwork.h"
#include "network/PnNetworkAttributeIds.h"
#include "partslist/PnDbPartList.h"
#include "partslist/PnNetworkLayoutSupport.h"
#include "partslist/PnPartMgr.h"

namespace {

// The parts list of the id: the id itself when it names a parts list, else the parts
// list of the network it names; null otherwise.
OxDbObjectId partsListOf(const OxDbObjectId& id) {
  if (!id.isValid()) return OxDbObjectId::kNull;
  if (const EvReadScope<PnDbNetwork> network(id); network.isOpen())
    return PnNetworkLayout::networkObjectId(*network.get(), PnNetworkAttribute::kPartList);
  return id;
}

}  // namespace

bool PnPartMgr::useNullStructure(const OxDbObjectId& partsListOrNetworkId) {
  m_structureFamilyId = kNullStructureFamilyId;
  m_structureFamilyKey = kNullStructureFamilyId;
  const OxDbObjectId listId = partsListOf(partsListOrNetworkId);
  OxDbObjectId filterId;
  {
    const EvReadScope<PnDbPartList> list(listId);
    if (!list.isOpen()) return false;
    filterId = list->getNullStructureSizeFilterId();
  }
  if (filterId.isNull()) {
    const EvWriteScope<PnDbPartList> list(listId);
    if (!list.isOpen()) return false;
    filterId = PnDbPartList::ensureNullStructure(*list.get(), OxDbObjectId::kNull);
  }
  m_structureSizeFilterId = filterId;
  const bool loaded = loadStructureFamily(true);
  resetStructureQuery();
  return loaded;
}

bool PnPartMgr::useNullStructure(const OxDbObjectId& networkId, OxDbObjectId& previousSizeFilterId) {
  previousSizeFilterId = m_structureSizeFilterId;
  return useNullStructure(networkId);
}
