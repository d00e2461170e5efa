// PnDbPipeAttributes.cpp — the pipe's attribute bin: what it answers and takes for each of its ids.
#include <cmath>
#include <cwchar>
#include <numbers>
#include <unordered_map>

#include "land/PnDbAlignment.h"
#include "land/PnDbSurface.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxGeTol.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnImpPipe.h"
#include "pipe/PnPipeAttributeIds.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeRequest.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvNameHandles.h"
#include "pnv/PnvNameTemplates.h"
#include "pnv/PnvNamingService.h"
#include "pnv/PnvSideText.h"
#include "win/WinNumberText.h"

namespace Attr = PnPipeAttributeId;
using Imp = PnImpPipe;

// One call of the bin: the request (mode 0 for the host's form) and the host's context
// pointer, which is handed on unchanged to the network part.
struct PnDbPipe::AttributeCall {
  // Held by reference, so the request must outlive the call. That is why the overloads without a
  // request first create a local one instead of passing a temporary into a stored call.
  const PnAttributeRequest& request;
  void* context;
};

namespace {

// What a row's handler answers besides 1 (answered or applied) and 0 (not): the request
// goes to the network part.
constexpr int kNetworkPart = -1;

// Answers in the form of the attribute's own kind: a number into a real (or as text into a
// text kind), an integer into the integer and object kinds, an id into the object kinds,
// a text into the text kinds, a point into the point kinds. An answer the kind does not
// take leaves the value as it is; the request still counts as answered.
std::wstring numberText(double value) { return winGeneralWText(value, 10); }

// Formats the number just when a text kind is asked for. An integer kind gets nothing, since
// rounding a real into it would lose the fraction unnoticed.
void putReal(PnAttribute& value, double number) {
  const std::uint32_t kind = value.kind();
  if (kind == PnAttribute::eReal) value.setRealValue(number);
  else if (PnAttribute::isTextKind(kind)) value.setText(numberText(number));
}

// Object kinds take an integer as well, which lets getNameHandle answer with a handle where an id
// would otherwise stand.
void putInt(PnAttribute& value, std::int32_t number) {
  const std::uint32_t kind = value.kind();
  if (PnAttribute::isIntegerKind(kind) || PnAttribute::isObjectIdKind(kind)) value.setIntValue(number);
  else if (PnAttribute::isTextKind(kind)) value.setText(std::to_wstring(number));
}

// Has no text form: asked for as text, a style or rule set reference leaves the value as it was.
void putId(PnAttribute& value, const OxDbObjectId& id) {
  if (PnAttribute::isObjectIdKind(value.kind())) value.setObjectIdValue(id);
}

void putText(PnAttribute& value, const std::wstring& text) {
  if (PnAttribute::isTextKind(value.kind())) value.setText(text);
}

// A 2D kind is given a zero z explicitly, so the elevation of a pipe end does not travel along in
// a plan point.
void putPoint(PnAttribute& value, const OxGePoint3d& point) {
  const std::uint32_t kind = value.kind();
  if (kind == PnAttribute::ePoint3d) value.setPointValue(point);
  else if (kind == PnAttribute::ePoint2d) value.setPointValue({point.x, point.y, 0.0});
}

// Read from the global tolerance at each use, not kept, so a changed setting takes effect with the
// next request.
double tolerance() { return OxGeContext::gTol.equalPoint(); }

// The plan bearing and directions as labels show them: clockwise from north.
double fromNorth(double angle) { return std::numbers::pi / 2 - angle; }

// Getters read the ends from the implementation object directly; the setters go through the pipe's
// own methods instead.
OxGePoint3d endPoint(const Imp& imp, bool start) { return start ? imp.getStartPoint() : imp.getEndPoint(); }

// Starts from 0.0, which is therefore the answer when the implementation does not write a length.
double planLength(const Imp& imp) {
  double length = 0.0;
  imp.getPlanLength(length);
  return length;
}

// The name of the part joined at a connection slot; empty without one or when it does
// not open.
std::wstring partNameAt(const Imp& imp, int slot) {
  // Callers pass slot 1 for the start and 2 for the end, as the rows of the structure names show.
  const OxDbObjectId id = imp.getConnectedPartAt(slot);
  if (id.isNull()) return {};
  const PnOpenedObject<PnDbNetworkPartBase> part(id, OxDb::kForRead);
  // The name is copied into a string while the part is still open, because the opened object ends
  // with this function.
  return part ? std::wstring(part->getName()) : std::wstring();
}

}  // namespace

// The rows of the pipe's ids: a getter and a setter each (null getter: the network part
// answers; null setter: refused). Built once; the bin finds a row by its id.
struct PnPipeAttributeRows {
  using Call = PnDbPipe::AttributeCall;
  using Getter = int (*)(const PnDbPipe& pipe, Imp& imp, PnAttribute& value, const Call& call);
  using Setter = int (*)(PnDbPipe& pipe, const PnAttribute& value, const Call& call);
  // Setters that hand the value to the network part, and refusals.
  static int networkPartSet(PnDbPipe&, const PnAttribute&, const Call&) { return kNetworkPart; }
  // The two null pointers mean opposite things: without a getter the network part is asked,
  // without a setter the write is refused. To let the network part take a write, a row must name
  // networkPartSet. The part size name has both null, so it can be read through the network part
  // but not written.
  struct Row {
    Getter get = nullptr;
    Setter set = nullptr;
  };

