// PnDbPipeMeasures.cpp — the pipe's forwarders of its measures, sizes, sections and stations.
#include "ev/EvProfile.h"
#include "land/PnDbAlignment.h"
#include "ox/OxDbCurve.h"
#include "ox/OxDbPolyline.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGePolyline3d.h"
#include "parts/PnNetworkPartAttributeIds.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnImpPipe.h"
#include "pnv/PnAttribute.h"

namespace {

using Imp = PnImpPipe;

}  // namespace

// Status answers: the implementation's, or the read check's without access.
#define PN_PIPE_READ_STATUS(expression)          \
  Oxad::ErrorStatus es = Oxad::eOk;              \
  const Imp* imp = impForRead<Imp>(&es);         \
  return imp != nullptr ? imp->expression : es

// The macro expands to two declarations and a return, so it can stand only once in a scope and
// nothing after it would run. It also relies on the local names es and imp, which arguments passed
// to it must not use.
Oxad::ErrorStatus PnDbPipe::get2dLengthCenterToCenter(double& length) const {
  PN_PIPE_READ_STATUS(get2dLengthCenterToCenter(length));
}
Oxad::ErrorStatus PnDbPipe::get3dLengthCenterToCenter(double& length) const {
  PN_PIPE_READ_STATUS(get3dLengthCenterToCenter(length));
}
// False covers both a point outside the structure and a pipe that can't be read.
bool PnDbPipe::isPointInEndStructure(const OxGePoint3d& point, int end) const {
  return readImp<Imp>(false, [&](const Imp& imp) { return imp.isPointInEndStructure(point, end); });
}
// Uses the plain write helper, not the notifying one that the slope setters below use.
Oxad::ErrorStatus PnDbPipe::connectToPart(int end, const OxDbObjectId& partId, bool replace, bool resize) {
  return writeImp<Imp>([&](Imp& imp) { return imp.connectToPart(end, partId, replace, resize); });
}
// The two strings are this call's own copies, and the lambda captures them by reference, so it
// must finish before this method returns. newStructureId is an output the implementation fills
// through the same capture.
Oxad::ErrorStatus PnDbPipe::connectToPipeEnd(int end, const OxDbObjectId& otherPipeId, int otherEnd,
                                             std::wstring structureName, std::wstring structurePartId,
                                             OxDbObjectId& newStructureId, bool creationFlag, bool connectAtPoint,
                                             bool replace) {
  return writeImp<Imp>([&](Imp& imp) {
    return imp.connectToPipeEnd(end, otherPipeId, otherEnd, structureName, structurePartId, newStructureId, creationFlag,
                                connectAtPoint, replace);
  });
}
// The implementation numbers the ends: 1 is the start here, and 2 is the end in setEndConnection.
Oxad::ErrorStatus PnDbPipe::setStartConnection(const PnPipeEndConnectionRequest& request, std::wstring structureName) {
  return writeImp<Imp>([&](Imp& imp) { return imp.setEndConnection(1, request, structureName); });
}
Oxad::ErrorStatus PnDbPipe::setEndConnection(const PnPipeEndConnectionRequest& request, std::wstring structureName) {
  return writeImp<Imp>([&](Imp& imp) { return imp.setEndConnection(2, request, structureName); });
}
Oxad::ErrorStatus PnDbPipe::moveStartPoint(const OxGePoint3d& point) {
  return writeImp<Imp>([&](Imp& imp) { return imp.moveStartPoint(point); });
}
Oxad::ErrorStatus PnDbPipe::moveEndPoint(const OxGePoint3d& point) {
  return writeImp<Imp>([&](Imp& imp) { return imp.moveEndPoint(point); });
}

// The implementation hears of the change before the base class handles it. Its call has no say in
// the outcome; the status returned is the base class's. The flag goes unchanged to both, so each
// must handle true and false.
Oxad::ErrorStatus PnDbPipe::subErase(bool erasing) {
  // The view parts' share of the erase handling is not built yet; the pipe's own runs.
  Imp::cast(implementation())->onErase(erasing);
  return PnDbNetworkPart::subErase(erasing);
}

