// PnSolidHiddenLines.cpp — visible outlines of solids through the hidden-line object, and the curve conversion.
#include "parts/PnSolidHiddenLines.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "ev/EvCurveSet.h"
#include "ev/EvDelegate.h"
#include "ev/EvDrawingServices.h"
#include "ev/EvEntityCollection.h"
#include "land/PnLandOutlineBuilder.h"
#include "ox/OxCmColor.h"
#include "ox/OxDbArc.h"
#include "ox/OxDbCircle.h"
#include "ox/OxDbEllipse.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbLine.h"
#include "ox/OxDbModelerEntity.h"
#include "ox/OxDbSpline.h"
#include "ox/OxGeArbitraryAxis.h"
#include "ox/OxGeEllipArc3d.h"
#include "ox/OxGeNurbCurve3d.h"
#include "ox/OxGePlane.h"
#include "parts/PnPartModelSlots.h"
#include "solid/GkiCurve.h"
#include "solid/GkiHiddenLine.h"
#include "solid/GkiHiddenLineResult.h"

namespace {

// Turns the visible edges of a solid body into curve entities on a plane normal to the view and
// passes them to the land module's outline builder. getSolidHiddenLineEdges drives the work: it
// sets the colour, runs the hidden-line computation, converts the results piece by piece and asks
// for the outline. The curve kind decides which converter makes the entity. The converters take
// their colour from a variable shared by the whole file, so it has to be set before they run.
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Lengths, parameter differences and angles below this are none.
constexpr double kTolerance = 1e-10;
// Edges where faces meet at less than this angle are smooth and left out of outlines.
constexpr double kSmoothAngle = 0.1;
// The system's exception code for a module that cannot be found.
constexpr std::uint32_t kModuleNotFound = 0xC06D007E;

OxCmColor g_conversionColor;
// Empty means not decided yet, which is different from a stored false.
std::optional<bool> g_available;

OxGePoint3d pointOf(const GkiVector& v) { return {v.x, v.y, v.z}; }
OxGeVector3d vectorOf(const GkiVector& v) { return {v.x, v.y, v.z}; }
GkiVector gkiOf(const OxGePoint3d& p) { return {p.x, p.y, p.z}; }
GkiVector gkiOf(const OxGeVector3d& v) { return {v.x, v.y, v.z}; }

template <class Entity>
std::unique_ptr<OxDbCurve> coloured(std::unique_ptr<Entity> entity) {
  // Only the colour index reaches the entity; nothing else of the shared colour is used.
  entity->setColorIndex(g_conversionColor.colorIndex());
  return entity;
}

// The B-spline's interval (t0, t1) lies on its range when some end lies above the lower
// bound and some end below the upper one.
bool fitsRange(double t0, double t1, double low, double high) {
  // Overlap is enough, the piece need not lie inside. On a range of 2 to 5 the piece 1 to 4
  // passes, while -5 to -2 fails because neither end lies above 2.
  return (t0 - low > kTolerance || t1 - low > kTolerance) && (high - t0 > kTolerance || high - t1 > kTolerance);
}

// The ellipse piece projected onto the plane: the projected ellipse between the feet of
// the piece's ends; null when the projection has no major axis or an end is off it.
std::unique_ptr<OxDbCurve> projectedEllipse(const GkiCurve& ellipse, OxGePoint3d p0, OxGePoint3d p1,
                                            const OxGePlane& plane) {
  p0 = plane.closestPointTo(p0);
  p1 = plane.closestPointTo(p1);
  const OxGeVector3d normal = vectorOf(ellipse.normal()).normal();
  OxGePoint3d centre = pointOf(ellipse.centre());
  OxGeVector3d major = vectorOf(ellipse.majorAxis());
  // The minor axis is rebuilt from the unit normal, the major axis and the ratio. With normal
  // (0,0,1), major (4,0,0) and ratio 0.5 it becomes (0,2,0).
  OxGeVector3d minor = normal.crossProduct(major) * ellipse.radiusRatio();
  projectEllipseAxes(plane.pointOnPlane(), plane.normal(), plane.normal(), centre, major, minor);
  // This must come before the division by the major length below.
  if (major.length() < kTolerance) return nullptr;
  const double ratio = minor.length() / major.length();
  const GkiCurve projected = GkiCurve::ellipse(gkiOf(centre), gkiOf(plane.normal()), gkiOf(major), ratio);
  if (projected.isNull()) return nullptr;
  // Seen from the other side the piece runs the other way round.
  if (vectorOf(projected.normal()).dotProduct(normal) < 0.0) std::swap(p0, p1);
  // The projected ellipse may have its major axis elsewhere, so the old parameters do not carry
  // over and are found again from the end points. For a whole ellipse both ends have the same
  // foot, and the converter takes the resulting equal parameters as a full turn.
  double s0 = 0.0;
  double s1 = 0.0;
  if (!projected.parameterOf(gkiOf(p0), s0) || !projected.parameterOf(gkiOf(p1), s1)) return nullptr;
  return convertGskEllipseToEntity(projected, s0, s1);
}

Oxad::ErrorStatus solidHiddenLineEdges(const OxDbModelerEntity& solid, EvCurveSet& outline, std::int16_t colorIndex,
                                       const OxGeVector3d& viewDirection) {
  OxCmColor color;
  color.setColorIndex(colorIndex);
  return getSolidHiddenLineEdges(solid.body(), outline, color, viewDirection);
}

// The constant exists for its initializer, which enters the function in the slot table during
// static initialization, so that callers can reach it through the table alone.
const bool g_slotFilled = [] {
  pnPartModelSlots().getSolidHiddenLineEdges = &solidHiddenLineEdges;
  return true;
}();

}  // namespace

