// PnViewPartPlacements.cpp — the per-view placements of view parts: their copy record and copies.
#include "profileview/PnViewPartPlacements.h"

#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"

namespace {

// The smallest entry a record can hold: a view id and a point (the outline's own reader
// checks the rest).
std::size_t minPlacementBytes() {
  return oxdbMinItemBytes(OxDbItem::kSoftPointerId) + oxdbMinItemBytes(OxDbItem::kPoint3d);
}

}  // namespace

// The fields go out in the order readViewPartPlacements takes them back, so a change to one needs
// the same change in the other. Write errors are not checked per entry; they show only in the
// filer status returned at the end.
Oxad::ErrorStatus writeViewPartPlacements(OxDbDwgFiler* filer, const PnViewPartPlacementMap& placements) {
  filer->writeUInt32(static_cast<std::uint32_t>(placements.size()));
  for (const auto& [viewId, placement] : placements) {
    filer->writeSoftPointerId(OxDbSoftPointerId(viewId));
    filer->writePoint3d(placement.point);
    EvPlanOutline::writeOwned(filer, placement.outline.get());
  }
  return filer->filerStatus();
}

Oxad::ErrorStatus readViewPartPlacements(OxDbDwgFiler* filer, PnViewPartPlacementMap& placements) {
  // Clearing comes before the count is read, so a failed count leaves the map empty rather than
  // holding old entries.
  placements.clear();
  std::uint32_t count = 0;
  if (filer->readUInt32(&count) != Oxad::eOk || !oxdbCheckCount(filer, count, minPlacementBytes()))
    return filer->filerStatus();
  for (std::uint32_t i = 0; i < count; ++i) {
    OxDbSoftPointerId viewId;
    PnViewPartPlacement placement;
    // Each entry is read into locals first, so a failure part way, say at the third of five, keeps
    // the two complete entries and drops the partial one.
    if (filer->readSoftPointerId(&viewId) != Oxad::eOk || filer->readPoint3d(&placement.point) != Oxad::eOk ||
        EvPlanOutline::readOwned(filer, placement.outline) != Oxad::eOk)
      break;
    placements.emplace(viewId, std::move(placement));
  }
  return filer->filerStatus();
}

void copyViewPartPlacements(const PnViewPartPlacementMap& from, PnViewPartPlacementMap& to) {
  // Without this check, copying a map onto itself would clear the source before the loop.
  if (&from == &to) return;
  to.clear();
  for (const auto& [viewId, placement] : from)
    to.emplace(viewId, PnViewPartPlacement{placement.point, placement.outline ? placement.outline->copy() : nullptr});
}

bool findViewPartPlacement(const PnViewPartPlacementMap& placements, const OxDbObjectId& viewId, OxGePoint3d& point,
                           std::unique_ptr<EvPlanOutline>& outline) {
  const auto found = placements.find(viewId);
  // On a miss, the caller's point and outline keep their earlier values.
  if (found == placements.end()) return false;
  point = found->second.point;
  outline = found->second.outline ? found->second.outline->copy() : nullptr;
  return true;
}