  // The handlers are plain static functions without state of their own; what varies between them,
  // such as end, axis or side, is a template argument, so the table can store simple function
  // pointers.
  static const std::unordered_map<std::uint32_t, Row>& rows();

  // --- Geometry. ----------------------------------------------------------------------
  template <bool Start>
  static int getPoint(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    // Start is fixed per row at compile time, so a reversed request cannot be served by a flag
    // here; it reaches the other end's row through the swapped id.
    putPoint(value, endPoint(imp, Start));
    return 1;
  }
  template <bool Start>
  static int setPoint(PnDbPipe& pipe, const PnAttribute& value, const Call&) {
    (Start ? pipe.setStartPoint(value.pointValue()) : pipe.setEndPoint(value.pointValue()));
    return 1;
  }
  template <bool Start, int Axis>
  static int getCoordinate(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    const OxGePoint3d point = endPoint(imp, Start);
    // Axis 0 is x, 1 is y and 2 is z, so the elevation rows share this code with the easting and
    // northing rows.
    putReal(value, Axis == 0 ? point.x : Axis == 1 ? point.y : point.z);
    return 1;
  }
  // Only the one coordinate changes: the point is read, changed and set as a whole.
  template <bool Start, int Axis>
  static int setCoordinate(PnDbPipe& pipe, const PnAttribute& value, const Call&) {
    OxGePoint3d point;
    // Without the current point the other two coordinates would be written as defaults, so a
    // failed read refuses the change before anything is set. With a start at (100, 50, 10),
    // setting x to 120 writes (120, 50, 10).
    if ((Start ? pipe.getStartPoint(point) : pipe.getEndPoint(point)) != Oxad::eOk) return 0;
    (Axis == 0 ? point.x : Axis == 1 ? point.y : point.z) = value.realValue();
    (Start ? pipe.setStartPoint(point) : pipe.setEndPoint(point));
    return 1;
  }
  // Crown (+1) and invert (-1): the end's elevation plus or minus half the inner height.
  template <bool Start, int Side>
  static int getWallElevation(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    // The end point's z lies midway between invert and crown. With z at 100 and half the inner
    // height 0.25, the crown (Side 1) answers 100.25 and the invert (Side -1) 99.75.
    putReal(value, endPoint(imp, Start).z + Side * imp.getHalfInnerHeight());
    return 1;
  }
  template <bool Start, int Side>
  static int setWallElevation(PnDbPipe& pipe, const PnAttribute& value, const Call&) {
    OxGePoint3d point;
    if ((Start ? pipe.getStartPoint(point) : pipe.getEndPoint(point)) != Oxad::eOk) return 0;
    // The inverse of getWallElevation: an invert of 99.75 with a half height of 0.25 gives z =
    // 100. The end moves and the pipe's size stays, so setting the crown shifts the invert by the
    // same amount.
    point.z = value.realValue() - Side * pipe.getHalfInnerHeight();
    (Start ? pipe.setStartPoint(point) : pipe.setEndPoint(point));
    return 1;
  }
  static int getEntityType(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    putInt(value, static_cast<std::int32_t>(imp.getEntityType()));
    return 1;
  }
  static int setEntityType(PnDbPipe& pipe, const PnAttribute& value, const Call&) {
    // The signed attribute value is cast without a range check, so whether a type is valid is left
    // to the pipe.
    pipe.setEntityType(static_cast<std::uint32_t>(value.intValue()));
    return 1;
  }
  static int get3dLength(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    // Two ids share this getter but differ in writing: the entity length refuses a write, while
    // the 3D length passes it to the network part.
    double length = 0.0;
    imp.get3dLength(length);
    putReal(value, length);
    return 1;
  }
  static int getPlanLength(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    putReal(value, planLength(imp));
    return 1;
  }
  static int getChordLength(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    const OxGePoint3d a = imp.getStartPoint();
    const OxGePoint3d b = imp.getEndPoint();
    // The straight plan distance between the ends, with z left out: from (0, 0) to (3, 4) it is 5,
    // for a curved pipe as well. The length along the pipe comes from getPlanLength.
    putReal(value, std::hypot(b.x - a.x, b.y - a.y));
    return 1;
  }
  // A pipe whose ends share a plan position has no slope: it answers 0.0.
  static int getSlope(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    double slope = 0.0;
    // A false result passes the request on to the network part. The slope across the span, below,
    // ignores the result and answers with 0.0 when nothing was written.
    if (!imp.getSlope(slope)) return kNetworkPart;
    putReal(value, slope);
    return 1;
  }
  static int getSlopeAcrossSpan(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    double slope = 0.0;
    imp.getSlope(slope);
    putReal(value, slope);
    return 1;
  }
  template <bool HoldStart>
  static int getHeldSlope(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    double slope = 0.0;
    // The slope is asked for just when the ends are farther apart in plan than the tolerance;
    // otherwise 0.0 is the answer. Holding the start reads the slope from end to start, holding
    // the end the one from start to end.
    if (std::fabs(planLength(imp)) > tolerance())
      HoldStart ? imp.getEndToStartSlope(slope) : imp.getStartToEndSlope(slope);
    putReal(value, slope);
    return 1;
  }
  template <bool HoldStart>
  static int setHeldSlope(PnDbPipe& pipe, const PnAttribute& value, const Call&) {
    const double slope = value.realValue();
    // The held end decides which of the pipe's two setters is used, and here the status counts: a
    // slope the pipe does not accept answers 0.
    return (HoldStart ? pipe.setSlopeHoldStart(slope) : pipe.setSlopeHoldEnd(slope)) == Oxad::eOk ? 1 : 0;
  }
  static int getDrop(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    // The drop has no sign: ends at 101.5 and 100 give 1.5 whichever of them is the start.
    putReal(value, std::fabs(imp.getStartPoint().z - imp.getEndPoint().z));
    return 1;
  }
  static int getPipeCount(const PnDbPipe&, Imp&, PnAttribute& value, const Call&) {
    // On a single pipe the span is the pipe itself, which is also why both span name rows answer
    // with this pipe's own name.
    putInt(value, 1);
    return 1;
  }
  static int getRadius(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    double radius = 0.0;
    // The radius is asked for on a curved pipe alone; other types answer 0.0, whereas the centre
    // goes to the network part when there is none.
    if (imp.getEntityType() == PnPipeBaseHelper::kCurvedPipe) imp.getArcRadius(radius);
    putReal(value, radius);
    return 1;
  }
  // 0 northing, 1 easting, 2 the plan point; a straight pipe has no centre.
  template <int What>
  static int getCenter(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    OxGePoint2d center;
    if (imp.getArcCenter(center) != Oxad::eOk) return kNetworkPart;
    if (What == 2) putPoint(value, {center.x, center.y, 0.0});
    else putReal(value, What == 0 ? center.y : center.x);
    return 1;
  }
  // A pipe whose ends share a plan position has no bearing: 0.0, as for its slope.
  static int getBearing(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    const OxGePoint3d a = imp.getStartPoint();
    const OxGePoint3d b = imp.getEndPoint();
    // Tested before the bearing is asked for, since two points that coincide in plan define no
    // direction.
    if (std::hypot(b.x - a.x, b.y - a.y) <= tolerance()) {
      putReal(value, 0.0);
      return 1;
    }
    const double angle = imp.getBearing();
    double bearing = fromNorth(angle);
    // Beyond a quarter turn from the x axis the difference is negative and a full turn is added.
    // Due west, an angle of pi, gives pi/2 - pi = -pi/2 and ends as 3*pi/2; due north, pi/2, gives
    // 0 without the addition.
    if (angle > std::numbers::pi / 2) bearing += 2 * std::numbers::pi;
    putReal(value, bearing);
    return 1;
  }
  template <bool Start>
  static int getDirection(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    double angle = 0.0;
    // The direction at one end can differ from the bearing on a curved pipe. When the
    // implementation has none, the network part is asked, not 0.0 answered as for the bearing.
    if (!(Start ? imp.getStartDirection(angle) : imp.getEndDirection(angle))) return kNetworkPart;
    double direction = fromNorth(angle);
    // Tests the result instead of the angle, to the same effect as in getBearing: negative values
    // move up by a full turn.
    if (direction < 0.0) direction += 2 * std::numbers::pi;
    putReal(value, direction);
    return 1;
  }
  // The stations and offsets along the pipe's reference alignment.
  template <bool Start, bool Station>
  static int getStationOffset(const PnDbPipe& pipe, Imp&, PnAttribute& value, const Call&) {
    // One query yields both numbers and the template argument picks which to answer, so station
    // and offset of an end come from the same projection. The null id passed along names no
    // particular alignment.
    double station = 0.0;
    double offset = 0.0;
    const bool found = Start ? pipe.getStartStationOffset(station, offset, OxDbObjectId::kNull)
                             : pipe.getEndStationOffset(station, offset, OxDbObjectId::kNull);
    if (!found) return kNetworkPart;
    putReal(value, Station ? station : offset);
    return 1;
  }
  // The side of the alignment the end lies on: none at an offset of 0, else the drawing's
  // text of the left (negative offset) or right side.
  template <bool Start>
  static int getOffsetSide(const PnDbPipe& pipe, Imp&, PnAttribute& value, const Call& call) {
    // The side is not stored but derived from the offset, which is read through the bin itself, so
    // the offset's own fallback to the network part applies here too.
    PnAttribute offset(Start ? Attr::kPipeStartOffset : Attr::kPipeEndOffset);
    // The end was chosen already (a reversed request has its twin here): the offset is
    // that same end's, not exchanged a second time.
    const PnAttributeRequest plain{};
    if (pipe.dispatchGet(offset, Call{plain, call.context}) == 0) return kNetworkPart;
    // With an offset of -2.5 the text is that of the left side, with 2.5 that of the right; within
    // the tolerance of 0 it is empty, so that rounding noise does not put a label on one side.
    const double number = offset.realValue();
    if (std::fabs(number) <= tolerance()) {
      putText(value, std::wstring());
      return 1;
    }
    putText(value, pnvSideText(number < 0.0 ? Attr::kLeftSide : Attr::kRightSide, pipe.database()));
    return 1;
  }
  static int getFlowDirection(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    putInt(value, imp.getFlowDirection());
    return 1;
  }
  static int getFlowDirectionMethod(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    putInt(value, static_cast<std::int32_t>(imp.getFlowDirectionMethod()));
    return 1;
  }
  static int setFlowDirectionMethod(PnDbPipe& pipe, const PnAttribute& value, const Call&) {
    pipe.setFlowDirectionMethod(static_cast<std::uint32_t>(value.intValue()));
    return 1;
  }
  // The ends in the direction of flow: reversed only for a flow from the end to the start.
  template <bool FlowStart>
  static int getFlowPoint(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    // The comparison swaps the ends when the flow runs from the end: for the flow start, true !=
    // true is false and picks the end point. For other flow directions, fromEnd is false and the
    // flow start is the pipe's start.
    const bool fromEnd = imp.getFlowDirection() == PnDbPipe::kFlowEndToStart;
    putPoint(value, endPoint(imp, FlowStart != fromEnd));
    return 1;
  }
  template <bool Maximum>
  static int getCoverExtreme(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    // The getters below read cached values, so the one asked for is refreshed first; without this
    // the answer could predate a change to the pipe or its surface.
    if (Maximum) imp.updateMaximumCover();
    else imp.updateMinimumCover();
    putReal(value, Maximum ? imp.getMaximumCoverCache() : imp.getMinimumCoverCache());
    return 1;
  }
  template <bool Start>
  static int getEndCover(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    putReal(value, Start ? imp.getStartCover() : imp.getEndCover());
    return 1;
  }
  template <bool In3d>
  static int getTrueLength(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    // Both forms start from 0.0, which stays the answer when the implementation writes no length.
    double length = 0.0;
    In3d ? imp.get3dTrueLength(length) : imp.get2dTrueLength(length);
    putReal(value, length);
    return 1;
  }
  template <bool In3d>
  static int getCenterToCenter(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    double length = 0.0;
    imp.getLengthCenterToCenter(length, In3d);
    putReal(value, length);
    return 1;
  }
  template <bool Outer>
  static int getSize(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    putReal(value, Outer ? imp.getOuterDiameterOrWidth() : imp.getInnerDiameterOrWidth());
    return 1;
  }
  // The mean cover over the pipe plus its outer height.
  static int getPartDepth(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    // Both extremes enter the mean, so both caches are refreshed before either is read. Covers of
    // 1.0 and 2.0 with an outer height of 0.5 give 1.5 + 0.5 = 2.0.
    imp.updateMinimumCover();
    imp.updateMaximumCover();
    putReal(value, 0.5 * (imp.getMinimumCoverCache() + imp.getMaximumCoverCache()) + imp.getOuterHeight());
    return 1;
  }
  static int getHoldOnResize(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    putInt(value, static_cast<std::int32_t>(imp.getHoldOnResize()));
    return 1;
  }
  static int setHoldOnResize(PnDbPipe& pipe, const PnAttribute& value, const Call&) {
    pipe.setHoldOnResize(static_cast<std::uint32_t>(value.intValue()));
    return 1;
  }

