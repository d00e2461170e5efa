// GkiSweep.cpp — sweeps of closed planar profiles along lines, arcs, polylines and helices, on OpenCASCADE.
#include "solid/GkiSweep.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Tool.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GProp_GProps.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax3.hxx>
#include <gp_Circ.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <optional>

#include "solid/GkiBodyCheck.h"
#include "solid/GkiBodyShape.h"
#include "solid/GkiGuard.h"

namespace {

std::atomic<bool> gFailGradedSweep{false};

constexpr double kLengthTolerance = 1e-9;

gp_Pnt pointOf(const GkiVector& v) { return gp_Pnt(v.x, v.y, v.z); }

// The frame the profile is stood up in at the path's start.
struct ProfileFrame {
  gp_Pnt origin;
  gp_Vec right;
  gp_Vec up;
  bool vertical = false;  // the tangent runs (nearly) vertically: no upright frame exists

  gp_Pnt at(double x, double y) const { return origin.Translated(right * x + up * y); }
};

ProfileFrame frameAt(const gp_Pnt& origin, gp_Vec tangent) {
  ProfileFrame frame;
  frame.origin = origin;
  tangent.Normalize();
  const gp_Vec z(0, 0, 1);
  gp_Vec right = tangent.Crossed(z);
  if (right.Magnitude() < 1e-9) {
    frame.vertical = true;
    right = gp_Vec(1, 0, 0);
    frame.right = right;
    frame.up = tangent.Crossed(right).Reversed();
    frame.up.Normalize();
    return frame;
  }
  right.Normalize();
  frame.right = right;
  frame.up = right.Crossed(tangent);
  frame.up.Normalize();
  return frame;
}

// One loop of the profile as a wire in the frame; null when the modeler refuses a piece.
std::optional<TopoDS_Wire> wireOf(const GkiPlanarLoop& loop, const ProfileFrame& frame) {
  BRepBuilderAPI_MakeWire wire;
  for (const GkiPlanarPiece& piece : loop) {
    const gp_Pnt start = frame.at(piece.startX, piece.startY);
    const gp_Pnt end = frame.at(piece.endX, piece.endY);
    if (!piece.arc) {
      if (start.Distance(end) <= kLengthTolerance) continue;
      wire.Add(BRepBuilderAPI_MakeEdge(start, end).Edge());
      continue;
    }
    const double radius = std::hypot(piece.startX - piece.centerX, piece.startY - piece.centerY);
    if (radius <= kLengthTolerance) return std::nullopt;
    const double a0 = std::atan2(piece.startY - piece.centerY, piece.startX - piece.centerX);
    const double a1 = std::atan2(piece.endY - piece.centerY, piece.endX - piece.centerX);
    const bool whole = start.Distance(end) <= kLengthTolerance;
    if (whole) {
      gp_Vec normal = frame.right.Crossed(frame.up);
      if (!piece.counterClockwise) normal.Reverse();
      const gp_Pnt centre = frame.at(piece.centerX, piece.centerY);
      gp_Vec xDir(centre, start);
      gp_Circ circle(gp_Ax2(centre, gp_Dir(normal), gp_Dir(xDir)), radius);
      wire.Add(BRepBuilderAPI_MakeEdge(circle).Edge());
      continue;
    }
    double sweep = a1 - a0;
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    if (piece.counterClockwise) {
      while (sweep <= 0.0) sweep += kTwoPi;
    } else {
      while (sweep >= 0.0) sweep -= kTwoPi;
    }
    const double am = a0 + sweep / 2.0;
    const gp_Pnt middle = frame.at(piece.centerX + radius * std::cos(am), piece.centerY + radius * std::sin(am));
    GC_MakeArcOfCircle arc(start, middle, end);
    if (!arc.IsDone()) return std::nullopt;
    wire.Add(BRepBuilderAPI_MakeEdge(arc.Value()).Edge());
  }
  if (!wire.IsDone()) return std::nullopt;
  TopoDS_Wire result = wire.Wire();
  if (!result.Closed()) return std::nullopt;
  return result;
}

// The area a loop bounds (shoelace over its pieces; arcs by their chords plus segment),
// for telling holes from outer loops.
double loopArea(const GkiPlanarLoop& loop) {
  double area = 0.0;
  for (const GkiPlanarPiece& piece : loop) {
    area += piece.startX * piece.endY - piece.endX * piece.startY;
    if (!piece.arc) continue;
    const double r = std::hypot(piece.startX - piece.centerX, piece.startY - piece.centerY);
    const double a0 = std::atan2(piece.startY - piece.centerY, piece.startX - piece.centerX);
    const double a1 = std::atan2(piece.endY - piece.centerY, piece.endX - piece.centerX);
    double sweep = a1 - a0;
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    const bool whole = std::hypot(piece.endX - piece.startX, piece.endY - piece.startY) <= kLengthTolerance;
    if (whole) sweep = piece.counterClockwise ? kTwoPi : -kTwoPi;
    else if (piece.counterClockwise) while (sweep <= 0.0) sweep += kTwoPi;
    else while (sweep >= 0.0) sweep -= kTwoPi;
    area += r * r * (sweep - std::sin(sweep));  // twice the circular segment, signed
  }
  return std::fabs(area) / 2.0;
}

bool loopInside(const GkiPlanarLoop& inner, const GkiPlanarLoop& outer) {
  auto box = [](const GkiPlanarLoop& loop, double& x0, double& y0, double& x1, double& y1) {
    x0 = y0 = 1e300;
    x1 = y1 = -1e300;
    for (const GkiPlanarPiece& p : loop) {
      x0 = std::min({x0, p.startX, p.endX});
      y0 = std::min({y0, p.startY, p.endY});
      x1 = std::max({x1, p.startX, p.endX});
      y1 = std::max({y1, p.startY, p.endY});
      if (!p.arc) continue;
      // An arc reaches at most its radius from its centre (a whole circle all of it).
      const double r = std::hypot(p.startX - p.centerX, p.startY - p.centerY);
      x0 = std::min(x0, p.centerX - r);
      y0 = std::min(y0, p.centerY - r);
      x1 = std::max(x1, p.centerX + r);
      y1 = std::max(y1, p.centerY + r);
    }
  };
  double ax0, ay0, ax1, ay1, bx0, by0, bx1, by1;
  box(inner, ax0, ay0, ax1, ay1);
  box(outer, bx0, by0, bx1, by1);
  return ax0 >= bx0 && ay0 >= by0 && ax1 <= bx1 && ay1 <= by1;
}

// One loop swept along the spine into a solid. Along a straight spine the profile keeps
// its frame all the way, so the sweep is the extrusion of its face by the spine's run:
// built directly, with the modeler's plain surfaces (a cylinder for a circle), it is the
// same solid at a fraction of the cost of a general sweep, and it is sound when its face
// is (checked here, a much smaller check than the solid's).
std::optional<TopoDS_Shape> sweepLoop(const TopoDS_Wire& spine, const TopoDS_Wire& profile, const ProfileFrame& frame,
                                      bool upright, const std::optional<gp_Vec>& straightRun) {
  if (straightRun) {
    // The profile lies in the frame's plane: the face needs no search for its plane.
    const gp_Pln plane(gp_Ax3(frame.origin, gp_Dir(frame.right.Crossed(frame.up)), gp_Dir(frame.right)));
    BRepBuilderAPI_MakeFace face(plane, profile, true);
    if (!face.IsDone() || !BRepCheck_Analyzer(face.Face()).IsValid()) return std::nullopt;
    BRepPrimAPI_MakePrism prism(face.Face(), *straightRun, false, true);
    if (!prism.IsDone()) return std::nullopt;
    TopoDS_Shape solid = prism.Shape();
    GProp_GProps props;
    BRepGProp::VolumeProperties(solid, props);
    if (props.Mass() < 0.0) solid.Reverse();
    return solid;
  }
  BRepOffsetAPI_MakePipeShell pipe(spine);
  if (upright) {
    pipe.SetMode(gp_Dir(0, 0, 1));
  } else {
    pipe.SetMode(false);
  }
  pipe.SetTransitionMode(BRepBuilderAPI_RightCorner);
  pipe.Add(profile, false, false);
  pipe.Build();
  if (!pipe.IsDone() || !pipe.MakeSolid()) return std::nullopt;
  TopoDS_Shape solid = pipe.Shape();
  // A profile run against the frame gives a solid turned inside out.
  GProp_GProps props;
  BRepGProp::VolumeProperties(solid, props);
  if (props.Mass() < 0.0) solid.Reverse();
  return solid;
}

GkiStatus sweepProfile(const std::vector<GkiPlanarLoop>& profile, const TopoDS_Wire& spine, const ProfileFrame& frame,
                       bool upright, GkiBody& body, const std::optional<gp_Vec>& straightRun = std::nullopt) {
  if (profile.empty()) return GkiStatus::kNullBody;
  // The largest loop first: the others are holes inside it or regions beside it.
  std::vector<std::size_t> order(profile.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return loopArea(profile[a]) > loopArea(profile[b]);
  });
  TopoDS_Shape result;
  for (const std::size_t index : order) {
    if (profile[index].empty()) continue;
    const std::optional<TopoDS_Wire> wire = wireOf(profile[index], frame);
    if (!wire) return GkiStatus::kModelerFailure;
    const std::optional<TopoDS_Shape> swept = sweepLoop(spine, *wire, frame, upright, straightRun);
    if (!swept) return GkiStatus::kModelerFailure;
    if (result.IsNull()) {
      result = *swept;
      continue;
    }
    const bool hole = loopInside(profile[index], profile[order.front()]);
    if (hole) {
      BRepAlgoAPI_Cut cut(result, *swept);
      if (!cut.IsDone()) return GkiStatus::kModelerFailure;
      result = cut.Shape();
    } else {
      BRepAlgoAPI_Fuse fuse(result, *swept);
      if (!fuse.IsDone()) return GkiStatus::kModelerFailure;
      result = fuse.Shape();
    }
  }
  if (result.IsNull()) return GkiStatus::kNullBody;
  // One extruded loop was checked by its face; what booleans made is checked whole.
  const bool extrudedLoop = straightRun && profile.size() == 1;
  if (!extrudedLoop && !GkiBodyCheck::checkShape(result)) return GkiStatus::kInvalidResult;
  body = gkiBodyOf(result);
  return GkiStatus::kOk;
}

}  // namespace

