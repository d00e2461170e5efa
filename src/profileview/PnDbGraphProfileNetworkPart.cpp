// PnDbGraphProfileNetworkPart.cpp — registration of PnDbGraphProfileNetworkPart and its forwarders.
#include "profileview/PnDbGraphProfileNetworkPart.h"

#include "frame/PnFrameCallbacks.h"
#include "parts/PnOpenedObject.h"
#include "pnv/PnvBaseModule.h"

// Registers the class, fills the frame's callback slots at start-up, and forwards queries to the
// implementation object that holds the part's data. Each forwarder first asks for the
// implementation with read or write access; when that is refused it returns a fixed fallback or
// the status the access check reported. Two queries with many outputs collect them in a local
// struct first, which decides what the caller sees after a failure.
PN_DEFINE_DB_CLASS(PnDbGraphProfileNetworkPart, PnDbGraphProfileNetworkPartBase, L"PN_GRAPH_PROFILE_NETWORK_PART", PnProxy::kEntity, 25, 2064, 1211)

namespace {

// The frame's attribute initializer registers the class's schema through this slot.
const bool g_managerSlotsFilled = [] {
  // Runs once while the statics of this module are initialized; the bool exists to give the lambda
  // a place to run. Nothing here may depend on statics of other source files, whose order of
  // initialization is not fixed.
  PnFrameCallbacks& callbacks = pnFrameCallbacks();
  callbacks.profileNetworkPartSchema = &PnDbGraphProfileNetworkPart::registerAttributeSchema;
  // The land module's hooks, in these functions' own signatures: open one part and ask
  // for its drawing, the elevation range behind parts, the network parts behind parts.
  callbacks.profilePartOpenAndNotify = pnLandCallback(&PnDbGraphProfileNetworkPart::openAndNotify);
  callbacks.profilePartElevationRange = pnLandCallback(&PnDbGraphProfileNetworkPart::getElevationRange);
  callbacks.profileNetworkPartIds = pnLandCallback(&PnDbGraphProfileNetworkPart::getNetworkPartIds);
  return true;
}();

}  // namespace

// The impForRead and impForWrite calls and the static_cast in registerMarkerView all count on the
// implementation being of this type.
PnImpObj* PnDbGraphProfileNetworkPart::newImplementation() const { return new PnImpGraphProfileNetworkPart; }

// Only the base module's common attributes, and the ids the class's record lists.
void PnDbGraphProfileNetworkPart::registerAttributeSchema() {
  PnvBaseModule::instance().registerCommonAttributes(kClassName);
  registerClassRecordIds();
}

// Appends without clearing the output first. The result counts the inputs, not what was appended:
// with three ids of which one does not open, two are added and 3 is returned, so output positions
// need not match input positions.
int PnDbGraphProfileNetworkPart::getNetworkPartIds(const std::vector<OxDbObjectId>& partIds,
                                                   std::vector<OxDbObjectId>& networkPartIds) {
  for (const OxDbObjectId& id : partIds) {
    const PnOpenedObject<PnDbGraphProfileNetworkPart> part(id, OxDb::kForRead,
                                                           PnOpenedObject<PnDbGraphProfileNetworkPart>::Typed{});
    if (part) networkPartIds.push_back(part->getNetworkPartId());
  }
  return static_cast<int>(partIds.size());
}

// Read forwarders: `fallback` without read access.
#define PN_PROFILE_PART_READ(fallback, call)  \
  const Imp* imp = impForRead<Imp>();         \
  if (imp == nullptr) return fallback;        \
  return imp->call

// False also without read access, so a false here does not prove a structure; isPipe and
// isStructure can both be false for the same part.
bool PnDbGraphProfileNetworkPart::isPipe() const { PN_PROFILE_PART_READ(false, isPipe()); }
bool PnDbGraphProfileNetworkPart::isStructure() const { PN_PROFILE_PART_READ(false, isStructure()); }

// The access check writes its reason into es, which is returned when there is no implementation to
// ask.
Oxad::ErrorStatus PnDbGraphProfileNetworkPart::getPipeEndPointsInView(const OxDbObjectId& viewId, OxGePoint3d& first,
                                                                      OxGePoint3d& second, bool& swapped) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  if (imp == nullptr) return es;
  Imp::PipeEnds ends;
  es = imp->getPipeEndPointsInView(viewId, ends);
  // Copied before the status test: swapped is overwritten even when the query fails, while first
  // and second then keep the caller's values.
  swapped = ends.swapped;
  if (es != Oxad::eOk) return es;
  first = ends.first;
  second = ends.second;
  return es;
}