  // --- Names, references and styles. --------------------------------------------------
  static int getName(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    // The name row has no setter, so a write to the name id is refused; renaming goes through the
    // name handle and setNameHandle.
    putText(value, imp.getName());
    return 1;
  }
  static int getDescription(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    putText(value, std::wstring(imp.getDescription()));
    return 1;
  }
  static int getCatalogDescription(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    putText(value, std::wstring(imp.getCatalogDescription()));
    return 1;
  }
  static int setCatalogDescription(PnDbPipe& pipe, const PnAttribute& value, const Call&) {
    pipe.setCatalogDescription(value.text());
    return 1;
  }
  template <int Slot>
  static int getStructureName(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    putText(value, partNameAt(imp, Slot));
    return 1;
  }
  static int getNetworkName(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    putText(value, std::wstring(imp.getNetworkName()));
    return 1;
  }
  // The name of the object a reference names; 0 (and not the network part) when it does
  // not open, or for a surface reference that names no surface.
  template <bool Surface>
  static int getReferenceName(const PnDbPipe& pipe, Imp&, PnAttribute& value, const Call&) {
    PnAttribute reference(Surface ? Attr::kReferenceSurface : Attr::kReferenceAlignment);
    // If the reference cannot be read, a null id is forced so that the open below fails, and the
    // request ends with 0 instead of opening whatever the attribute held.
    if (pipe.getAttribute(reference, PnAttributeRequest{}) == 0) reference.setObjectIdValue(OxDbObjectId::kNull);
    // The class is passed to the open as well, because the pointer type is the common
    // PnDbLandReference and would not by itself tell an alignment from a surface.
    const OxRxClass* cls = Surface ? PnDbSurface::desc() : PnDbAlignment::desc();
    const PnOpenedObject<PnDbLandReference> referenced(reference.objectIdValue(), OxDb::kForRead, cls);
    if (!referenced) return 0;
    putText(value, std::wstring(referenced->getName()));
    return 1;
  }
  static int getStyle(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    putId(value, imp.getStyleId());
    return 1;
  }
  static int setStyle(PnDbPipe& pipe, const PnAttribute& value, const Call&) {
    return pipe.setStyleId(value.objectIdValue()) == Oxad::eOk ? 1 : 0;
  }
  // The default style of the drawing's pipe settings.
  static int getDefaultStyle(const PnDbPipe& pipe, Imp&, PnAttribute& value, const Call&) {
    OxDbObjectId style;
    // Reads the setting of the pipe's own database, not the working one. When the settings have no
    // entry, the network part is asked.
    if (!PnvDrawingSettings::getObjectId(pipe.database(), L"PnPipe", Attr::kPipeDefaultStyle, style)) return kNetworkPart;
    putId(value, style);
    return 1;
  }
  static int getRuleSet(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    // Answers with the rule set of this pipe, unlike the default style above, which comes from the
    // drawing settings.
    putId(value, imp.getRuleSetId());
    return 1;
  }
  // A pipe without a name has no handle: the stored values answer.
  static int getNameHandle(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    const std::wstring name = imp.getName();
    if (name.empty()) return kNetworkPart;
    // The same id serves two forms: a text kind gets the name itself, and other kinds the integer
    // handle that stands for it.
    if (PnAttribute::isTextKind(value.kind())) value.setText(name);
    else putInt(value, PnvNameHandles::handleOf(name));
    return 1;
  }
  // Renaming: the handle's name, when the pipe accepts it.
  static int setNameHandle(PnDbPipe& pipe, const PnAttribute& value, const Call&) {
    const std::wstring name = PnvNameHandles::textOf(value);
    // The check comes before the rename, so a name that is turned down leaves the pipe as it was.
    if (!pipe.isNameAcceptable(name)) return 0;
    return pipe.setName(name) == Oxad::eOk ? 1 : 0;
  }
  // The numbering service's text for the request's template text, under the pipes' class.
  static int getCounterText(const PnDbPipe& pipe, Imp&, PnAttribute& value, const Call& call) {
    // There is nothing to expand without a template text in the request, so the network part
    // answers then, as it does when the expansion fails.
    if (call.request.text == nullptr) return kNetworkPart;
    // A pipe that is not in a drawing has no database of its own; the working one then supplies
    // the numbering.
    OxDbDatabase* db = pipe.database() ? pipe.database() : oxdbHostApplicationServices()->workingDatabase();
    std::wstring text;
    if (!PnvNameTemplates::expand(db, *call.request.text, PnvNameTemplateService::numberingClass(L"PnPipe"), nullptr,
                                  text))
      return kNetworkPart;
    putText(value, text);
    return 1;
  }
  // The station the caller put in, through the reference alignment's station equations.
  static int getEquationStation(const PnDbPipe& pipe, Imp&, PnAttribute& value, const Call&) {
    PnAttribute reference(Attr::kReferenceAlignment);
    // The value is input and output at once. Without a reference alignment the station stays as
    // the caller put it in, and the request still counts as answered; the same holds below when
    // the alignment does not open or has no readable equations.
    if (pipe.getAttribute(reference, PnAttributeRequest{}) == 0) return 1;
    const PnOpenedObject<PnDbAlignment> alignment(reference.objectIdValue(), OxDb::kForRead);
    std::vector<PnDbAlignment::StationEquation> equations;
    if (alignment && alignment->getStationEquations(equations) == Oxad::eOk)
      value.setRealValue(PnDbAlignment::applyStationEquations(equations, value.realValue()));
    return 1;
  }
  static int getNameTemplate(const PnDbPipe& pipe, Imp&, PnAttribute& value, const Call&) {
    // Tested first because there is no other form for a template. A pipe without a template then
    // answers 0 and the network part is not asked.
    if (!PnAttribute::isTextKind(value.kind())) return kNetworkPart;
    std::wstring text;
    if (!pipe.getNameTemplate(text)) return 0;
    value.setText(text);
    return 1;
  }

