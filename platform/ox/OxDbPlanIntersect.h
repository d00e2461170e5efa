// OxDbPlanIntersect.h — where curve entities meet, seen from above.
#pragma once
#include <memory>
#include <vector>

#include "ox/OxDb.h"
#include "ox/OxGeCurve2d.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxadErrorStatus.h"

class OxDbEntity;

// What the entities' intersections work on: lines, arcs of a plane parallel to XY, circles
// and lightweight polylines as plane pieces. Extending an entity makes a line of a line
// and the whole circle of an arc; a polyline is never extended.
class OxDbPlanIntersect {
public:
  // The entity's plane pieces, extended or not; false for an entity of another kind.
  static bool planPieces(const OxDbEntity& entity, bool extend, std::vector<std::unique_ptr<OxGeCurve2d>>& pieces);
  // The points the two piece lists have in common (in the order of the first list's pieces,
  // a point once), appended at elevation 0.
  static void intersect(const std::vector<std::unique_ptr<OxGeCurve2d>>& first,
                        const std::vector<std::unique_ptr<OxGeCurve2d>>& second, std::vector<OxGePoint3d>& points);
  // The two entities as OxDbEntity::intersectWith takes them: eNotImplemented for an entity
  // whose pieces are not known, eInvalidInput for a null one; else eOk, the points appended.
  static Oxad::ErrorStatus intersectWith(const OxDbEntity& entity, const OxDbEntity* other, OxDb::Intersect type,
                                         std::vector<OxGePoint3d>& points);
};