GkiStatus gkiSweepAlongPath(const std::vector<GkiPlanarLoop>& profile, const GkiSweepPath& path, GkiBody& body) {
  return gkiGuarded(GkiStatus::kModelerFailure, [&] {
    BRepBuilderAPI_MakeWire spine;
    gp_Vec tangent;
    bool anyVertical = false;
    std::optional<gp_Vec> straightRun;
    auto isVertical = [](const gp_Vec& v) {
      return std::hypot(v.X(), v.Y()) <= 1e-9 * std::max(1.0, v.Magnitude());
    };
    switch (path.kind) {
      case GkiSweepPath::Kind::kLine: {
        if (path.points.size() < 2) return GkiStatus::kNullBody;
        const gp_Pnt a = pointOf(path.points.front());
        const gp_Pnt b = pointOf(path.points.back());
        if (a.Distance(b) <= kLengthTolerance) return GkiStatus::kNullBody;
        spine.Add(BRepBuilderAPI_MakeEdge(a, b).Edge());
        tangent = gp_Vec(a, b);
        anyVertical = isVertical(tangent);
        straightRun = tangent;
        break;
      }
      case GkiSweepPath::Kind::kArc: {
        if (path.points.size() < 3) return GkiStatus::kNullBody;
        GC_MakeArcOfCircle arc(pointOf(path.points[0]), pointOf(path.points[1]), pointOf(path.points[2]));
        if (!arc.IsDone()) return GkiStatus::kModelerFailure;
        gp_Pnt p;
        arc.Value()->D1(arc.Value()->FirstParameter(), p, tangent);
        spine.Add(BRepBuilderAPI_MakeEdge(arc.Value()).Edge());
        // An arc in a vertical plane passes through vertical tangents somewhere.
        const gp_Vec chord(pointOf(path.points[0]), pointOf(path.points[2]));
        const gp_Vec toMiddle(pointOf(path.points[0]), pointOf(path.points[1]));
        const gp_Vec normal = chord.Crossed(toMiddle);
        anyVertical = normal.Magnitude() > 0.0 && std::fabs(normal.Z()) < 1e-9 * normal.Magnitude();
        break;
      }
      case GkiSweepPath::Kind::kPolyline: {
        for (std::size_t i = 1; i < path.points.size(); ++i) {
          const gp_Pnt a = pointOf(path.points[i - 1]);
          const gp_Pnt b = pointOf(path.points[i]);
          if (a.Distance(b) <= kLengthTolerance) continue;
          if (tangent.Magnitude() == 0.0) tangent = gp_Vec(a, b);
          anyVertical = anyVertical || isVertical(gp_Vec(a, b));
          spine.Add(BRepBuilderAPI_MakeEdge(a, b).Edge());
        }
        if (tangent.Magnitude() == 0.0) return GkiStatus::kNullBody;
        break;
      }
    }
    if (!spine.IsDone()) return GkiStatus::kModelerFailure;
    const ProfileFrame frame = frameAt(pointOf(path.points.front()), tangent);
    return sweepProfile(profile, spine.Wire(), frame, !anyVertical, body, straightRun);
  });
}

