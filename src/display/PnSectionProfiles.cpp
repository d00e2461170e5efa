// PnSectionProfiles.cpp — stretched shapes, moved outlines, outlines of edges for section drawings.
#include "display/PnSectionProfiles.h"

#include <vector>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <boost/geometry/geometries/multi_point.hpp>

#include "ev/EvCurveSet.h"
#include "ev/EvProfile.h"
#include "ev/EvStreamOxad.h"
#include "ox/OxGeCurve3d.h"
#include "ox/OxGeExtents2d.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGeTol.h"
#include "structure/PnDbStructure.h"

namespace bg = boost::geometry;

namespace {

using HullPoint = bg::model::d2::point_xy<double>;

// Points along each curve: enough to follow arcs and ellipses of a part's outline.
constexpr int kSamplesPerCurve = 33;

// Any axis other than 0 or 1 reads z.
double coordinate(const OxGePoint3d& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

}  // namespace

std::unique_ptr<EvPlanOutline> PnSectionProfiles::outlineOf(const EvProfile* profile) {
  if (profile == nullptr || profile->isEmpty()) return nullptr;
  auto outline = std::make_unique<EvPlanOutline>();
  // Rings are taken over as they are, so arcs survive here, unlike in stretched.
  for (int i = 0; i < profile->ringCount(); ++i) outline->appendRing(profile->ringAt(i));
  return outline;
}

std::unique_ptr<EvPlanOutline> PnSectionProfiles::stretched(const EvProfile* profile, double sx, double sy) {
  if (profile == nullptr || profile->isEmpty()) return nullptr;
  auto outline = std::make_unique<EvPlanOutline>();
  for (int i = 0; i < profile->ringCount(); ++i) {
    EvPlanRing ring;
    // With factors 2 and 0.5 the vertex (3,4) becomes (6,2). If exactly one factor is negative,
    // the shape is mirrored and the ring's direction reverses.
    for (const OxGePoint2d& p : profile->ringAt(i).polygon(0.05)) ring.appendVertex({p.x * sx, p.y * sy});
    outline->appendRing(std::move(ring));
  }
  return outline;
}

void PnSectionProfiles::move(EvPlanOutline& outline, double dx, double dy) {
  outline.transformBy(OxGeMatrix3d::translation({dx, dy, 0.0}));
}

OxGeExtents2d PnSectionProfiles::extentsOf(const EvPlanOutline& outline) {
  OxGeExtents2d box;
  // Rings without valid extents are left out, so an empty ring cannot distort the box; if none is
  // valid, the box stays as constructed.
  for (const EvPlanRing& ring : outline.rings())
    if (const OxGeExtents2d ringBox = ring.extents(); ringBox.isValid()) box.addExt(ringBox);
  return box;
}

void PnSectionProfiles::draw(EvStreamOxad& stream, const EvPlanOutline& outline) {
  for (const EvPlanRing& ring : outline.rings()) {
    std::vector<OxGePoint3d> points;
    // Section x and y go straight into the stream's x and y at z 0; no section transform is
    // applied here.
    for (const OxGePoint2d& p : ring.polygon()) points.emplace_back(p.x, p.y, 0.0);
    stream.polyline(points, true);
  }
}

std::unique_ptr<EvPlanOutline> PnSectionProfiles::outlineOfEdges(const EvCurveSet& edges, int axisX, int axisY) {
  bg::model::multi_point<HullPoint> points;
  std::vector<OxGePoint3d> samples;
  for (int i = 0; i < edges.contentCount(); ++i) {
    samples.clear();
    // A curve that yields no samples is skipped, and the others still shape the outline.
    if (!edges.curveAt(i).getSamplePoints(kSamplesPerCurve, samples)) continue;
    for (const OxGePoint3d& p : samples) bg::append(points, HullPoint(coordinate(p, axisX), coordinate(p, axisY)));
  }
  // Fewer than three points cannot enclose an area, so the hull is not attempted.
  if (points.size() < 3) return nullptr;
  bg::model::polygon<HullPoint> hull;
  // The hull needs neither ordered nor connected edges, so a loose set of curves will do. The
  // price is that notches are filled and inner openings disappear.
  bg::convex_hull(points, hull);
  // An area is a length squared, so the length tolerance is squared too: a tolerance of 0.001
  // gives a limit of 0.000001. Points on one line give a hull of zero area and end here.
  if (bg::area(hull) <= OxGeContext::gTol.equalPoint() * OxGeContext::gTol.equalPoint()) return nullptr;
  EvPlanRing ring;
  const auto& outer = hull.outer();
  // The hull repeats its first point at the end; a ring does not.
  for (std::size_t i = 0; i + 1 < outer.size(); ++i) ring.appendVertex({outer[i].x(), outer[i].y()});
  auto outline = std::make_unique<EvPlanOutline>();
  outline->appendRing(std::move(ring));
  return outline;
}

std::unique_ptr<EvPlanOutline> PnSectionProfiles::structureSectionOutline(const PnDbStructure& structure) {
  // The returned curve set is owned here and freed on return; the outline holds only vertices
  // computed from it.
  const std::unique_ptr<EvCurveSet> side = structure.createViewDefObject();
  if (side == nullptr) return nullptr;
  // The definition keeps its outline seen along +Y: x across, z up.
  return outlineOfEdges(*side, 0, 2);
}
