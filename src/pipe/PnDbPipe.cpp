// PnDbPipe.cpp — registration of PnDbPipe, its forwarders, statics, notifications and host protocol.
#include "pipe/PnDbPipe.h"

#include <cmath>
#include <optional>

#include "ev/EvAttributeWrite.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnResourceModule.h"
#include "frame/PnServiceLookup.h"
#include "land/PnDbAlignment.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbArc.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGeTol.h"
#include "parts/PnComClassId.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "parts/PnTypedOpen.h"
#include "pipe/PnBaseProtocolsPnDbPipe.h"
#include "pipe/PnImpPipe.h"
#include "pipe/PnPipeVisitor.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnBaseServices.h"
#include "pnv/PnvClassRecords.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvPipeSettings.h"
#include "pnv/PnvTransformCheck.h"

// Forwards the calls on a pipe entity to the PnImpPipe that holds its data. Readers using readImp
// or impForRead give a fallback value or the failing status when the pipe cannot be read. Setters
// that answer a status use writeImp, or writeImpNotifying where points or curves are set;
// setHydraulicRecord makes its own checks. Another group takes the implementation from unchecked()
// and tests only for null. The static methods find a drawing's pipes and pipe settings, taking the
// working drawing when none is given. Reports about referenced objects gather in two id sets that
// share one event.
PN_DEFINE_DB_CLASS(PnDbPipe, PnDbNetworkPart, L"PN_PIPE", PnProxy::kEntity, 25, 2053, 1205)

namespace {

using Imp = PnImpPipe;

// The frame's managers register the class's schema and make its protocol-extension
// object through these slots.
const bool g_managerSlotsFilled = [] {
  PnFrameCallbacks& slots = pnFrameCallbacks();
  // Stores only the function's address; the extension object is made when the slot is called. The
  // lambda runs because its result initialises a namespace-scope constant, so pnFrameCallbacks has
  // to work during static initialisation.
  slots.newPipeBaseProtocols = &pnNewObject<PnBaseProtocolsPnDbPipe>;
  return true;
}();

// The part data field a new hydraulic record's Manning coefficient goes to.
constexpr int kManningContextId = 406;

// Without base services the event is dropped silently.
void postEvent(const OxDbObjectId& id, int code) {
  if (PnBaseServices* services = getBaseServices()) services->postObjectEvent(id, code);
}

}  // namespace

PnImpObj* PnDbPipe::newImplementation() const { return new PnImpPipe; }

// Asks for no read or write access itself. Callers test the result for null, and those that need
// access, such as setHydraulicRecord, check it first.
PnImpPipe* PnDbPipe::unchecked() const { return Imp::cast(implementation()); }

// --- Opening and collecting. ----------------------------------------------------------------

Oxad::ErrorStatus PnDbPipe::openPipe(PnDbPipe*& pipe, const OxDbObjectId& id, OxDb::OpenMode mode,
                                     bool openErased) {
  return PnTypedOpen<PnDbPipe>::open(pipe, id, mode, openErased);
}

Oxad::ErrorStatus PnDbPipe::openPipeInTransaction(PnDbPipe*& pipe, const OxDbObjectId& id, OxDb::OpenMode mode,
                                                  bool openErased) {
  return PnTypedOpen<PnDbPipe>::openInTransaction(pipe, id, mode, openErased);
}

// The array is input as well as output: valid ids already in it stay, and the drawing's pipes are
// added. True means only that the array is not empty, so one valid id passed in gives true even
// for a drawing without pipes.
bool PnDbPipe::collectPipeIds(std::vector<OxDbObjectId>& ids, OxDbDatabase* db) {
  if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
  // The ids the array held are checked first; those the index adds name objects that
  // exist and are not erased already, so the result is that of checking them all after.
  std::erase_if(ids, [](const OxDbObjectId& id) { return !id.isValid(); });
  // There may be no working drawing either; the ids already held are then the whole result.
  if (db != nullptr) db->appendObjectIdsOfClass(desc(), ids);
  return !ids.empty();
}

OxDbObjectId PnDbPipe::getPipeSettingsId(OxDbObjectId& id, OxDbDatabase* db) {
  if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
  id = PnvDrawingSettings::nodeId(db, PnvPipeSettings::kNodeName, false);
  return id;
}

