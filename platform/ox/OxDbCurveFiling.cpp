// OxDbCurveFiling.cpp — writing and reading lines, arcs, ellipses and splines.
#include "ox/OxDbCurveFiling.h"

#include <vector>

#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"
#include "ox/OxGeCircArc3d.h"
#include "ox/OxGeEllipArc3d.h"
#include "ox/OxGeLineSeg3d.h"
#include "ox/OxGeNurbCurve3d.h"

namespace {

// Writes curve geometry as a flat run of fields and reads it back in the same order. Arcs and
// ellipses go through one shared record, and the spline's three lists through one counted-list
// reader. Readers fetch into locals first and look at the filer's status once at the end, which
// needs a filer that keeps reporting an earlier failure. The caller's curve is assigned after that
// check.
constexpr std::size_t kPointItemBytes = 1 + 24;
// The least input one item can take, used to judge a count before memory is set aside: 1000
// doubles need at least 9000 bytes still to come.
constexpr std::size_t kDoubleItemBytes = 1 + 8;

// Reads a UInt32 count and that many items with `readOne`, after checking the count.
template <typename T, typename ReadOne>
bool readList(OxDbDwgFiler* filer, std::size_t minBytesEach, std::vector<T>& out, ReadOne readOne) {
  std::uint32_t n = 0;
  if (filer->readUInt32(&n) != Oxad::eOk || !oxdbCheckCount(filer, n, minBytesEach)) return false;
  // The count has passed the check by now, so a damaged one cannot ask for a huge allocation.
  out.assign(n, T());
  for (T& value : out) readOne(&value);
  return filer->filerStatus() == Oxad::eOk;
}

// Arcs and ellipses share one form: centre, normal, an axis vector, one number and the
// two end parameters.
struct ConicFields {
  OxGePoint3d center;
  OxGeVector3d normal;
  OxGeVector3d axis;
  // The radius of an arc, or the radius ratio of an ellipse.
  double value = 0.0;
  double start = 0.0;
  double end = 0.0;
};

void writeConic(OxDbDwgFiler* filer, const ConicFields& c) {
  filer->writePoint3d(c.center);
  filer->writeVector3d(c.normal);
  filer->writeVector3d(c.axis);
  filer->writeDouble(c.value);
  filer->writeDouble(c.start);
  filer->writeDouble(c.end);
}

// Must follow writeConic field by field, since nothing here names the fields.
bool readConic(OxDbDwgFiler* filer, ConicFields& c) {
  filer->readPoint3d(&c.center);
  filer->readVector3d(&c.normal);
  filer->readVector3d(&c.axis);
  filer->readDouble(&c.value);
  filer->readDouble(&c.start);
  filer->readDouble(&c.end);
  return filer->filerStatus() == Oxad::eOk;
}

}  // namespace

void OxDbCurveFiling::writeLine(OxDbDwgFiler* filer, const OxGeLineSeg3d& line) {
  filer->writePoint3d(line.startPoint());
  filer->writePoint3d(line.endPoint());
}

Oxad::ErrorStatus OxDbCurveFiling::readLine(OxDbDwgFiler* filer, OxGeLineSeg3d& line) {
  OxGePoint3d start;
  OxGePoint3d end;
  filer->readPoint3d(&start);
  filer->readPoint3d(&end);
  if (filer->filerStatus() == Oxad::eOk) line.set(start, end);
  return filer->filerStatus();
}

void OxDbCurveFiling::writeArc(OxDbDwgFiler* filer, const OxGeCircArc3d& arc) {
  writeConic(filer, {arc.center(), arc.normal(), arc.refVec(), arc.radius(), arc.startAng(), arc.endAng()});
}

Oxad::ErrorStatus OxDbCurveFiling::readArc(OxDbDwgFiler* filer, OxGeCircArc3d& arc) {
  ConicFields c;
  if (readConic(filer, c)) arc = OxGeCircArc3d(c.center, c.normal, c.axis, c.value, c.start, c.end);
  return filer->filerStatus();
}

void OxDbCurveFiling::writeEllipse(OxDbDwgFiler* filer, const OxGeEllipArc3d& ellipse) {
  // The axis carries the major radius in its length, so the ratio is enough for the minor one: an
  // axis of length 4 with ratio 0.5 gives a minor radius of 2.
  writeConic(filer, {ellipse.center(), ellipse.normal(), ellipse.majorAxis() * ellipse.majorRadius(),
                     ellipse.radiusRatio(), ellipse.startAng(), ellipse.endAng()});
}

Oxad::ErrorStatus OxDbCurveFiling::readEllipse(OxDbDwgFiler* filer, OxGeEllipArc3d& ellipse) {
  ConicFields c;
  if (readConic(filer, c)) ellipse = OxGeEllipArc3d(c.center, c.normal, c.axis, c.value, c.start, c.end);
  return filer->filerStatus();
}

void OxDbCurveFiling::writeSpline(OxDbDwgFiler* filer, const OxGeNurbCurve3d& spline) {
  filer->writeInt16(static_cast<std::int16_t>(spline.degree()));
  filer->writeBool(spline.isPeriodic());
  filer->writeUInt32(static_cast<std::uint32_t>(spline.controlPoints().size()));
  for (const OxGePoint3d& point : spline.controlPoints()) filer->writePoint3d(point);
  // Weights and knots are filed with counts of their own, so the reader need not work them out
  // from the degree and the points.
  filer->writeUInt32(static_cast<std::uint32_t>(spline.weights().size()));
  for (double weight : spline.weights()) filer->writeDouble(weight);
  filer->writeUInt32(static_cast<std::uint32_t>(spline.knots().size()));
  for (double knot : spline.knots()) filer->writeDouble(knot);
}

Oxad::ErrorStatus OxDbCurveFiling::readSpline(OxDbDwgFiler* filer, OxGeNurbCurve3d& spline) {
  std::int16_t degree = 0;
  bool periodic = false;
  filer->readInt16(&degree);
  filer->readBool(&periodic);
  std::vector<OxGePoint3d> points;
  std::vector<double> weights;
  std::vector<double> knots;
  const auto readDouble = [filer](double* v) { filer->readDouble(v); };
  // Reading stops at the first list that fails, as the fields after it can no longer be located. A
  // failed degree or periodic flag shows up here as well, through the status check inside
  // readList.
  if (readList(filer, kPointItemBytes, points, [filer](OxGePoint3d* p) { filer->readPoint3d(p); }) &&
      readList(filer, kDoubleItemBytes, weights, readDouble) && readList(filer, kDoubleItemBytes, knots, readDouble))
    spline = OxGeNurbCurve3d(degree, knots, points, weights, periodic);
  return filer->filerStatus();
}
