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

constexpr std::size_t kPointItemBytes = 1 + 24;
constexpr std::size_t kDoubleItemBytes = 1 + 8;

// Reads a UInt32 count and that many items with `readOne`, after checking the count.
template <typename T, typename ReadOne>
bool readList(OxDbDwgFiler* filer, std::size_t minBytesEach, std::vector<T>& out, ReadOne readOne) {
  std::uint32_t n = 0;
  if (filer->readUInt32(&n) != Oxad::eOk || !oxdbCheckCount(filer, n, minBytesEach)) return false;
  out.assign(n, T());
  for (T& value : out) readOne(&value);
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
  filer->writePoint3d(arc.center());
  filer->writeVector3d(arc.normal());
  filer->writeVector3d(arc.refVec());
  filer->writeDouble(arc.radius());
  filer->writeDouble(arc.startAng());
  filer->writeDouble(arc.endAng());
}

Oxad::ErrorStatus OxDbCurveFiling::readArc(OxDbDwgFiler* filer, OxGeCircArc3d& arc) {
  OxGePoint3d center;
  OxGeVector3d normal;
  OxGeVector3d refVec;
  double radius = 0.0;
  double startAng = 0.0;
  double endAng = 0.0;
  filer->readPoint3d(&center);
  filer->readVector3d(&normal);
  filer->readVector3d(&refVec);
  filer->readDouble(&radius);
  filer->readDouble(&startAng);
  filer->readDouble(&endAng);
  if (filer->filerStatus() == Oxad::eOk) arc = OxGeCircArc3d(center, normal, refVec, radius, startAng, endAng);
  return filer->filerStatus();
}

void OxDbCurveFiling::writeEllipse(OxDbDwgFiler* filer, const OxGeEllipArc3d& ellipse) {
  filer->writePoint3d(ellipse.center());
  filer->writeVector3d(ellipse.normal());
  filer->writeVector3d(ellipse.majorAxis() * ellipse.majorRadius());
  filer->writeDouble(ellipse.radiusRatio());
  filer->writeDouble(ellipse.startAng());
  filer->writeDouble(ellipse.endAng());
}

Oxad::ErrorStatus OxDbCurveFiling::readEllipse(OxDbDwgFiler* filer, OxGeEllipArc3d& ellipse) {
  OxGePoint3d center;
  OxGeVector3d normal;
  OxGeVector3d majorAxis;
  double ratio = 0.0;
  double startAng = 0.0;
  double endAng = 0.0;
  filer->readPoint3d(&center);
  filer->readVector3d(&normal);
  filer->readVector3d(&majorAxis);
  filer->readDouble(&ratio);
  filer->readDouble(&startAng);
  filer->readDouble(&endAng);
  if (filer->filerStatus() == Oxad::eOk) ellipse = OxGeEllipArc3d(center, normal, majorAxis, ratio, startAng, endAng);
  return filer->filerStatus();
}

void OxDbCurveFiling::writeSpline(OxDbDwgFiler* filer, const OxGeNurbCurve3d& spline) {
  filer->writeInt16(static_cast<std::int16_t>(spline.degree()));
  filer->writeBool(spline.isPeriodic());
  filer->writeUInt32(static_cast<std::uint32_t>(spline.controlPoints().size()));
  for (const OxGePoint3d& point : spline.controlPoints()) filer->writePoint3d(point);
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
  if (readList(filer, kPointItemBytes, points, [filer](OxGePoint3d* p) { filer->readPoint3d(p); }) &&
      readList(filer, kDoubleItemBytes, weights, readDouble) && readList(filer, kDoubleItemBytes, knots, readDouble))
    spline = OxGeNurbCurve3d(degree, knots, points, weights, periodic);
  return filer->filerStatus();
}
