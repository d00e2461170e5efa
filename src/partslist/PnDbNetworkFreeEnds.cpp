// PnDbNetworkFreeEnds.cpp — free pipe ends joined to the structures standing there, and the network's elevation range.
#include <algorithm>

#include "frame/PnResourceModule.h"
#include "network/PnDbNetwork.h"
#include "network/PnStructureDiscIndex.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "siblings/PnProgress.h"
#include "structure/PnDbStructure.h"
#include "win/WinMessagePump.h"

namespace {

constexpr int kProgressTitle = 2533;
constexpr int kMaxMessagesPerPipe = 127;
constexpr int kStartSlot = 1;
constexpr int kEndSlot = 2;

// Keeps the host responsive during a long pass: what waits is dispatched, a bounded number.
void pumpMessages() {
  // Peeking first keeps getMessage from waiting on an empty queue. The bound of 127 lets the pass
  // go on even if messages keep arriving, and a message for which getMessage answers 0 is not
  // dispatched.
  WinMsg msg;
  for (int taken = 0; taken < kMaxMessagesPerPipe && WinMessagePump::peekMessage(nullptr); ++taken)
    if (WinMessagePump::getMessage(&msg) != 0) WinMessagePump::dispatchMessage(msg);
}

// Joins the free end of the slot to the structure standing at its point; whether it joined.
bool joinFreeEnd(PnDbPipe& pipe, int slot, const PnStructureDiscIndex& index) {
  // A slot that already has a connection is left as it is, so running the pass again does not move
  // existing joins.
  if (pipe.hasConnectionAt(slot)) return false;
  OxGePoint3d point;
  const Oxad::ErrorStatus es = slot == kStartSlot ? pipe.getStartPoint(point) : pipe.getEndPoint(point);
  if (es != Oxad::eOk) return false;
  const OxDbObjectId structureId = index.find(point);
  if (!structureId.isValid()) return false;
  // The join stands even when the structure's resize afterwards reports a failure.
  pipe.connectToPart(slot, structureId, true);
  // The answer is read back from the pipe instead of from connectToPart's status, which may report
  // a failure although the join was made.
  return pipe.hasConnectionAt(slot);
}

}  // namespace

// Indexes the structures as discs, then looks up both ends of each pipe in the index. The result
// counts pipes, not ends: a pipe joined at both ends adds 1. It is 0 when the network is locked or
// not writable, or when either kind of part is absent.
std::int32_t PnDbNetwork::connectPipesToStructures() {
  if (isLockedCopy() || assertWriteEnabled() != Oxad::eOk) return 0;
  std::vector<OxDbObjectId> pipes;
  std::vector<OxDbObjectId> structures;
  getPipeIds(pipes);
  getStructureIds(structures);
  if (pipes.empty() || structures.empty()) return 0;

  PnStructureDiscIndex index;
  for (const OxDbObjectId& id : structures) {
    const PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
    if (!structure) continue;
    // Half the larger plan dimension: a structure 4 wide and 6 long gets max(4, 6) / 2 = 3.
    const double radius = 0.5 * std::max(structure->getDiameterOrWidth(), structure->getLength());
    index.add(structure->getLocation(), radius, id);
  }
  // The index is built after the last disc has been added and before the first find.
  index.build();

  PnProgress::setProgressStart(loadModuleString(kProgressTitle), static_cast<long>(pipes.size()), 1);
  std::int32_t joined = 0;
  for (const OxDbObjectId& id : pipes) {
    // Messages are dispatched before the cancel test, so that a pending cancel can take effect
    // ahead of the next pipe.
    pumpMessages();
    // Cancelling keeps the joins made so far; the count returned covers them, and the progress
    // display is still ended below.
    if (PnProgress::isProgressCanceled()) break;
    if (id.isValid()) {
      const PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
      if (pipe) {
        // Both ends are tried in separate statements. Folding them into one || expression would
        // skip the end slot whenever the start joined.
        const bool start = joinFreeEnd(*pipe, kStartSlot, index);
        const bool end = joinFreeEnd(*pipe, kEndSlot, index);
        if (start || end) ++joined;
      }
    }
    PnProgress::incProgressStatusWithCancel();
  }
  PnProgress::setProgressTaskStatus(static_cast<long>(pipes.size()));
  PnProgress::setProgressEnd();
  return joined;
}

// Widens the range passed in and never resets it, so the caller must seed both values. Starting
// from 0 and 0 with parts between 100 and 120 gives 0 to 120; starting with minimum very large and
// maximum very small gives 100 to 120. An empty network leaves both untouched.
void PnDbNetwork::getElevationRange(double& minimum, double& maximum) const {
  if (assertReadEnabled() != Oxad::eOk) return;
  const auto widen = [&](double elevation) {
    if (elevation < minimum) minimum = elevation;
    if (elevation > maximum) maximum = elevation;
  };
  std::vector<OxDbObjectId> ids;
  getStructureIds(ids);
  // A structure counts with its location's z, a pipe with the z of each end point that can be
  // read. Parts that do not open are skipped.
  for (const OxDbObjectId& id : ids)
    if (const PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead); structure)
      widen(structure->getLocation().z);
  getPipeIds(ids);
  for (const OxDbObjectId& id : ids) {
    const PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    if (!pipe) continue;
    OxGePoint3d point;
    if (pipe->getStartPoint(point) == Oxad::eOk) widen(point.z);
    if (pipe->getEndPoint(point) == Oxad::eOk) widen(point.z);
  }
}