  // --- Stored and hydraulic values. -------------------------------------------------------
  template <bool Before>
  static int getNeighbour(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    putInt(value, Before ? imp.getEntityBefore() : imp.getEntityAfter());
    return 1;
  }
  template <bool Before>
  static int setNeighbour(PnDbPipe& pipe, const PnAttribute& value, const Call&) {
    // The neighbours are plain integers here; nothing checks that an entity with that number
    // exists.
    Before ? pipe.setEntityBefore(value.intValue()) : pipe.setEntityAfter(value.intValue());
    return 1;
  }
  static int getReturnPeriod(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    putInt(value, imp.getReturnPeriod());
    return 1;
  }
  static int setReturnPeriod(PnDbPipe& pipe, const PnAttribute& value, const Call&) {
    // There is no method of the pipe for this value, so the setter goes to the implementation
    // itself. It can do so without a check of its own because dispatchSet has already asserted
    // write access.
    Imp* imp = Imp::cast(pipe.implementation());
    return imp != nullptr && imp->setReturnPeriod(value.intValue()) == Oxad::eOk ? 1 : 0;
  }
  // The grade lines: the record's getter and setter of each.
  template <double (Imp::*Get)(), Oxad::ErrorStatus (Imp::*Set)(double)>
  static int getHydraulic(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    // Getter and setter templates take the same pair of member functions though each uses one of
    // them, so both columns of a row name the same pair and a mismatch is easy to see.
    putReal(value, (imp.*Get)());
    return 1;
  }
  template <double (Imp::*Get)(), Oxad::ErrorStatus (Imp::*Set)(double)>
  static int setHydraulic(PnDbPipe& pipe, const PnAttribute& value, const Call&) {
    Imp* imp = Imp::cast(pipe.implementation());
    // The null test stands first, so the member call is not reached without an implementation; a
    // status other than eOk answers 0.
    return imp != nullptr && (imp->*Set)(value.realValue()) == Oxad::eOk ? 1 : 0;
  }
  static int getFlowRate(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    putReal(value, imp.getFlowRate());
    return 1;
  }
  static int setFlowRate(PnDbPipe& pipe, const PnAttribute& value, const Call&) {
    // Follows the same path as the return period and the grade lines: cast, null test, then the
    // status decides.
    Imp* imp = Imp::cast(pipe.implementation());
    return imp != nullptr && imp->setFlowRate(value.realValue()) == Oxad::eOk ? 1 : 0;
  }
  static int getJunctionLoss(const PnDbPipe&, Imp& imp, PnAttribute& value, const Call&) {
    putReal(value, imp.getJunctionLossCoefficient());
    return 1;
  }
  static int setJunctionLoss(PnDbPipe& pipe, const PnAttribute& value, const Call&) {
    Imp* imp = Imp::cast(pipe.implementation());
    return imp != nullptr && imp->setJunctionLossCoefficient(value.realValue()) == Oxad::eOk ? 1 : 0;
  }
};

