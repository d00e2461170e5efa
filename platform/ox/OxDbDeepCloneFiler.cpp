// OxDbDeepCloneFiler.cpp — reference collection and id translation of clones.
#include "ox/OxDbDeepCloneFiler.h"

#include "ox/OxDbIdMapping.h"
#include "ox/OxRxClass.h"

// Notes ownership and hard-pointer ids while a source object writes itself; after
// startTranslation, ids read back are looked up in the map and replaced by their clones' ids.
OX_DEFINE_MEMBERS(OxDbDeepCloneFiler, OxDbMemoryFiler)

void OxDbDeepCloneFiler::startTranslation(const OxDbIdMapping* map) {
  m_map = map;
  reset();
}

std::uint64_t OxDbDeepCloneFiler::idToBits(const OxDbObjectId& id, OxDbItem::Type kind) {
  if (!id.isNull()) {
    if (kind == OxDbItem::kHardOwnershipId || kind == OxDbItem::kSoftOwnershipId)
      m_owned.push_back(id);
    else if (kind == OxDbItem::kHardPointerId)
      m_hardPointers.push_back(id);
  }
  return OxDbMemoryFiler::idToBits(id, kind);
}

OxDbObjectId OxDbDeepCloneFiler::idFromBits(std::uint64_t bits, OxDbItem::Type kind) {
  const OxDbObjectId id = OxDbMemoryFiler::idFromBits(bits, kind);
  if (m_map == nullptr || id.isNull()) return id;
  OxDbIdPair pair(id);
  // A pair found without a value is treated like one not found, so unmapped decides what the id
  // becomes.
  if (m_map->compute(pair) && !pair.value().isNull()) return pair.value();
  return unmapped(id, kind);
}