const OxCmColor& hiddenLineConversionColor() { return g_conversionColor; }

void setHiddenLineConversionColor(const OxCmColor& color) { g_conversionColor = color; }

// A forced call returns before the stored decision is read or made, so it leaves that decision as
// it was.
bool isHiddenLineAvailable(bool force) {
  if (force) return true;
  // The configured backend decides, once: no library is looked for anywhere.
  if (!g_available) g_available = GkiHiddenLine::isBackendPresent() && !GkiHiddenLine::isSwitchedOff();
  return *g_available;
}

void resetHiddenLineAvailability() { g_available.reset(); }

bool isModuleNotFoundException(std::uint32_t code) { return code == kModuleNotFound; }

Oxad::ErrorStatus getSolidHiddenLineEdges(const GkiBody& body, EvCurveSet& out, const OxCmColor& color,
                                          const OxGeVector3d& viewDirection) {
  // Checked before the shared colour is changed, so an unavailable backend leaves both the colour
  // and the output alone.
  if (!isHiddenLineAvailable(false)) return Oxad::eInvalidInput;
  setHiddenLineConversionColor(color);
  // The view direction points into the scene; the modeler view, the plane normal and the outline
  // builder all take the opposite one, towards the viewer.
  const OxGeVector3d toEye = -viewDirection;
  const OxGePlane viewPlane(OxGePoint3d::kOrigin, toEye);
  GkiHiddenLine hiddenLine;
  hiddenLine.setOcclusion(true);
  hiddenLine.setSmoothAngle(kSmoothAngle, true);
  if (hiddenLine.setParallelView(gkiOf(toEye), GkiVector{}) != GkiStatus::kOk) return Oxad::eGeneralModelingFailure;
  hiddenLine.clear();
  // A null or damaged body is refused here, before the modeler sees it.
  if (hiddenLine.addBody(body) != GkiStatus::kOk || hiddenLine.compute() != GkiStatus::kOk)
    return Oxad::eGeneralModelingFailure;
  PnCurveEntities curves;
  // The returned status speaks for the last piece only and is not used here. If no curve came out,
  // the outline step finds the list empty and answers eKeyNotFound.
  convertHiddenLineResults(hiddenLine.results(), GkiHiddenLineResult::kVisible, true, true, viewPlane, curves);
  const Oxad::ErrorStatus status =
      getSolidHiddenLineOutline(curves, toEye, &out, oxdbHostApplicationServices()->workingDatabase());
  // The outline status is held in a variable so that the results are cleared on failure as well as
  // on success.
  hiddenLine.clear();
  return status;
}

