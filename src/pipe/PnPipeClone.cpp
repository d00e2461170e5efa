// PnPipeClone.cpp — cloning a pipe into model space.
#include "pipe/PnPipeClone.h"

#include <algorithm>
#include <vector>

#include "ev/EvOpenScope.h"
#include "ev/PnDbEntity.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbIdMapping.h"
#include "pipe/PnDbPipe.h"

Oxad::ErrorStatus clonePipeIntoModelSpace(const OxDbObjectId& pipeId, OxDbObjectId& clonedId) {
  // Cleared first, so the early returns hand back a null id and not the caller's old one.
  clonedId = OxDbObjectId::kNull;
  OxDbDatabase* db = pipeId.database();
  if (db == nullptr) return Oxad::eNullObjectId;
  OxDbIdMapping map;
  // The status is kept for the end; a failure to open either pipe is returned ahead of it.
  const Oxad::ErrorStatus cloned = db->deepCloneObjects({pipeId}, db->modelSpaceId(), map);
  OxDbIdPair pair(pipeId);
  if (map.compute(pair) && pair.isCloned()) clonedId = pair.value();

  PnDbPipe* source = nullptr;
  if (const Oxad::ErrorStatus es = PnDbPipe::openPipe(source, pipeId, OxDb::kForRead); es != Oxad::eOk) return es;
  // The views are copied out so that the source can be closed before the clone is opened for
  // write.
  const std::vector<OxDbObjectId> views = source->getProfileViewIds();
  source->close();
  PnDbPipe* clone = nullptr;
  if (const Oxad::ErrorStatus es = PnDbPipe::openPipe(clone, clonedId, OxDb::kForWrite); es != Oxad::eOk) return es;
  // The copied record names the source's view parts: the clone makes its own.
  clone->clearProfileViewIds();
  clone->forgetViewParts();
  std::vector<OxDbObjectId> viewParts;
  for (const OxDbObjectId& view : views) {
    clone->addProfileView(view);
    // Asked after each view is added. Several views can lead to the same part, and the search
    // keeps each part once.
    const OxDbObjectId part = clone->getProfileViewPartId();
    if (part.isValid() && std::find(viewParts.begin(), viewParts.end(), part) == viewParts.end())
      viewParts.push_back(part);
  }
  // This status is not passed on to the caller.
  Oxad::ErrorStatus listed = Oxad::eOk;
  clone->addToNetwork(listed);
  clone->close();
  // The parts are refreshed only after the clone is closed; one that cannot be opened is skipped.
  for (const OxDbObjectId& part : viewParts) {
    EvWriteScope<PnDbEntity> viewPart(part);
    if (viewPart.isOpen()) viewPart->requestUpdate();
  }
  return cloned;
}