GkiStatus gkiSweepAlongGradedArc(const std::vector<GkiPlanarLoop>& profile, double centreX, double centreY,
                                 double radius, double startAngle, double sweepAngle, double startZ, double endZ,
                                 GkiBody& body) {
  if (gFailGradedSweep.load()) return GkiStatus::kModelerFailure;
  if (!(radius > kLengthTolerance) || std::fabs(sweepAngle) <= 1e-12) return GkiStatus::kNullBody;
  return gkiGuarded(GkiStatus::kModelerFailure, [&] {
    // The helix is the straight line from (startAngle, startZ) to (startAngle + sweep,
    // endZ) in the parameters of the arc's cylinder: exact, not approximated.
    Handle(Geom_CylindricalSurface) cylinder =
        new Geom_CylindricalSurface(gp_Ax3(gp_Pnt(centreX, centreY, 0.0), gp::DZ(), gp::DX()), radius);
    const gp_Pnt2d origin(startAngle, startZ);
    const gp_Vec2d run(sweepAngle, endZ - startZ);
    Handle(Geom2d_Line) line = new Geom2d_Line(origin, gp_Dir2d(run));
    BRepBuilderAPI_MakeEdge maker(line, cylinder, 0.0, run.Magnitude());
    if (!maker.IsDone()) return GkiStatus::kModelerFailure;
    TopoDS_Edge edge = maker.Edge();
    BRepLib::BuildCurves3d(edge);
    BRepBuilderAPI_MakeWire spine(edge);
    if (!spine.IsDone()) return GkiStatus::kModelerFailure;
    const gp_Pnt start(centreX + radius * std::cos(startAngle), centreY + radius * std::sin(startAngle), startZ);
    // The tangent: along the plan circle in the sweep's sense, rising by the grade.
    const double sense = sweepAngle > 0.0 ? 1.0 : -1.0;
    const double arcLength = radius * std::fabs(sweepAngle);
    const gp_Vec tangent(-std::sin(startAngle) * sense * arcLength, std::cos(startAngle) * sense * arcLength,
                         endZ - startZ);
    const ProfileFrame frame = frameAt(start, tangent);
    return sweepProfile(profile, spine.Wire(), frame, true, body);
  });
}

void gkiSetGradedSweepFailure(bool fail) { gFailGradedSweep.store(fail); }
