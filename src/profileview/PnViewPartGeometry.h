// PnViewPartGeometry.h — geometry shared by parts drawn in profile and section views: the part draw record, bodies turned for a view, outlines, clipping.
#pragma once
#include <cstdint>
#include <memory>

#include "ev/EvClipMask.h"
#include "ev/EvPlanOutline.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"
#include "ox/OxadErrorStatus.h"

class EvCurveSet;
class EvStreamOxad;
class OxDb3dSolid;
class OxDbEntity;
class PnDbAlignment;
class PnDbNetworkPartBase;
class PnDbProfileView;
class PnDbStructure;
class PnDbStructureStyle;
struct PnLandGraphItem;
struct PnLandSectionGraphItem;

// What a structure is drawn with in one view and one graph item. Parts fill what they
// use; the outline belongs to the record until handed on.
struct PnPartDrawRecord {
  EvStreamOxad* drawContext = nullptr;
  std::unique_ptr<EvPlanOutline> outline;
  const PnDbAlignment* alignment = nullptr;
  const PnDbStructure* structure = nullptr;
  const PnDbStructureStyle* style = nullptr;
  const PnDbProfileView* profileView = nullptr;
  const PnLandGraphItem* graphItem = nullptr;
  double station = 0.0;
  bool fill = false;
  double verticalExaggeration = 0.0;
  bool rightToLeft = false;
  OxGeVector3d viewDirectionBase;
  OxGePoint2d itemCornerA;
  OxGePoint2d itemCornerB;
  OxGePoint3d insertionPoint;
  double scale[3] = {1.0, 1.0, 1.0};
  OxDbObjectId symbolBlock;
};

// Every field zero or null, the scale the identity.
void initPartDrawRecord(PnPartDrawRecord& record);

// Fills the solid with the part's body (in its own coordinates) turned about the Z axis
// by the part's rotation plus the plan angle from `a` to `b`, so that `a` then points
// along `b`. The status of the part's body.
Oxad::ErrorStatus rotatePartSolidToVector(const PnDbNetworkPartBase& part, const OxGeVector3d& a,
                                          const OxGeVector3d& b, OxDb3dSolid& solid);

// The part's body placed for a view that looks along `viewDirection` (in plan): turned so
// the direction points along +Y, then a quarter turn about X, so the view looks down -Z
// and the part's up is the drawing's +Y. The open or body status.
Oxad::ErrorStatus makePartRotationTransform(const OxDbObjectId& partId, const OxGeVector3d& viewDirection,
                                            OxDb3dSolid& solid);

// The outline of the structure's body seen along `viewDirection`, appended to `outline`
// in the view's coordinates (x across the sight, y up, origin at the insertion point):
// the loops of the region its visible hidden-line edges enclose (enclosedOutline).
// Nothing is appended when the body gives no edges or they enclose nothing. When the body
// cannot be turned or outlined, the outline is cleared and given the part definition's
// outline instead (eOk); without one, the open, body or hidden-line status. The
// hidden-line outline is kept (PnViewOutlineCache::shared) per structure, rotation and
// direction until the drawing changes: drawn again, no hidden lines are computed.
Oxad::ErrorStatus getAlignedPartSolid(const OxDbObjectId& structureId, const OxGeVector3d& viewDirection,
                                      EvPlanOutline& outline);
// The same, computed every time (for callers that keep outlines their own way).
Oxad::ErrorStatus computeAlignedPartSolid(const OxDbObjectId& structureId, const OxGeVector3d& viewDirection,
                                          EvPlanOutline& outline);
// The outline the structure's part definition keeps (its body seen from the front, x
// across and z up, origin at the insertion point); null without a definition or outline.
std::unique_ptr<EvPlanOutline> getPartDefinitionOutline(const PnDbStructure& structure);
// The rectangle of the structure's body extents seen along the direction, in the same
// coordinates (used when the hidden-line outline is empty).
Oxad::ErrorStatus getStructureViewExtents(const OxDbObjectId& structureId, const OxGeVector3d& viewDirection,
                                          EvPlanOutline& outline);
// The region plane curves (in the x-y plane) enclose, appended as outline rings: the curves
// are cut where they cross or end on one another (points within `snap` taken as one),
// pieces that bound nothing are dropped, and the faces the rest bound are united; the
// rings are the loops of that union (curved pieces followed at small steps). Nothing is
// appended when the curves enclose nothing.
void enclosedOutline(const EvCurveSet& curves, double snap, EvPlanOutline& outline);

// The outline the solid's hidden-line edges (drawn in `color`) enclose seen along
// `viewDirection`, appended to `outline` (enclosedOutline with the views' snap distance);
// eNotImplemented without the hidden-line service, else the service's status.
Oxad::ErrorStatus solidEdgeOutline(const OxDb3dSolid& solid, std::int16_t color, const OxGeVector3d& viewDirection,
                                   EvPlanOutline& outline);
// How many hidden-line outlines getAlignedPartSolid has computed in this process (the
// outline cache's benchmark reads it).
std::uint64_t alignedOutlineComputations();

// Moves P and Q onto the rectangle of the two corners along their own line: each end
// outside on the left or right is moved to that side, then each end below or above to
// that side (a segment level within the tolerance keeps its y). A segment wholly outside
// is moved onto the sides, never removed; a vertical one is taken with slope 1e10.
void clipSegmentToRectangle(const OxGePoint2d& corner1, const OxGePoint2d& corner2, OxGePoint2d& p, OxGePoint2d& q);

// A clip object keeping what lies inside the item's extents: one ring (min x, min y),
// (min x, max y), (max x, max y), (max x, min y), mode 1.
std::unique_ptr<EvClipMask> makeExtentsRectangle(const PnLandGraphItem& item);
// The same for a section view's graph item: its offset and elevation ranges in view
// coordinates.
std::unique_ptr<EvClipMask> makeExtentsRectangle(const PnLandSectionGraphItem& item);
// The same clip of an entity's extents rectangle (a section view's, say); null when the
// entity has no extents.
std::unique_ptr<EvClipMask> makeExtentsClipBoundary(const OxDbEntity& entity);