OxDbObjectId PnDbPipe::getPipeSettingsId() const {
  OxDbObjectId id;
  // Without a drawing the lookup would take the working one, which is not the pipe's.
  return database() != nullptr ? getPipeSettingsId(id, database()) : OxDbObjectId::kNull;
}

bool PnDbPipe::visitPipes(PnPipeVisitor& visitor, OxDbDatabase* db) {
  if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
  // The visitor is started even when the drawing turns out to hold no pipes.
  visitor.begin(db);
  std::vector<OxDbObjectId> ids;
  // The list starts empty, so here true does mean that pipes were found. It is settled before the
  // loop and stays true even if none of them can be opened.
  const bool found = collectPipeIds(ids, db);
  for (const OxDbObjectId& id : ids) {
    PnDbPipe* pipe = nullptr;
    // A pipe that cannot be opened is passed over; the walk goes on with the next.
    if (openPipe(pipe, id, OxDb::kForRead) != Oxad::eOk) continue;
    // Called while the pipe is still open for read. The visitor gets the name and the id, not the
    // pointer, which is closed right after.
    visitor.visit(pipe->getName(), id);
    pipe->close();
  }
  return found;
}

// --- Centreline. ------------------------------------------------------------------------------

Oxad::ErrorStatus PnDbPipe::getStartPoint(OxGePoint3d& point) const {
  // impForRead reports through this status why the pipe could not be read; the point then keeps
  // the caller's value.
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  if (imp != nullptr) point = imp->getStartPoint();
  return es;
}

Oxad::ErrorStatus PnDbPipe::getEndPoint(OxGePoint3d& point) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  if (imp != nullptr) point = imp->getEndPoint();
  return es;
}

// False has two causes that look alike to the caller: the pipe could not be read, or the
// implementation itself answered false.
bool PnDbPipe::getBulge(double& bulge) const {
  return readImp<Imp>(false, [&](const Imp& imp) { return imp.getBulge(bulge); });
}

// No status comes back, and an unreadable pipe leaves the arc as it was passed in.
void PnDbPipe::getCircArc2d(OxGeCircArc2d& arc) const {
  if (const Imp* imp = impForRead<Imp>()) imp->getCircArc2d(arc);
}

Oxad::ErrorStatus PnDbPipe::getDbArc(OxDbArc& arc) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  // The read status is answered only when there is no implementation; otherwise getArc's own
  // status counts.
  return imp ? imp->getArc(arc) : es;
}

std::uint32_t PnDbPipe::getEntityType() const {
  return readImp<Imp>(std::uint32_t{0}, [](const Imp& imp) { return imp.getEntityType(); });
}

Oxad::ErrorStatus PnDbPipe::setEntityType(std::uint32_t type) {
  // The implementation's setter answers nothing, hence the fixed eOk; a failure the caller sees
  // comes from getting write access.
  return writeImp<Imp>([&](Imp& imp) {
    imp.setEntityType(type);
    return Oxad::eOk;
  });
}

// An unreadable pipe counts as 0 segments, so a loop up to this number does nothing.
int PnDbPipe::numSegments() const {
  return readImp<Imp>(0, [](const Imp& imp) { return imp.numSegments(); });
}

bool PnDbPipe::getSegment(int index, PnPipeProfileSegment& segment) const {
  return readImp<Imp>(false, [&](const Imp& imp) { return imp.getSegment(index, segment); });
}

