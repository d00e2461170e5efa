// OxDbOwnedIdList.cpp — owned id lists in filers.
#include "ox/OxDbOwnedIdList.h"

#include "ox/OxDbDwgFiler.h"

// Files a container's child ids and reads them back. The writer counts in a first pass under the
// same filter as the second, so the count matches the ids that follow.
Oxad::ErrorStatus oxdbWriteOwnedIds(OxDbDwgFiler* filer, const std::vector<OxDbObjectId>& ids) {
  const bool liveOnly = filer->filerType() == OxDb::kFileFiler;
  std::uint32_t count = 0;
  for (const OxDbObjectId& id : ids)
    if (!liveOnly || id.isValid()) ++count;
  filer->writeUInt32(count);
  for (const OxDbObjectId& id : ids)
    if (!liveOnly || id.isValid()) filer->writeHardOwnershipId(id);
  return filer->filerStatus();
}

Oxad::ErrorStatus oxdbReadOwnedIds(OxDbDwgFiler* filer, std::vector<OxDbObjectId>& ids) {
  ids.clear();
  std::uint32_t count = 0;
  filer->readUInt32(&count);
  for (std::uint32_t i = 0; i < count && filer->filerStatus() == Oxad::eOk; ++i) {
    OxDbHardOwnershipId id;
    filer->readHardOwnershipId(&id);
    // A null id still uses up one of the count, so the list may end shorter.
    if (!id.isNull()) ids.push_back(id);
  }
  return filer->filerStatus();
}