Oxad::ErrorStatus PnDbPipe::getPlanLength(double& length) const { PN_PIPE_READ_STATUS(getPlanLength(length)); }
Oxad::ErrorStatus PnDbPipe::get3dLength(double& length) const { PN_PIPE_READ_STATUS(get3dLength(length)); }
Oxad::ErrorStatus PnDbPipe::getArcRadius(double& radius) const { PN_PIPE_READ_STATUS(getArcRadius(radius)); }
Oxad::ErrorStatus PnDbPipe::getArcCenter(OxGePoint2d& center) const { PN_PIPE_READ_STATUS(getArcCenter(center)); }
Oxad::ErrorStatus PnDbPipe::getDirectionAt(double t, OxGeVector3d& direction) const {
  PN_PIPE_READ_STATUS(getDirectionAt(t, direction));
}
Oxad::ErrorStatus PnDbPipe::getPointAtPlanPoint(const OxGePoint2d& planPoint, OxGePoint3d& point) const {
  PN_PIPE_READ_STATUS(getPointAtPlanPoint(planPoint, point));
}
Oxad::ErrorStatus PnDbPipe::getParamAtPoint(const OxGePoint3d& point, double& param) const {
  PN_PIPE_READ_STATUS(getParamAtPoint(point, param));
}
Oxad::ErrorStatus PnDbPipe::getPlanExtents(OxGeExtents3d& extents) const { PN_PIPE_READ_STATUS(getPlanExtents(extents)); }
Oxad::ErrorStatus PnDbPipe::getSamplePoints(OxGePolyline3d& polyline, int sectionKind) const {
  PN_PIPE_READ_STATUS(getSamplePoints(polyline, sectionKind));
}
Oxad::ErrorStatus PnDbPipe::getSectionOffsets(const OxGeVector3d& direction, double& innerFirst, double& innerSecond,
                                              double& outerFirst, double& outerSecond) const {
  PN_PIPE_READ_STATUS(getSectionOffsets(direction, innerFirst, innerSecond, outerFirst, outerSecond));
}
Oxad::ErrorStatus PnDbPipe::getSectionElevationOffset(int sectionKind, const OxGeVector3d& cutDirection,
                                                      double& offset) const {
  PN_PIPE_READ_STATUS(getSectionElevationOffset(sectionKind, cutDirection, offset));
}
Oxad::ErrorStatus PnDbPipe::getCrossingPoints(const OxDbPolyline& polyline, std::vector<OxGePoint3d>& points,
                                              int& kind) const {
  PN_PIPE_READ_STATUS(getCrossingPoints(polyline, points, kind));
}
// point is a non-const reference, so the implementation may change the caller's point; pass a copy
// if the original is still needed. outOfRange is handed on without a null check here.
Oxad::ErrorStatus PnDbPipe::getStationOffsetToLine(const OxDbPolyline& line, OxGePoint3d& point, double& station,
                                                   double& offset, bool* outOfRange) const {
  PN_PIPE_READ_STATUS(getStationOffsetToLine(line, point, station, offset, outOfRange));
}
Oxad::ErrorStatus PnDbPipe::getEndStationOffsetsToLine(const OxDbPolyline& line, OxGePoint3d& start, OxGePoint3d& end,
                                                       double& startStation, double& endStation, double& startOffset,
                                                       double& endOffset, bool* startOutOfRange,
                                                       bool* endOutOfRange) const {
  PN_PIPE_READ_STATUS(getEndStationOffsetsToLine(line, start, end, startStation, endStation, startOffset, endOffset,
                                                 startOutOfRange, endOutOfRange));
}