// Setting a whole point uses the notifying write, whereas setStartElevation and setEndElevation
// use the plain one.
Oxad::ErrorStatus PnDbPipe::setStartPoint(const OxGePoint3d& point) {
  return writeImpNotifying<Imp>([&](Imp& imp) {
    imp.setStartPoint(point);
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbPipe::setEndPoint(const OxGePoint3d& point) {
  return writeImpNotifying<Imp>([&](Imp& imp) {
    imp.setEndPoint(point);
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbPipe::setStartElevation(double elevation) {
  return writeImp<Imp>([&](Imp& imp) {
    imp.setStartElevation(elevation);
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbPipe::setEndElevation(double elevation) {
  return writeImp<Imp>([&](Imp& imp) {
    imp.setEndElevation(elevation);
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbPipe::setLinePt1Pt2(const OxGePoint3d& start, const OxGePoint3d& end) {
  // The implementation can refuse the geometry, so its own status is passed on; the curve setters
  // below do the same.
  return writeImpNotifying<Imp>([&](Imp& imp) { return imp.setLinePt1Pt2(start, end); });
}

Oxad::ErrorStatus PnDbPipe::setCurvePt1Pt2Dir(const OxGePoint3d& start, const OxGePoint3d& end,
                                              const OxGeVector2d& endDirection) {
  return writeImpNotifying<Imp>([&](Imp& imp) { return imp.setCurvePt1Pt2Dir(start, end, endDirection); });
}

// Two points and a radius do not settle the sweep: points 10 apart with radius 10 fit an arc of 60
// degrees and one of 300, so the flag has to go along.
Oxad::ErrorStatus PnDbPipe::setCurvePt1Pt2RadiusGt180(const OxGePoint3d& start, const OxGePoint3d& end, double r,
                                                      bool greaterThan180) {
  return writeImpNotifying<Imp>([&](Imp& imp) { return imp.setCurvePt1Pt2RadiusGt180(start, end, r, greaterThan180); });
}

Oxad::ErrorStatus PnDbPipe::setCurvePt1DirPt2(const OxGePoint3d& start, const OxGeVector2d& startDirection,
                                              const OxGePoint3d& end) {
  return writeImpNotifying<Imp>([&](Imp& imp) { return imp.setCurvePt1DirPt2(start, startDirection, end); });
}

Oxad::ErrorStatus PnDbPipe::setCurvePt1Pt2Bulge(const OxGePoint3d& start, const OxGePoint3d& end, double bulge) {
  return writeImpNotifying<Imp>([&](Imp& imp) { return imp.setCurvePt1Pt2Bulge(start, end, bulge); });
}

Oxad::ErrorStatus PnDbPipe::setCurveThreePts(const OxGePoint3d& start, const OxGePoint3d& middle,
                                             const OxGePoint3d& end) {
  return writeImpNotifying<Imp>([&](Imp& imp) { return imp.setCurveThreePts(start, middle, end); });
}

// Start, centre and end fit two arcs, one each way round; the direction flag tells them apart.
Oxad::ErrorStatus PnDbPipe::setCurvePt1CenterPt2(const OxGePoint3d& start, const OxGePoint2d& center,
                                                 const OxGePoint3d& end, bool clockwise) {
  return writeImpNotifying<Imp>([&](Imp& imp) { return imp.setCurvePt1CenterPt2(start, center, end, clockwise); });
}

Oxad::ErrorStatus PnDbPipe::getPointAtParam(double t, OxGePoint3d& point, int sectionKind,
                                            const OxGeVector3d& cutDirection, OxGeVector3d* offset) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  return imp ? imp->getPointAtParam(t, point, sectionKind, cutDirection, offset) : es;
}

// --- Stored values. ------------------------------------------------------------------------------

Oxad::ErrorStatus PnDbPipe::setDescription(const EvRmCString& text) {
  return writeImp<Imp>([&](Imp& imp) {
    imp.setDescription(text);
    return Oxad::eOk;
  });
}

EvRmCString PnDbPipe::getCatalogDescription() const {
  // An unreadable pipe gives an empty text, with no other sign of the failure.
  return readImp<Imp>(EvRmCString(), [](const Imp& imp) { return imp.getCatalogDescription(); });
}

Oxad::ErrorStatus PnDbPipe::setCatalogDescription(const EvRmCString& text) {
  return writeImp<Imp>([&](Imp& imp) {
    imp.setCatalogDescription(text);
    return Oxad::eOk;
  });
}

std::uint32_t PnDbPipe::getFlowDirectionMethod() const {
  const Imp* imp = unchecked();
  // A pipe without a PnImpPipe behaves as if its flow followed the elevations.
  return imp ? imp->getFlowDirectionMethod() : Imp::kFlowByElevations;
}

void PnDbPipe::setFlowDirectionMethod(std::uint32_t method) {
  // Without an implementation the value is dropped and the caller is not told. The setters for
  // hold on resize, entity before and entity after work the same way.
  if (Imp* imp = unchecked()) imp->setFlowDirectionMethod(method);
}

std::uint32_t PnDbPipe::getHoldOnResize() const {
  const Imp* imp = unchecked();
  return imp ? imp->getHoldOnResize() : 0;
}

void PnDbPipe::setHoldOnResize(std::uint32_t hold) {
  if (Imp* imp = unchecked()) imp->setHoldOnResize(hold);
}

std::int32_t PnDbPipe::getEntityBefore() const {
  const Imp* imp = unchecked();
  // The fallback is 1 here and in getEntityAfter, not 0 as in getHoldOnResize.
  return imp ? imp->getEntityBefore() : 1;
}

void PnDbPipe::setEntityBefore(std::int32_t value) {
  if (Imp* imp = unchecked()) imp->setEntityBefore(value);
}

std::int32_t PnDbPipe::getEntityAfter() const {
  const Imp* imp = unchecked();
  return imp ? imp->getEntityAfter() : 1;
}

void PnDbPipe::setEntityAfter(std::int32_t value) {
  if (Imp* imp = unchecked()) imp->setEntityAfter(value);
}

// --- Hydraulics. -----------------------------------------------------------------------------------

Oxad::ErrorStatus PnDbPipe::getHydraulicRecord(PnFiPipeHydraulics& record) const {
  // unchecked() does not ask for read access, so it is checked here. The two failures stay
  // distinct: this status for access, eWrongObjectType for a missing PnImpPipe.
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  const Imp* imp = unchecked();
  return imp ? imp->getHydraulicRecord(record) : Oxad::eWrongObjectType;
}

Oxad::ErrorStatus PnDbPipe::setHydraulicRecord(const PnFiPipeHydraulics& record) {
  // Asks for write access to all attributes at once, before anything is changed.
  if (const Oxad::ErrorStatus es = evAssertAttributeWriteEnabled(*this, kEvAllAttributes); es != Oxad::eOk) return es;
  Imp* imp = unchecked();
  if (imp == nullptr) return Oxad::eWrongObjectType;
  // This status is the method's answer; the steps below do not alter it.
  const Oxad::ErrorStatus es = imp->setHydraulicRecord(record);
  imp->updatePartDef();
  // The Manning coefficient lives in two places, the hydraulic record and the part data field, so
  // storing a record has to write the field as well.
  PnAttribute manning(PnNetworkUtils::makePartDataAttributeId(kManningContextId, 0, PnDataType::eDouble));
  manning.setRealValue(record.getDouble(PnFiPipeHydraulics::kManningCoefficient));
  setAttribute(manning, nullptr);
  // The record holds this flow already: neither the record nor the network flag change.
  imp->setFlowRate(record.getDouble(PnFiPipeHydraulics::kFlowRate));
  return es;
}

void PnDbPipe::addToNetwork(Oxad::ErrorStatus& status) const {
  const Imp* imp = unchecked();
  // The result goes out through the argument; a missing implementation shows as eNullObjectId.
  status = imp ? imp->addToNetwork() : Oxad::eNullObjectId;
}

Oxad::ErrorStatus PnDbPipe::setNetworkUpdateFlag(bool flag) {
  return writeImp<Imp>([&](Imp& imp) { return imp.setNetworkUpdateFlag(flag); });
}

// --- Framework queries. --------------------------------------------------------------------------

std::int64_t PnDbPipe::getRequestValue(const EvRequestRecord& request) const {
  const Imp* imp = unchecked();
  // 0 is also what a pipe without an implementation answers.
  return imp ? imp->getRequestValue(request) : 0;
}

bool PnDbPipe::answerTrue() const {
  return readImp<Imp>(false, [](const Imp& imp) { return imp.answerTrue(); });
}

// --- Notifications. -------------------------------------------------------------------------------

void PnDbPipe::noteReference(std::unordered_set<OxDbObjectId>& into, const OxDbObject* object) {
  // Without an object there is no id to keep, and no event is posted either.
  if (object == nullptr) return;
  // Only the first report after the pipe was loaded or made is passed on.
  if (m_modifiedReferences.empty() && m_erasedReferences.empty()) postEvent(objectId(), kReferencedObjectEvent);
  // Has to follow the test above: inserting first would leave a set filled and the event would
  // never go out. Both sets are tested together, so if object A is modified and B is erased later,
  // A's report posts the event and B's only adds its id.
  into.insert(object->objectId());
}

void PnDbPipe::onReferencedObjectModified(const OxDbObject* object) { noteReference(m_modifiedReferences, object); }

void PnDbPipe::onReferencedObjectErased(const OxDbObject* object, bool erasing) {
  // A call with erasing false records nothing and leaves an earlier entry in place.
  if (erasing) noteReference(m_erasedReferences, object);
}

// --- Host entity protocol. --------------------------------------------------------------------------

Oxad::ErrorStatus PnDbPipe::transformBy(const OxGeMatrix3d& xform) {
  // A skipped transform counts as success, with neither an event nor a write.
  if (PnvTransformCheck::skipsTransform(this, xform)) return Oxad::eOk;
  // A pipe not yet in a drawing has a null id, so there is nothing to name in the event. The event
  // is posted ahead of the write.
  if (!objectId().isNull()) postEvent(objectId(), kTransformEvent);
  return writeImpNotifying<Imp>([&](Imp& imp) { return imp.transformBy(xform); });
}

Oxad::ErrorStatus PnDbPipe::subGetClassID(WinGuid& classId) const {
  // Made once per process; a failed conversion leaves it to be tried again.
  static std::optional<WinGuid> cached;
  // The cache is a static local, so all pipes share one class id once it has been made.
  return pnResolveComClassId(kClassIdResource, cached, classId);
}

bool PnDbPipe::getSlope(double& slope) const {
  // The part model's signed slope: the rise from start to end over the plan length.
  return readImp<Imp>(false, [&](const Imp& imp) { return imp.getEndToStartSlope(slope); });
}

// The names cross over here: this calls the implementation's getSlope, while the entity's getSlope
// calls getEndToStartSlope. Keep the pairing, or callers get a slope measured the other way.
bool PnDbPipe::getSlopeAlongFlow(double& slope) const {
  return readImp<Imp>(false, [&](const Imp& imp) { return imp.getSlope(slope); });
}

// 0.0 can also mean that the pipe was not readable, so test for it before dividing by the result.
double PnDbPipe::getOuterDiameterOrWidth() const {
  return readImp<Imp>(0.0, [](const Imp& imp) { return imp.getOuterDiameterOrWidth(); });
}

Oxad::ErrorStatus PnDbPipe::getPipeExtents(OxGeExtents3d& extents) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  // The extents are touched only when the pipe can be read.
  if (const Imp* imp = impForRead<Imp>(&es)) imp->getPipeExtents(extents);
  return es;
}

// Crosses the pipe's plan arc with another entity. A straight pipe is left to the part base; a
// curved one handles alignments only.
Oxad::ErrorStatus PnDbPipe::intersectWithInPlan(const OxDbEntity* entity, int mode,
                                                std::vector<OxGePoint3d>& points) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  if (imp == nullptr) return es;
  OxGeCircArc2d arc;
  imp->getCircArc2d(arc);
  // A straight centreline (no valid plan arc) is the part base's case.
  if (!arc.isValid()) return PnDbNetworkPartBase::intersectWithInPlan(entity, mode, points);
  const PnDbAlignment* alignment = PnDbAlignment::cast(entity);
  // Tells the caller that this pairing is not handled, which differs from eOk with no points, the
  // answer when arc and alignment do not meet.
  if (alignment == nullptr) return Oxad::eNotImplemented;
  std::vector<OxGePoint2d> crossings;
  alignment->intersectWithArc(arc, crossings);
  std::vector<OxGePoint3d> planPoints;
  // The crossings are plan points, so they get elevation 0 before appendLifted turns them into the
  // caller's points.
  for (const OxGePoint2d& crossing : crossings) planPoints.emplace_back(crossing.x, crossing.y, 0.0);
  imp->appendLifted(planPoints, points);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbPipe::dxfOutFields(OxDbDxfFiler* filer) const {
  // A refused filer stops the output before the base class writes its fields, so no part of the
  // pipe is written.
  if (refusesExchangeFile(filer)) return Oxad::eNotImplemented;
  // The base class's fields go first, and its status is handed to dxfOutLevel. dxfInFields reads
  // in the same order, so the two must be changed together.
  return dxfOutLevel(PnDbNetworkPart::dxfOutFields(filer), filer, kClassName);
}

Oxad::ErrorStatus PnDbPipe::dxfInFields(OxDbDxfFiler* filer) {
  // Reading differs from writing for a refused filer: the base class still reads its fields, and
  // only the pipe's own level is left out.
  if (refusesExchangeFile(filer)) return PnDbNetworkPart::dxfInFields(filer);
  return dxfInLevel(PnDbNetworkPart::dxfInFields(filer), filer, kClassName);
}