const std::unordered_map<std::uint32_t, PnPipeAttributeRows::Row>& PnPipeAttributeRows::rows() {
  using R = PnPipeAttributeRows;
  // A short name for the setter that passes a write to the network part, to be told apart from
  // nullptr, which refuses it.
  constexpr Setter np = &R::networkPartSet;
  // Built at the first request and just read afterwards; the language makes that first
  // construction safe between threads. Ids must be unique, since a repeated one would leave a
  // single row without a message.
  static const std::unordered_map<std::uint32_t, Row> table = {
      {Attr::kPipeEntityType, {&R::getEntityType, &R::setEntityType}},
      {Attr::kPipeStartPoint, {&R::getPoint<true>, &R::setPoint<true>}},
      {Attr::kPipeEndPoint, {&R::getPoint<false>, &R::setPoint<false>}},
      {Attr::kPipeStartX, {&R::getCoordinate<true, 0>, &R::setCoordinate<true, 0>}},
      {Attr::kPipeStartY, {&R::getCoordinate<true, 1>, &R::setCoordinate<true, 1>}},
      {Attr::kPipeStartElevation, {&R::getCoordinate<true, 2>, &R::setCoordinate<true, 2>}},
      {Attr::kPipeEndX, {&R::getCoordinate<false, 0>, &R::setCoordinate<false, 0>}},
      {Attr::kPipeEndY, {&R::getCoordinate<false, 1>, &R::setCoordinate<false, 1>}},
      {Attr::kPipeEndElevation, {&R::getCoordinate<false, 2>, &R::setCoordinate<false, 2>}},
      {Attr::kStartCrownElevation, {&R::getWallElevation<true, 1>, &R::setWallElevation<true, 1>}},
      {Attr::kStartInvertElevation, {&R::getWallElevation<true, -1>, &R::setWallElevation<true, -1>}},
      {Attr::kEndCrownElevation, {&R::getWallElevation<false, 1>, &R::setWallElevation<false, 1>}},
      {Attr::kEndInvertElevation, {&R::getWallElevation<false, -1>, &R::setWallElevation<false, -1>}},
      {Attr::kPipeEntityLength, {&R::get3dLength, nullptr}},
      {Attr::kPipe3DLength, {&R::get3dLength, np}},
      {Attr::kPipePlanLength, {&R::getPlanLength, np}},
      {Attr::kPipeChordLength, {&R::getChordLength, np}},
      {Attr::kPipeSlope, {&R::getSlope, nullptr}},
      {Attr::kPipeSlopeAcrossSpan, {&R::getSlopeAcrossSpan, np}},
      {Attr::kPipeDropAcrossSpan, {&R::getDrop, np}},
      {Attr::kNumberOfPipesInSpan, {&R::getPipeCount, np}},
      {Attr::kPipeRadius, {&R::getRadius, np}},
      {Attr::kCenterPointNorthing, {&R::getCenter<0>, np}},
      {Attr::kCenterPointEasting, {&R::getCenter<1>, np}},
      {Attr::kPipeCenterPoint2d, {&R::getCenter<2>, np}},
      {Attr::kPipeBearing, {&R::getBearing, nullptr}},
      {Attr::kPipeStartDir, {&R::getDirection<true>, nullptr}},
      {Attr::kPipeEndDir, {&R::getDirection<false>, nullptr}},
      {Attr::kPipeStartStation, {&R::getStationOffset<true, true>, np}},
      {Attr::kPipeEndStation, {&R::getStationOffset<false, true>, np}},
      {Attr::kPipeStartOffset, {&R::getStationOffset<true, false>, np}},
      {Attr::kPipeEndOffset, {&R::getStationOffset<false, false>, np}},
      {Attr::kPipeStartOffsetSide, {&R::getOffsetSide<true>, nullptr}},
      {Attr::kPipeEndOffsetSide, {&R::getOffsetSide<false>, nullptr}},
      {Attr::kPipeFlowDirection, {&R::getFlowDirection, nullptr}},
      {Attr::kPipeFlowDirectionMethod, {&R::getFlowDirectionMethod, &R::setFlowDirectionMethod}},
      {Attr::kFlowStartPoint, {&R::getFlowPoint<true>, np}},
      {Attr::kFlowEndPoint, {&R::getFlowPoint<false>, np}},
      {Attr::kPipeMinimumCover, {&R::getCoverExtreme<false>, np}},
      {Attr::kPipeMaximumCover, {&R::getCoverExtreme<true>, np}},
      {Attr::kPipeStartCover, {&R::getEndCover<true>, np}},
      {Attr::kPipeEndCover, {&R::getEndCover<false>, np}},
      {Attr::kPipe2DTrueLength, {&R::getTrueLength<false>, nullptr}},
      {Attr::kPipe3DTrueLength, {&R::getTrueLength<true>, nullptr}},
      {Attr::kPipe2dLengthC2C, {&R::getCenterToCenter<false>, np}},
      {Attr::kPipe3dLengthC2C, {&R::getCenterToCenter<true>, np}},
      {Attr::kPipeOuterDiameterOrWidth, {&R::getSize<true>, np}},
      {Attr::kPipeInnerDiameterOrWidth, {&R::getSize<false>, np}},
      {Attr::kPartDepth, {&R::getPartDepth, np}},
      {Attr::kPipeSlopeHoldStart, {&R::getHeldSlope<true>, &R::setHeldSlope<true>}},
      {Attr::kPipeSlopeHoldEnd, {&R::getHeldSlope<false>, &R::setHeldSlope<false>}},
      {Attr::kPipeHoldOnResize, {&R::getHoldOnResize, &R::setHoldOnResize}},
      {Attr::kPipeName, {&R::getName, nullptr}},
      {Attr::kSpanStartPipeName, {&R::getName, nullptr}},
      {Attr::kSpanEndPipeName, {&R::getName, nullptr}},
      {Attr::kPipeDescription, {&R::getDescription, nullptr}},
      {Attr::kPipeCatalogDesc, {&R::getCatalogDescription, &R::setCatalogDescription}},
      {Attr::kPipeStartStructureName, {&R::getStructureName<1>, nullptr}},
      {Attr::kPipeEndStructureName, {&R::getStructureName<2>, nullptr}},
      {Attr::kPipeNetworkName, {&R::getNetworkName, nullptr}},
      {Attr::kNetworkPartSizeName, {nullptr, nullptr}},
      {Attr::kReferenceAlignmentName, {&R::getReferenceName<false>, np}},
      {Attr::kReferenceSurfaceName, {&R::getReferenceName<true>, np}},
      {Attr::kPipeStyle, {&R::getStyle, &R::setStyle}},
      {Attr::kPipeDefaultStyle, {&R::getDefaultStyle, nullptr}},
      {Attr::kPipeDefaultRules, {&R::getRuleSet, nullptr}},
      {Attr::kObjectNameHandle, {&R::getNameHandle, &R::setNameHandle}},
      {Attr::kNameCounterText, {&R::getCounterText, np}},
      {Attr::kStationEquationValue, {&R::getEquationStation, np}},
      {Attr::kPipeNameTemplate, {&R::getNameTemplate, np}},
      {Attr::kPipeEntityBefore, {&R::getNeighbour<true>, &R::setNeighbour<true>}},
      {Attr::kPipeEntityAfter, {&R::getNeighbour<false>, &R::setNeighbour<false>}},
      {Attr::kPipeReturnPeriod, {&R::getReturnPeriod, &R::setReturnPeriod}},
      {Attr::kPipeHGLUp, {&R::getHydraulic<&Imp::getHglUp, &Imp::setHglUp>, &R::setHydraulic<&Imp::getHglUp, &Imp::setHglUp>}},
      {Attr::kPipeHGLDown,
       {&R::getHydraulic<&Imp::getHglDown, &Imp::setHglDown>, &R::setHydraulic<&Imp::getHglDown, &Imp::setHglDown>}},
      {Attr::kPipeEGLUp, {&R::getHydraulic<&Imp::getEglUp, &Imp::setEglUp>, &R::setHydraulic<&Imp::getEglUp, &Imp::setEglUp>}},
      {Attr::kPipeEGLDown,
       {&R::getHydraulic<&Imp::getEglDown, &Imp::setEglDown>, &R::setHydraulic<&Imp::getEglDown, &Imp::setEglDown>}},
      {Attr::kPipeFlowRate, {&R::getFlowRate, &R::setFlowRate}},
      {Attr::kPipeJunctionLossCoefficient, {&R::getJunctionLoss, &R::setJunctionLoss}},
  };
  // The reference stays valid until the program ends, so dispatchGet and dispatchSet can use it
  // without a copy.
  return table;
}