Oxad::ErrorStatus PnDbPipe::getStationOffsetOnAlignment(const OxDbObjectId& alignmentId, OxGePoint3d& point,
                                                        double& station, double& offset, bool* outOfRange) const {
  PN_PIPE_READ_STATUS(getStationOffsetOnAlignment(alignmentId, point, station, offset, outOfRange));
}
Oxad::ErrorStatus PnDbPipe::getStationOffsets(const OxDbObjectId& alignmentId, OxGePoint3d& start, OxGePoint3d& end,
                                              double& startStation, double& endStation, double& startOffset,
                                              double& endOffset, bool* startOutOfRange, bool* endOutOfRange) const {
  PN_PIPE_READ_STATUS(getStationOffsets(alignmentId, start, end, startStation, endStation, startOffset, endOffset,
                                        startOutOfRange, endOutOfRange));
}
// Despite its name, the unused argument is still passed to the implementation.
Oxad::ErrorStatus PnDbPipe::getAlignmentCrossings(const OxDbObjectId& alignmentId, int unused,
                                                  std::vector<OxGePoint3d>& points) const {
  PN_PIPE_READ_STATUS(getAlignmentCrossings(alignmentId, unused, points));
}
Oxad::ErrorStatus PnDbPipe::getStationOffsetToBaseline(const OxDbObjectId& baselineId, OxGePoint3d& point,
                                                       double& station, double& offset, bool* outOfRange) const {
  PN_PIPE_READ_STATUS(getStationOffsetToBaseline(baselineId, point, station, offset, outOfRange));
}
Oxad::ErrorStatus PnDbPipe::getEndStationOffsetsToBaseline(const OxDbObjectId& baselineId, OxGePoint3d& start,
                                                           OxGePoint3d& end, double& startStation, double& endStation,
                                                           double& startOffset, double& endOffset,
                                                           bool* startOutOfRange, bool* endOutOfRange) const {
  PN_PIPE_READ_STATUS(getEndStationOffsetsToBaseline(baselineId, start, end, startStation, endStation, startOffset,
                                                     endOffset, startOutOfRange, endOutOfRange));
}
Oxad::ErrorStatus PnDbPipe::getCrossingPointsOfPath(const PnLandPlanPath* path, std::vector<OxGePoint3d>& points,
                                                    int& kind) const {
  PN_PIPE_READ_STATUS(getCrossingPointsOfPath(path, points, kind));
}
// Has no status to report, so a null pointer stands for refused read access as well as for
// whatever the implementation answers with null. The caller owns a returned curve.
std::unique_ptr<OxDbCurve> PnDbPipe::getSubentityCurve(const OxDbFullSubentPath& path) const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr ? imp->getSubentityCurve(path) : nullptr;
}

#undef PN_PIPE_READ_STATUS

