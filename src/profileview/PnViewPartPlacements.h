// PnViewPartPlacements.h — where a view part's structure was drawn in each view, and how in-memory copies carry it.
#pragma once
#include <map>
#include <memory>

#include "ev/EvPlanOutline.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxadErrorStatus.h"

class OxDbDwgFiler;

// Profile-view and section projection parts keep, per view, the point a structure was
// drawn at and its drawn outline; both follow the drawing, so drawing files never hold
// them and only in-memory copies carry them.
struct PnViewPartPlacement {
  OxGePoint3d point;                       // the structure's reference point in the view
  std::unique_ptr<EvPlanOutline> outline;  // the drawn outline, in view coordinates; may be absent
};
using PnViewPartPlacementMap = std::map<OxDbObjectId, PnViewPartPlacement>;

// The copy record: UInt32 count, then per view its id (soft), point and outline.
Oxad::ErrorStatus writeViewPartPlacements(OxDbDwgFiler* filer, const PnViewPartPlacementMap& placements);
// Replaces the map by the record's entries: the count is checked against what the record
// still holds (nothing is reserved from it), a repeated view keeps its first entry, and
// reading stops at the first filer error. The filer's status.
Oxad::ErrorStatus readViewPartPlacements(OxDbDwgFiler* filer, PnViewPartPlacementMap& placements);
// `to` becomes a copy of `from`, outlines copied.
void copyViewPartPlacements(const PnViewPartPlacementMap& from, PnViewPartPlacementMap& to);
// The point and a copy of the outline (null when the placement has none); false when the
// view has no placement.
bool findViewPartPlacement(const PnViewPartPlacementMap& placements, const OxDbObjectId& viewId, OxGePoint3d& point,
                           std::unique_ptr<EvPlanOutline>& outline);