Oxad::ErrorStatus getSolidHiddenLineOutline(const PnCurveEntities& curves, const OxGeVector3d& direction,
                                            EvCurveSet* out, OxDbDatabase* db) {
  if (curves.empty() || out == nullptr) return Oxad::eKeyNotFound;
  EvDrawingServices services;
  if (!EvDrawingServices::find(db, services)) return Oxad::eInvalidInput;
  OxDbObject* object = nullptr;
  if (const Oxad::ErrorStatus es = oxdbOpenObject(object, services.objectId(), OxDb::kForRead); es != Oxad::eOk) {
    // The host's own status goes to the report; the caller sees only eInvalidInput.
    EvStatusReport::report(es);
    return Oxad::eInvalidInput;
  }
  EvEntityCollection collection(db, services.objectId());
  // The collection is given plain pointers while `curves` keeps ownership, so the entities have to
  // live until the builder has returned.
  for (const std::unique_ptr<OxDbCurve>& curve : curves) collection.add(curve.get(), true);
  collection.close();
  object->close();
  return PnLandOutlineBuilder::buildOutline(collection, direction, *out);
}

Oxad::ErrorStatus convertHiddenLineResults(const GkiHiddenLineResult& results, int visibilityCode, bool skipCode4,
                                           bool project, const OxGePlane& viewPlane, PnCurveEntities& curves) {
  // This start value is the answer when no piece reaches the converter.
  Oxad::ErrorStatus status = Oxad::eGeneralModelingFailure;
  const auto convert = [&](const GkiCurve& curve, double t0, double t1) {
    std::unique_ptr<OxDbCurve> entity;
    status = convertGskCurveToEntity(curve, t0, t1, project, viewPlane, entity);
    // A failed piece is left out and the loop goes on. Since each call overwrites the status, a
    // good piece followed by a line that is too short gives eDegenerateGeometry with one curve in
    // the list.
    if (status == Oxad::eOk) curves.push_back(std::move(entity));
  };
  for (const GkiHiddenLineResult::Edge& edge : results.edges) {
    if (edge.kind == GkiHiddenLineResult::EdgeKind::kModelEdge) {
      double start = 0.0;
      double end = 0.0;
      // Model edges are converted over their whole range, without a look at the visibility code;
      // one without a range is passed over.
      if (!edge.edge.range(start, end)) continue;
      // A reversed edge's curve runs with the parameter negated.
      if (edge.edge.isReversed()) {
        // Swapping the ends as well as negating them keeps the lower parameter first: 2 to 5
        // becomes -5 to -2. The spline converter turns such a pair back when it does not lie on
        // the curve.
        convert(edge.edge.curve(), -end, -start);
      } else {
        convert(edge.edge.curve(), start, end);
      }
      continue;
    }
    for (const GkiHiddenLineResult::Segment& segment : edge.segments) {
      // This test comes first, so skipCode4 wins even when `visibilityCode` asks for that same
      // code.
      if (skipCode4 && segment.code == GkiHiddenLineResult::kHiddenOutline) continue;
      // Written as a negated "greater than", the length test also drops a piece whose length is
      // not a number.
      if (segment.code != visibilityCode || !(std::fabs(segment.end - segment.start) > GkiCurve::resolution())) continue;
      convert(edge.curve, segment.start, segment.end);
    }
  }
  return status;
}