// Measures a point against an alignment without the implementation. The alignment's own answer is
// tried first; if it gives none, the nearer end of the alignment stands in and beyond is set.
// beyond therefore tells the caller which kind of station and offset came back.
Oxad::ErrorStatus PnDbPipe::getPointStationOffset(const OxDbObjectId& alignmentId, const OxGePoint3d& point,
                                                  double& station, double& offset, bool& beyond) const {
  // The work is done here and not in the implementation, so the read check has to be made
  // directly. If it fails, none of the outputs are touched.
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  // Cleared ahead of the null test, so each return after this line except the last leaves it
  // false.
  beyond = false;
  if (alignmentId.isNull()) return Oxad::eInvalidInput;
  const PnOpenedObject<PnDbAlignment> alignment(alignmentId, OxDb::kForRead, PnDbAlignment::desc());
  if (!alignment) return alignment.status();
  constexpr double kTolerance = 1e-6;
  // Any status other than eOk leads to the end search below, not just one that means the point
  // lies past the ends.
  if (alignment->getStationOffset(point.x, point.y, station, offset, kTolerance) == Oxad::eOk) return Oxad::eOk;
  // Beyond the alignment: its nearer end in plan.
  double startStation = 0.0, endStation = 0.0;
  // direction is there only because getPointAtStation demands it; both calls write to it and
  // nothing reads it.
  OxGePoint3d startPoint, endPoint;
  OxGeVector3d direction;
  // The station must be known before its point can be asked for, and the && keeps that order. An
  // end counts only if both calls succeed.
  const bool hasStart = alignment->getStartStation(startStation) == Oxad::eOk &&
                        alignment->getPointAtStation(startStation, startPoint, direction) == Oxad::eOk;
  const bool hasEnd = alignment->getEndStation(endStation) == Oxad::eOk &&
                      alignment->getPointAtStation(endStation, endPoint, direction) == Oxad::eOk;
  // With neither end located there is nothing to measure to.
  if (!hasStart && !hasEnd) return Oxad::eInvalidInput;
  const OxGePoint2d plan = point.convert2d();
  // The 0.0 for a missing end is a filler, not a distance. It would win the comparison, so the
  // choice below tests the flags first. With only the end found at distance 5, toStart is 0.0 but
  // hasStart is false, so the end is chosen.
  const double toStart = hasStart ? plan.distanceTo(startPoint.convert2d()) : 0.0;
  const double toEnd = hasEnd ? plan.distanceTo(endPoint.convert2d()) : 0.0;
  // The start wins a tie: with both ends 3.0 away, atStart is true and the start station is
  // returned.
  const bool atStart = hasStart && (!hasEnd || toStart <= toEnd);
  station = atStart ? startStation : endStation;
  // This offset is the straight plan distance to the chosen end, so it is never negative and
  // doesn't tell the side. For an alignment ending at (100, 0) and a point at (103, 4) it is 5,
  // paired with the end station. Elevations play no part because both points were reduced to 2D.
  offset = atStart ? toStart : toEnd;
  beyond = true;
  return Oxad::eOk;
}

// Shared by the two public methods below. A point out of the alignment's range counts as failure
// here, unlike in getPointStationOffset, which falls back to the nearer end. On false, station and
// offset should not be used, as the implementation may already have written them.
bool PnDbPipe::endStationOffset(bool atStart, double& station, double& offset, const OxDbObjectId& alignmentId) const {
  const Imp* imp = Imp::cast(implementation());
  if (imp == nullptr) return false;
  OxDbObjectId alignment = alignmentId;
  // A null id means the pipe's own reference alignment. If that attribute can't be had, the id
  // stays null and goes to the implementation like that.
  if (alignment.isNull()) {
    PnAttribute reference(PnNetworkPartAttribute::kReferenceAlignment);
    if (getAttribute(reference, nullptr)) alignment = reference.objectIdValue();
  }
  // A local copy is needed because the call takes the point by non-const reference; anything
  // written to it ends with this method.
  OxGePoint3d point = atStart ? imp->getStartPoint() : imp->getEndPoint();
  bool outOfRange = false;
  return imp->getStationOffsetOnAlignment(alignment, point, station, offset, &outOfRange) == Oxad::eOk && !outOfRange;
}

bool PnDbPipe::getStartStationOffset(double& station, double& offset, const OxDbObjectId& alignmentId) const {
  return endStationOffset(true, station, offset, alignmentId);
}
bool PnDbPipe::getEndStationOffset(double& station, double& offset, const OxDbObjectId& alignmentId) const {
  return endStationOffset(false, station, offset, alignmentId);
}

// Takes the implementation directly instead of through impForRead, so no read check is asked for
// here. kFlowNone is the answer when the cast gives null, the same value a caller must expect for
// a pipe without flow.
int PnDbPipe::getFlowDirection() const {
  const Imp* imp = Imp::cast(implementation());
  return imp ? imp->getFlowDirection() : Imp::kFlowNone;
}

// As with the flow direction, the cast is the only test, and 0.0 may be a real bearing or a
// missing implementation.
double PnDbPipe::getBearing() const {
  const Imp* imp = Imp::cast(implementation());
  return imp ? imp->getBearing() : 0.0;
}