int PnDbPipe::getAttribute(PnAttribute& attribute, void* context) const {
  // The host's form has no request, so an empty one stands in and handlers can read call.request
  // without a null check. The context goes along for the network part.
  const PnAttributeRequest plain{};
  return dispatchGet(attribute, AttributeCall{plain, context});
}

int PnDbPipe::getAttribute(PnAttribute& attribute, const PnAttributeRequest& request) const {
  // In this mode the anchor alone decides the answer, and neither the rows nor the reversal below
  // play a part. A request without its anchor answers 0.
  if (request.mode == PnAttributeRequest::kAnchorMode) {
    if (request.anchor == nullptr) return 0;
    return getAttributeForAnchor(attribute, *request.anchor);
  }
  if (!request.isReversed()) return dispatchGet(attribute, AttributeCall{request, nullptr});
  // The twin's row answers into the value that was asked for.
  std::uint32_t twin = attribute.id();
  // The twin starts as the id itself, so an id without a counterpart compares equal below and
  // takes the normal path.
  swapStartEndAttributeId(attribute.id(), twin);
  if (twin == attribute.id()) return dispatchGet(attribute, AttributeCall{request, nullptr});
  const std::uint32_t asked = attribute.id();
  // The rows are found by the attribute's id, so the twin's id is put in for the call and the
  // asked one restored after it. Asking a reversed pipe for the start offset thus runs the end's
  // row, and the caller finds the end's offset under the start id.
  attribute.setId(twin);
  const int answered = dispatchGet(attribute, AttributeCall{request, nullptr});
  attribute.setId(asked);
  return answered;
}