Oxad::ErrorStatus convertGskCurveToEntity(const GkiCurve& curve, double t0, double t1, bool project,
                                          const OxGePlane& plane, std::unique_ptr<OxDbCurve>& entity) {
  OxGePoint3d p0 = pointOf(curve.point(t0));
  OxGePoint3d p1 = pointOf(curve.point(t1));
  std::unique_ptr<OxDbCurve> made;
  switch (curve.kind()) {
    case GkiCurve::Kind::kLine:
      if (project) {
        // A line seen end-on puts both ends on one foot: (1,1,0) and (1,1,9) on the plane z = 0
        // both give (1,1,0), and makeLineEntity then refuses it.
        p0 = plane.closestPointTo(p0);
        p1 = plane.closestPointTo(p1);
      }
      // Returned directly so that eDegenerateGeometry reaches the caller instead of the
      // eInvalidInput given below when no entity was made.
      return makeLineEntity(p0, p1, entity);
    case GkiCurve::Kind::kEllipse:
      if (!project) {
        made = convertGskEllipseToEntity(curve, t0, t1);
      } else if (std::fabs(vectorOf(curve.normal()).normal().dotProduct(plane.normal())) >= GkiCurve::resolution()) {
        // The product of the two unit normals is near zero only when the ellipse stands upright on
        // the plane. Here it is not, so the projection is a proper ellipse.
        made = projectedEllipse(curve, p0, p1, plane);
      } else if (std::unique_ptr<OxDbCurve> edgeOn = convertGskEllipseToEntity(curve, t0, t1)) {
        // Seen edge-on: the host's projection of the piece (a line over its extent).
        edgeOn->getOrthoProjectedCurve(plane, made);
      }
      break;
    case GkiCurve::Kind::kSpline:
      made = convertGskSplineToEntity(project, plane, curve, t0, t1);
      break;
    case GkiCurve::Kind::kNone:
      break;
  }
  if (!made) return Oxad::eInvalidInput;
  // The caller's pointer is replaced only on success; on failure it keeps what it held.
  entity = std::move(made);
  return Oxad::eOk;
}

std::unique_ptr<OxDbCurve> convertGskEllipseToEntity(const GkiCurve& ellipse, double t0, double t1) {
  if (ellipse.kind() != GkiCurve::Kind::kEllipse) return nullptr;
  // Equal parameters and parameters one turn apart both mean the whole curve. Setting them to
  // exactly 0 and a full turn lets the circle test below recognise them, for example when 1.5 and
  // 1.5 come in.
  if (std::fabs(t0 - t1) < kTolerance || std::fabs(std::fabs(t0 - t1) - kTwoPi) < kTolerance) {
    t0 = 0.0;
    t1 = kTwoPi;
  }
  const OxGePoint3d centre = pointOf(ellipse.centre());
  const OxGeVector3d normal = vectorOf(ellipse.normal());
  const OxGeVector3d major = vectorOf(ellipse.majorAxis());
  if (std::fabs(ellipse.radiusRatio() - 1.0) >= kTolerance) {
    auto entity = std::make_unique<OxDbEllipse>();
    if (entity->set(centre, normal, major, ellipse.radiusRatio(), 0.0, kTwoPi) != Oxad::eOk) return nullptr;
    // These parameters count from the major axis, which the entity shares, so they need no shift
    // like the one for arcs below.
    entity->setStartParam(t0);
    entity->setEndParam(t1);
    return coloured(std::move(entity));
  }
  const double radius = major.length();
  // Either order of the ends counts as a full circle, and so does a piece that reaches beyond the
  // turn on both sides, such as -1 to 7.
  if ((t0 < kTolerance && t1 > kTwoPi - kTolerance) || (t1 < kTolerance && t0 > kTwoPi - kTolerance))
    return coloured(std::make_unique<OxDbCircle>(centre, normal, radius));
  // Arc angles run from the arbitrary axis of the normal, the modeler's from its major axis.
  OxGeVector3d reference = OxGeArbitraryAxis::xAxisOf(normal);
  if (reference.length() < kTolerance) reference = OxGeVector3d(1.0, 0.0, 0.0);
  const OxGeVector3d axis = major.normal();
  // Rounding can push the product of two unit vectors just past 1, where acos gives no number; the
  // clamp prevents that.
  double theta = std::acos(std::clamp(reference.dotProduct(axis), -1.0, 1.0));
  // The arc cosine has no sign, so the cross product supplies the side. With normal (0,0,1),
  // reference (1,0,0) and major axis (0,1,0), theta becomes minus a quarter turn, and a piece from
  // 0 to pi/2 becomes an arc from pi/2 to pi.
  if (reference.crossProduct(major).dotProduct(normal) > 0.0) theta = -theta;
  if (std::fabs(theta) > kTolerance) {
    t0 -= theta;
    t1 -= theta;
  }
  return coloured(std::make_unique<OxDbArc>(centre, normal, radius, t0, t1));
}