// The caller's own variables go straight to the implementation, with no local copy in between. A
// refused access is reported as the fixed eNotOpenForRead and leaves the outputs alone.
Oxad::ErrorStatus PnDbGraphProfileNetworkPart::getPointOnPipeInView(const OxDbObjectId& viewId, double parameter,
                                                                    std::uint32_t code, OxGePoint3d& point,
                                                                    OxGeVector3d& direction,
                                                                    OxGeVector3d& offset) const {
  PN_PROFILE_PART_READ(Oxad::eNotOpenForRead, getPointOnPipeInView(viewId, parameter, code, point, direction, offset));
}

// False covers a refused access as well as a false from the implementation; the caller cannot tell
// the two apart.
bool PnDbGraphProfileNetworkPart::getClosestPointOnPipeInView(const OxDbObjectId& viewId, const OxGePoint3d& given,
                                                              OxGePoint3d& point) const {
  PN_PROFILE_PART_READ(false, getClosestPointOnPipeInView(viewId, given, point));
}

bool PnDbGraphProfileNetworkPart::isPointOnPipeInView(const OxDbObjectId& viewId, const OxGePoint3d& given,
                                                      double& parameter) const {
  PN_PROFILE_PART_READ(false, isPointOnPipeInView(viewId, given, parameter));
}

Oxad::ErrorStatus PnDbGraphProfileNetworkPart::getStructureStationOffset(const OxDbObjectId& viewId, double& station,
                                                                         double& offset) const {
  PN_PROFILE_PART_READ(Oxad::eNotOpenForRead, getStructureStationOffset(viewId, station, offset));
}

Oxad::ErrorStatus PnDbGraphProfileNetworkPart::getStructureInsertionPointInView(const OxDbObjectId& viewId,
                                                                                OxGePoint3d& point) const {
  PN_PROFILE_PART_READ(Oxad::eNotOpenForRead, getStructureInsertionPointInView(viewId, point));
}

Oxad::ErrorStatus PnDbGraphProfileNetworkPart::getStructureSumpPointInView(const OxDbObjectId& viewId,
                                                                           OxGePoint3d& point) const {
  PN_PROFILE_PART_READ(Oxad::eNotOpenForRead, getStructureSumpPointInView(viewId, point));
}

// The caller's inside, direction and placementPoint are input as well as output, so they must hold
// sensible values before the call.
Oxad::ErrorStatus PnDbGraphProfileNetworkPart::getStructureLabelPosition(const OxDbObjectId& viewId,
                                                                         const OxGePoint2d& given, bool& inside,
                                                                         OxGeVector3d& direction, double& distance,
                                                                         double& reach,
                                                                         OxGePoint3d& placementPoint) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  if (imp == nullptr) return es;
  Imp::LabelPosition position;
  // Seeding the struct means that a field the implementation does not set comes back to the caller
  // unchanged.
  position.direction = direction;
  position.placementPoint = placementPoint;
  position.inside = inside;
  es = imp->getStructureLabelPosition(viewId, given, position);
  // These two are copied whatever the status, so a failed call still replaces them; the other
  // three change only on success.
  distance = position.distance;
  reach = position.reach;
  if (es != Oxad::eOk) return es;
  inside = position.inside;
  direction = position.direction;
  placementPoint = position.placementPoint;
  return es;
}

// The outline is taken by value, so the caller gives it up in either case: if write access is
// refused, it is destroyed along with the parameter.
Oxad::ErrorStatus PnDbGraphProfileNetworkPart::setPlacement(const OxDbObjectId& viewId, const OxGePoint3d& point,
                                                            std::unique_ptr<EvPlanOutline> outline) {
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  if (imp == nullptr) return es;
  imp->setPlacement(viewId, point, std::move(outline));
  return Oxad::eOk;
}

std::uint32_t PnDbGraphProfileNetworkPart::registerMarkerView(const OxDbObjectId& viewId) const {
  // The check serves as a gate and its const pointer is not kept. The implementation is fetched
  // again as a mutable object, which lets a drawing add markers while the part is open for read
  // only. A refused access gives 0.
  if (impForRead<Imp>() == nullptr) return 0;
  // Markers belong to the last drawing, not to the part's data.
  return static_cast<Imp*>(implementation())->registerMarkerView(viewId);
}

// The way back from a marker to the view it was registered for; getStyleIdForMarker builds on it
// to find the view's style override.
bool PnDbGraphProfileNetworkPart::getViewForMarker(std::uint64_t marker, OxDbObjectId& viewId) const {
  PN_PROFILE_PART_READ(false, getViewForMarker(marker, viewId));
}

#undef PN_PROFILE_PART_READ