// The common way of both getAttribute forms: the row first, then the network part for ids without
// a getter and for handlers that answer kNetworkPart.
int PnDbPipe::dispatchGet(PnAttribute& attribute, const AttributeCall& call) const {
  const auto& rows = PnPipeAttributeRows::rows();
  const auto row = rows.find(attribute.id());
  if (row != rows.end() && row->second.get != nullptr) {
    // Must come before unchecked(), which hands out the implementation for direct use by the
    // handler. Ids without a getter skip this and go straight to the network part.
    if (assertReadEnabled() != Oxad::eOk) return 0;
    Imp* imp = unchecked();
    if (imp == nullptr) return 0;
    const int answered = row->second.get(*this, *imp, attribute, call);
    // A handler's 0 is final and is not retried in the network part; a getter that wants the
    // fallback has to return kNetworkPart.
    if (answered != kNetworkPart) return answered;
  }
  return PnDbNetworkPart::getAttribute(attribute, call.context);
}

int PnDbPipe::setAttribute(const PnAttribute& attribute, void* context) {
  const PnAttributeRequest plain{};
  return dispatchSet(attribute, AttributeCall{plain, context});
}

int PnDbPipe::setAttribute(const PnAttribute& attribute, const PnAttributeRequest& request) {
  // A request carries no host context, so a value that ends up in the network part arrives there
  // with a null one.
  return dispatchSet(attribute, AttributeCall{request, nullptr});
}

int PnDbPipe::dispatchSet(const PnAttribute& attribute, const AttributeCall& call) {
  // Asserted once for the whole bin, before the row is looked up, so the setters rely on it and
  // even an id that is refused below needs write access first.
  if (assertWriteEnabled() != Oxad::eOk) return 0;
  const auto& rows = PnPipeAttributeRows::rows();
  const auto row = rows.find(attribute.id());
  if (row != rows.end()) {
    // A missing setter ends here with 0, so a read-only attribute cannot slip through to the
    // network part's setter. An id without a row does go there.
    if (row->second.set == nullptr) return 0;
    const int applied = row->second.set(*this, attribute, call);
    if (applied != kNetworkPart) return applied;
  }
  return PnDbNetworkPart::setAttribute(attribute, call.context);
}