Oxad::ErrorStatus makeLineEntity(const OxGePoint3d& p0, const OxGePoint3d& p1, std::unique_ptr<OxDbCurve>& entity) {
  // Nothing is assigned in this case, so `entity` stays as it was.
  if (p0.distanceTo(p1) < kTolerance) return Oxad::eDegenerateGeometry;
  entity = coloured(std::make_unique<OxDbLine>(p0, p1));
  return Oxad::eOk;
}

std::unique_ptr<OxDbCurve> convertGskSplineToEntity(bool project, const OxGePlane& plane, const GkiCurve& curve,
                                                    double t0, double t1) {
  double low = 0.0;
  double high = 0.0;
  if (curve.kind() != GkiCurve::Kind::kSpline || !curve.range(low, high)) return nullptr;
  double a = t0;
  double b = t1;
  // A piece of a reversed edge comes with negated parameters; when neither form lies
  // on the curve the given one stays.
  for (int pass = 0; pass < 2 && !fitsRange(a, b, low, high); ++pass) {
    // Each pass negates and swaps the ends. On a range of 2 to 5, the pair -5 to -2 becomes 2 to 5
    // and the loop stops; if that does not fit either, the second pass restores the given pair.
    const double first = -b;
    b = -a;
    a = first;
  }
  // The piece is cut from a copy because the caller's curve must stay whole.
  GkiCurve piece = curve;
  if (piece.limitTo(a, b) != GkiStatus::kOk) return nullptr;
  std::vector<OxGePoint3d> points;
  std::vector<double> weights;
  const std::vector<GkiVector> controlPoints = piece.controlPoints();
  const std::vector<double> given = piece.weights();
  for (std::size_t i = 0; i < controlPoints.size(); ++i) {
    const OxGePoint3d point = pointOf(controlPoints[i]);
    // Projecting onto a plane is an affine map, so moving the control points and keeping knots and
    // weights gives the exact projection of the curve.
    points.push_back(project ? plane.closestPointTo(point) : point);
    // For a non-rational curve the weights stay empty, in step with the rational flag passed to
    // the entity.
    if (piece.isRational()) weights.push_back(given[i]);
  }
  auto entity = std::make_unique<OxDbSpline>();
  if (entity->set(piece.degree(), piece.isRational(), false, false, points, piece.knots(), weights, 0.0,
                  OxGeNurbCurve3d::globalKnotTolerance()) != Oxad::eOk)
    return nullptr;
  return coloured(std::move(entity));
}

void projectEllipseAxes(const OxGePoint3d& planePoint, const OxGeVector3d& planeNormal, const OxGeVector3d& direction,
                        OxGePoint3d& centre, OxGeVector3d& majorAxis, OxGeVector3d& minorAxis) {
  const double along = planeNormal.dotProduct(direction);
  // A direction parallel to the plane never meets it, so centre and axes are left unchanged and
  // the division is avoided.
  if (along == 0.0) return;
  // The centre slides along the direction until it lies in the plane. On the plane z = 0 with
  // direction (1,0,1), the centre (1,2,5) moves back by 5 and becomes (-4,2,0).
  centre = centre - direction * ((centre - planePoint).dotProduct(planeNormal) / along);
  // The axes are vectors, not positions, so the plane's point plays no part in their projection.
  majorAxis = majorAxis - direction * (majorAxis.dotProduct(planeNormal) / along);
  minorAxis = minorAxis - direction * (minorAxis.dotProduct(planeNormal) / along);
  // After projection the two axes are in general no longer perpendicular, so they could not serve
  // as major and minor axis before this step.
  OxGeEllipArc3d::principalAxes(planeNormal, majorAxis, minorAxis);
}