// The return value decides whether angle may be used; without read access it is false and this
// method sets no angle.
bool PnDbPipe::getStartDirection(double& angle) const {
  return readImp<Imp>(false, [&](const Imp& imp) { return imp.getStartDirection(angle); });
}
bool PnDbPipe::getEndDirection(double& angle) const {
  return readImp<Imp>(false, [&](const Imp& imp) { return imp.getEndDirection(angle); });
}
// The size getters from here on answer zero without read access, so a caller that divides by one
// of them must test it first.
double PnDbPipe::getWallThickness() const {
  return readImp<Imp>(0.0, [](const Imp& imp) { return imp.getWallThickness(); });
}
// The fallback is spelled as a 32-bit integer to match the return type; a shape of 0 can thus also
// mean that the pipe could not be read.
std::int32_t PnDbPipe::getCrossSectionShape() const {
  return readImp<Imp>(std::int32_t{0}, [](const Imp& imp) { return imp.getCrossSectionShape(); });
}
double PnDbPipe::getInnerHeight() const {
  return readImp<Imp>(0.0, [](const Imp& imp) { return imp.getInnerHeight(); });
}
double PnDbPipe::getOuterHeight() const {
  return readImp<Imp>(0.0, [](const Imp& imp) { return imp.getOuterHeight(); });
}
double PnDbPipe::getInnerDiameterOrWidth() const {
  return readImp<Imp>(0.0, [](const Imp& imp) { return imp.getInnerDiameterOrWidth(); });
}
double PnDbPipe::getHalfInnerHeight() const {
  return readImp<Imp>(0.0, [](const Imp& imp) { return imp.getHalfInnerHeight(); });
}
// The profile getters hand ownership to the caller and answer null without read access, so the
// result must be tested before use.
std::unique_ptr<EvProfile> PnDbPipe::getCrossSectionProfile() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? imp->getCrossSectionProfile() : nullptr;
}
std::unique_ptr<EvProfile> PnDbPipe::getOuterCrossSectionProfile() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? imp->getOuterCrossSectionProfile() : nullptr;
}
std::unique_ptr<EvProfile> PnDbPipe::getWallCrossSectionProfile() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? imp->getWallCrossSectionProfile() : nullptr;
}
// Unlike the cross-section profiles, the two outlines depend on the direction passed in, which is
// forwarded as given, without normalizing or a zero-length check.
std::unique_ptr<EvProfile> PnDbPipe::getInnerWallPlanOutline(const OxGeVector3d& direction) const {
  const Imp* imp = impForRead<Imp>();
  return imp ? imp->getInnerWallPlanOutline(direction) : nullptr;
}
std::unique_ptr<EvProfile> PnDbPipe::getOuterWallPlanOutline(const OxGeVector3d& direction) const {
  const Imp* imp = impForRead<Imp>();
  return imp ? imp->getOuterWallPlanOutline(direction) : nullptr;
}

// The implementation takes a pointer, and this one points to the method's own parameter, so it is
// valid only during the call. The lambda returns eOk whatever the setter does, so a failure status
// can come only from the write helper and says nothing about whether the slope suits the pipe.
Oxad::ErrorStatus PnDbPipe::setSlopeHoldStart(double slope) {
  return writeImpNotifying<Imp>([&](Imp& imp) {
    imp.setSlopeHoldStart(&slope);
    return Oxad::eOk;
  });
}

// Works as setSlopeHoldStart does, with the same short-lived pointer and fixed eOk, but calls the
// implementation's setter for holding the end.
Oxad::ErrorStatus PnDbPipe::setSlopeHoldEnd(double slope) {
  return writeImpNotifying<Imp>([&](Imp& imp) {
    imp.setSlopeHoldEnd(&slope);
    return Oxad::eOk;
  });
}
