// PnDbStructure.cpp — registration of PnDbStructure, its forwarders and what its managers need.
#include "structure/PnDbStructure.h"

#include <algorithm>
#include <set>

#include "catalog/PnDataField.h"
#include "catalog/PnDataFieldHeader.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnPartConfigCache.h"
#include "ev/EvCurveSet.h"
#include "ev/EvOpenScope.h"
#include "frame/PnFrameCallbacks.h"
#include "land/PnLandOutlineCapture.h"
#include "ox/OxGeExtents3d.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnNetworkPartEditSet.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartDataIds.h"
#include "parts/PnPartDataStatus.h"
#include "parts/PnTypedObjectHolder.h"
#include "parts/PnTypedOpen.h"
#include "parts/PnPartModelSlots.h"
#include "network/PnDbNetwork.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeSlots.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnFeatureAnchor.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "pnv/PnvEntityServices.h"
#include "structure/PnBaseProtocolsPnDbStructure.h"
#include "structure/PnDbGravityPressureConstraintBase.h"
#include "structure/PnImpStructure.h"
#include "structure/PnStructureAttributeRules.h"
#include "structure/PnUserParamVec.h"

// Gives a structure's callers one entry point, while the data and the work sit in its
// PnImpStructure. Most methods ask for read or write access, hand the call to the implementation,
// and answer a neutral value or the refusal's status when access is denied; a few reach the
// implementation without a check. Static initialization also puts the class into the callback
// tables through which the frame, land, pipe and part model code call it. Work that spans several
// objects is ordered here: a placement changes first, then the pipe ends follow, then the pipes
// and the network are updated.
PN_DEFINE_DB_CLASS(PnDbStructure, PnDbNetworkPart, L"PN_STRUCTURE", PnProxy::kEntity, 25, 2054, 1207)

namespace {

using Imp = PnImpStructure;

// A pipe asks whether a part it is joined to is a null structure.
bool isNullStructureId(const OxDbObjectId& id) {
  // An id that does not open as a structure answers false, exactly as an ordinary structure does,
  // so a caller learns only about null structures and not about failed opens.
  const PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
  return structure && structure->isNullStructure();
}

// The frame's managers register the class's schema and make its protocol-extension
// object through these slots; the land module's structure callbacks go through the
// frame's hook rows; pipes ask about null structures through theirs.
const bool g_slotsFilled = [] {
  // The lambda runs once, during static initialization; its result only gives the constant a value
  // to hold. No order is promised against the initializers of other source files, so code that
  // runs in those cannot count on these slots being filled.
  PnFrameCallbacks& slots = pnFrameCallbacks();
  slots.structureSchema = &PnDbStructure::registerAttributeSchema;
  slots.newStructureBaseProtocols = &pnNewObject<PnBaseProtocolsPnDbStructure>;
  slots.structureApplicationEvent = pnLandCallback(&PnDbStructure::onApplicationEvent);
  slots.structureCopyIdList = pnLandCallback(&PnDbStructure::getDependentAttributeIds);
  pnPipeSlots().isNullStructure = &isNullStructureId;
  // Seen from above, a structure draws its plan footprint.
  PnLandOutlineCapture::addClassDrawing([](const OxDbEntity& entity, EvPlanOutline& outline) {
    // The callback receives a general entity, so the class is tested before anything of a
    // structure is used.
    const PnDbStructure* structure = PnDbStructure::cast(&entity);
    if (structure == nullptr) return Oxad::eNotApplicable;
    // getDisplaySize has no status and leaves the outline alone when read access is refused, so
    // eOk here says that the entity was a structure, not that the outline was filled.
    structure->getDisplaySize(outline);
    return Oxad::eOk;
  });
  pnPartModelSlots().structureAttributeListHasEntries = [] {
    return !PnStructureAttributeRules::checkedAttributes().isEmpty();
  };
  return true;
}();

}  // namespace

// Each structure gets an implementation of this type, and the Imp::cast calls below rely on it. A
// class that derives from this one and overrides the method has to return a PnImpStructure or
// something derived from it.
PnImpObj* PnDbStructure::newImplementation() const { return new PnImpStructure; }

Oxad::ErrorStatus PnDbStructure::open(PnDbStructure*& structure, const OxDbObjectId& id, OxDb::OpenMode mode,
                                      bool openErased) {
  return PnTypedOpen<PnDbStructure>::open(structure, id, mode, openErased);
}

double PnDbStructure::getRimElevation() const {
  // impForRead answers null when read access is refused. The 0.0 given then looks the same as a
  // real elevation of zero, so a caller that must tell them apart has to check access itself.
  const Imp* imp = impForRead<Imp>();
  return imp ? imp->getRimElevation() : 0.0;
}

double PnDbStructure::getSumpElevation() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? imp->getSumpElevation() : 0.0;
}

Oxad::ErrorStatus PnDbStructure::setRimElevation(double elevation) {
  Oxad::ErrorStatus es = Oxad::eOk;
  // Only the location is read through this pointer, hence the const, but write access is asked for
  // at once so that a refusal returns its own status before anything is worked out.
  const Imp* imp = impForWrite<Imp>(&es);
  if (imp == nullptr) return es;
  OxGePoint3d at = imp->location();
  // Only z changes: a structure at (10, 20, 5) given the elevation 7 is moved to (10, 20, 7).
  // Going through setLocation keeps the rim and the insertion point one value and includes the
  // constraint handling done there.
  at.z = elevation;
  return setLocation(at);
}

Oxad::ErrorStatus PnDbStructure::setSumpElevation(double elevation) {
  Oxad::ErrorStatus es = Oxad::eOk;
  // The status returned is that of the write check alone; nothing from the setter itself is passed
  // on.
  Imp* imp = impForWrite<Imp>(&es);
  if (imp != nullptr) imp->setSumpElevation(elevation);
  return es;
}

bool PnDbStructure::isNullStructure() const {
  // Without read access the answer is false, so false means "not known to be a null structure"
  // rather than proof of an ordinary one.
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr && imp->getPartType() == kNullStructurePartType;
}

// --- Plan outlines. ------------------------------------------------------------------------

Oxad::ErrorStatus PnDbStructure::captureOutlines() {
  // This pattern recurs below: impForWrite puts the reason for a refusal into es and answers null,
  // and the null branch then returns that reason. When access is granted, the implementation's own
  // status is returned instead.
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  return imp ? imp->captureOutlines() : es;
}

std::unique_ptr<EvPlanOutline> PnDbStructure::copyFirstOutline() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? imp->copyFirstOutline() : nullptr;
}

std::unique_ptr<EvPlanOutline> PnDbStructure::copySecondOutline() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? imp->copySecondOutline() : nullptr;
}

std::uint32_t PnDbStructure::getOutlineCaptureMode() const {
  // The fallback is the mode of ordinary drawing, so getCurvePass gives 2 for a structure that
  // cannot be read and no capture pass is assumed.
  const Imp* imp = impForRead<Imp>();
  return imp ? imp->getOutlineCaptureMode() : Imp::kNormalDrawing;
}

// --- Connected pipes. ----------------------------------------------------------------------

Oxad::ErrorStatus PnDbStructure::getPipeFlowRelation(int slot, std::uint32_t& relation) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  return imp ? imp->getPipeFlowRelation(slot, relation) : es;
}

bool PnDbStructure::isPipeInflow(int slot) const {
  // False also stands for refused read access, so a pipe that is not reported as inflow must not
  // be taken for an outflow pipe; ask isPipeOutflow as well, or use getPipeFlowRelation, which has
  // a status.
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr && imp->isPipeInflow(slot);
}

bool PnDbStructure::isPipeOutflow(int slot) const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr && imp->isPipeOutflow(slot);
}

Oxad::ErrorStatus PnDbStructure::getConnectedPipeCount(std::uint32_t filter, int& count) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  return imp ? imp->getConnectedPipeCount(filter, count) : es;
}

Oxad::ErrorStatus PnDbStructure::getPipeCenterDepth(int slot, double& depth) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  return imp ? imp->getPipeCenterDepth(slot, depth) : es;
}

EvRmCString PnDbStructure::getConnectedPipesText() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? imp->getConnectedPipesText() : EvRmCString();
}

OxGePoint3d PnDbStructure::getConnectedPipeEndPoint() const {
  // The origin stands for refused read access and cannot be told from a pipe end that really lies
  // there.
  if (assertReadEnabled() != Oxad::eOk) return OxGePoint3d::kOrigin;
  return Imp::cast(implementation())->getConnectedPipeEndPoint();
}

Oxad::ErrorStatus PnDbStructure::addToNetwork() const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  return Imp::cast(implementation())->addToNetwork();
}

Oxad::ErrorStatus PnDbStructure::refreshConnectedParts() { return Imp::cast(implementation())->refreshConnectedParts(); }

Oxad::ErrorStatus PnDbStructure::refreshProfileViewPart() {
  return Imp::cast(implementation())->refreshProfileViewPart();
}

Oxad::ErrorStatus PnDbStructure::refreshSectionProjectionPart() {
  return Imp::cast(implementation())->refreshSectionProjectionPart();
}

int PnDbStructure::getAttributeUserParams(std::uint32_t attributeId, std::unique_ptr<PnUserParamVec>& params) const {
  const Imp* imp = impForRead<Imp>();
  // Refused read access gives -1 as well and leaves params as it was, so test for a negative count
  // before using the list.
  return imp ? imp->getAttributeUserParams(attributeId, params) : -1;
}

int PnDbStructure::expandAttribute(std::uint32_t attributeId, std::unique_ptr<PnUserParamVec>& params) const {
  // The pressure pipe list is multi-valued too but is not among the ids expanded here, so it
  // answers 0 without touching params.
  if (attributeId != kAllPipesAttr && attributeId != kInflowPipesAttr && attributeId != kOutflowPipesAttr) return 0;
  // The caller expects a number of entries, so the -1 of a refused or impossible listing becomes
  // 0: an answer of 3 stays 3, and -1 gives 0. After a 0, params may still hold what the caller
  // passed in.
  return std::max(getAttributeUserParams(attributeId, params), 0);
}

// --- Gravity-pressure constraint. ---------------------------------------------------------------

bool PnDbStructure::hasConstraintConnections() const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr && imp->hasConstraintConnections();
}

int PnDbStructure::getConstraintUserParams(std::unique_ptr<PnUserParamVec>& params) const {
  const Imp* imp = impForRead<Imp>();
  return imp ? imp->getConstraintUserParams(params) : -1;
}

EvRmCString PnDbStructure::getDescription() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? imp->getDescription() : EvRmCString();
}

Oxad::ErrorStatus PnDbStructure::setDescription(const EvRmCString& text) {
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  return imp ? imp->setDescription(text) : es;
}

Oxad::ErrorStatus PnDbStructure::openGravityPressureConstraint(
    PnTypedObjectHolder<PnDbGravityPressureConstraintBase>& holder, const OxDbObjectId& id, OxDb::OpenMode mode,
    bool openErased, bool) {
  return holder.open(id, mode, openErased);
}

Oxad::ErrorStatus PnDbStructure::subErase(bool erasing) {
  Imp* imp = Imp::cast(implementation());
  // The constraint's id is fetched before any erase handling runs, while the implementation is
  // still as it was before this call.
  const OxDbObjectId constraintId = imp->getGravityPressureConstraintId();
  // A constraint that does not open is passed over and the erase goes on, so a structure without
  // one takes the same path. Its connections are removed before the structure's own handling and
  // the base class's, which come last.
  if (const PnOpenedObject<PnDbGravityPressureConstraintBase> constraint(constraintId, OxDb::kForWrite); constraint)
    constraint->removeAllConnections();
  // The view parts' share of the erase handling is not built yet; the structure's own runs.
  imp->onErase(erasing);
  // The base class's status is the one reported; the steps before it cannot stop the erase.
  return PnDbNetworkPart::subErase(erasing);
}

// --- Connection points and placement. ------------------------------------------------------

bool PnDbStructure::getConnectionPoints(std::vector<OxGePoint3d>& points) const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr && imp->getConnectionPoints(points);
}

bool PnDbStructure::getFirstConnectionPoint(OxGePoint3d& point) const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr && imp->getFirstConnectionPoint(point);
}

bool PnDbStructure::getNearestConnectionPoint(const OxGePoint3d& near, OxGePoint3d& point) const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr && imp->getNearestConnectionPoint(near, point);
}

OxGePoint3d PnDbStructure::getClosestConnectionPoint(const OxGePoint3d& near) const {
  const Imp* imp = impForRead<Imp>();
  // When access is refused the location is read straight from the implementation, so the caller
  // gets a point of this structure and not the origin that other point getters here fall back to.
  return imp != nullptr ? imp->getClosestConnectionPoint(near) : Imp::cast(implementation())->location();
}

Oxad::ErrorStatus PnDbStructure::snapConnectedPipeEnds(std::uint32_t mode) {
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  return imp ? imp->snapConnectedPipeEnds(mode) : es;
}

Oxad::ErrorStatus PnDbStructure::setLocation(const OxGePoint3d& location) {
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  if (imp == nullptr) return es;
  // The status of the move is the one returned. The constraint is opened afterwards whether or not
  // the move succeeded, and a constraint that does not open changes nothing in the answer.
  es = imp->setLocation(location);
  // Opened for write and closed, the constraint is recorded as changed with the structure.
  const PnOpenedObject<PnDbGravityPressureConstraintBase> constraint(imp->getGravityPressureConstraintId(),
                                                                     OxDb::kForWrite);
  return es;
}

Oxad::ErrorStatus PnDbStructure::setRotationAndUpdatePipes(double rotation) {
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  if (imp == nullptr) return es;
  // The pipe ends are updated after the rotation because they have to follow the structure as it
  // now stands. If the rotation fails the pipes are left alone; if the pipe update fails, the new
  // rotation stays and only the status tells of it.
  if (es = imp->setRotation(rotation); es != Oxad::eOk) return es;
  return imp->updateConnectedPipeEnds();
}

Oxad::ErrorStatus PnDbStructure::updateConnectedPipeEnds(PnNetworkPartEditSet& edits) {
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  return imp ? imp->updateConnectedPipeEnds(edits) : es;
}

Oxad::ErrorStatus PnDbStructure::updateConnectedPipes(PnNetworkPartEditSet& edits) {
  Imp* imp = Imp::cast(implementation());
  if (imp == nullptr) return Oxad::eNotOpenForWrite;
  // The ends must be in their new places before the pipes are opened and updated below, or the
  // pipes would be rebuilt from the old ones. This call takes no edit set, so what it records does
  // not reach the caller's edits.
  if (const Oxad::ErrorStatus es = imp->updateConnectedPipeEnds(); es != Oxad::eOk) return es;
  std::vector<OxDbObjectId> ids;
  if (const Oxad::ErrorStatus es = imp->getConnectedPartIds(ids); es != Oxad::eOk) return es;
  // absorbIdList is given a copy, so the loop below still walks the full list of connected parts
  // whatever is done to the argument.
  std::vector<OxDbObjectId> absorbed = ids;
  if (const Oxad::ErrorStatus es = edits.absorbIdList(absorbed); es != Oxad::eOk) return es;
  Oxad::ErrorStatus status = Oxad::eOk;
  for (const OxDbObjectId& id : ids) {
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
    // Each pass overwrites the status. With three parts of which only the second fails to open,
    // the third sets it back to eOk, so the result does not say whether every part was reached.
    // With no connected parts it stays eOk.
    status = pipe.status();
    // The list holds connected parts of any kind; one that does not open as a pipe is neither
    // marked nor updated, and the loop goes on to the next.
    if (!pipe) continue;
    edits.markModified(id);
    // updatePart needs somewhere to put its status, but that value is not passed on, so one pipe's
    // failed update does not stop the others.
    Oxad::ErrorStatus updated = Oxad::eOk;
    pipe->updatePart(updated);
  }
  // The interference data is refreshed last, when every pipe has been updated and its holder has
  // closed it. The network is opened for read only, and one that does not open is skipped without
  // changing the status.
  if (const PnOpenedObject<PnDbNetwork> network(imp->getNetworkId(), OxDb::kForRead); network) network->updateInterference();
  return status;
}

Oxad::ErrorStatus PnDbStructure::updateConnectedPipeEnds() {
  // The set lives only for this call. A caller that needs to know which parts were touched, or
  // gathers several edits, has to pass its own set to the other overload.
  PnNetworkPartEditSet edits;
  return updateConnectedPipeEnds(edits);
}

void PnDbStructure::editConnectedPipes(Oxad::ErrorStatus& status, PnNetworkPartEditSet& editSet) {
  // The status is reset first so that an old value in the caller's variable is not taken for the
  // result; a refused write check or the implementation then replaces it.
  status = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&status);
  if (imp != nullptr) imp->editConnectedPipes(status, editSet);
}

Oxad::ErrorStatus PnDbStructure::transformBy(const OxGeMatrix3d& xform) {
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  return imp ? imp->transformBy(xform) : es;
}

Oxad::ErrorStatus PnDbStructure::resizePart(bool resizeFlag, bool followUp) {
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  return imp ? imp->resizePart(resizeFlag, followUp) : es;
}

Oxad::ErrorStatus PnDbStructure::disconnectPart(const OxDbObjectId& partId) {
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  return imp ? imp->disconnectPart(partId) : es;
}

// --- Labels. ---------------------------------------------------------------------------------

int PnDbStructure::createQueuedLabels() {
  // The queue is the implementation's own bookkeeping: the structure is made writable
  // without recording undo (the labels are new objects, the queue is never filed).
  if (!PnvEntityServices::isPreparedForWrite(this) && PnvEntityServices::prepareForWrite(this) != Oxad::eOk) return 0;
  // This point is reached only with the structure writable, so no further access check is made. A
  // structure that could not be made writable and an empty queue both give 0.
  return Imp::cast(implementation())->createQueuedLabels();
}

Oxad::ErrorStatus PnDbStructure::dxfOutFields(OxDbDxfFiler* filer) const {
  // A refused filer is turned away before the base class writes anything, so no half-written
  // record is left in the output.
  if (refusesExchangeFile(filer)) return Oxad::eNotImplemented;
  // The base class's call is an argument and so runs first; its status goes into dxfOutLevel with
  // the class name. dxfInFields nests the calls in the same way, and the two must keep matching or
  // the levels would be read in another order than they were written.
  return dxfOutLevel(PnDbNetworkPart::dxfOutFields(filer), filer, kClassName);
}

Oxad::ErrorStatus PnDbStructure::dxfInFields(OxDbDxfFiler* filer) {
  // For a refused filer only the base class's fields are read, since dxfOutFields writes no level
  // of this class to such a filer.
  if (refusesExchangeFile(filer)) return PnDbNetworkPart::dxfInFields(filer);
  return dxfInLevel(PnDbNetworkPart::dxfInFields(filer), filer, kClassName);
}

// --- The land module's callbacks. -------------------------------------------------------------

namespace {

// The view label styles whose objects depend on the same attributes as the class's own.
constexpr std::uint32_t kProfileLabelStyleAttr = 0x1005C113;
constexpr std::uint32_t kSectionLabelStyleAttr = 0x1005C115;
// The ids are handed out in this order by getDependentAttributeIds.
constexpr std::uint32_t kDependentAttributes[] = {0x0800B200, 0x0800B17A};

}  // namespace

PnvUInt32List* PnDbStructure::getDependentAttributeIds(const std::uint32_t* record) {
  // A new list is made on each call and passes to the caller, who also gets one, empty, for a code
  // that is not handled; the answer is never null.
  auto* ids = new PnvUInt32List;
  // A null record counts as code 0, which matches none of the three codes and gives the empty
  // list. The code 0x1005C113 gives a list of 0x0800B200 and 0x0800B17A.
  const std::uint32_t code = record != nullptr ? record[0] : 0;
  if (code == kStructureClassContext || code == kProfileLabelStyleAttr || code == kSectionLabelStyleAttr)
    for (const std::uint32_t id : kDependentAttributes) ids->add_tail(id);
  return ids;
}

// --- Sizes, footprint and body. ------------------------------------------------------------

double PnDbStructure::getHeight() const { return readImp<Imp>(0.0, [](const Imp& imp) { return imp.getHeight(); }); }
double PnDbStructure::getLength() const { return readImp<Imp>(0.0, [](const Imp& imp) { return imp.getLength(); }); }
// readImp takes the answer for refused read access first and the call for granted access second;
// the getters below differ mainly in that first value.
double PnDbStructure::getInnerLength() const {
  return readImp<Imp>(0.0, [](const Imp& imp) { return imp.getInnerLength(); });
}
double PnDbStructure::getDiameterOrWidth() const {
  return readImp<Imp>(0.0, [](const Imp& imp) { return imp.getDiameterOrWidth(); });
}
double PnDbStructure::getInnerDiameterOrWidth() const {
  return readImp<Imp>(0.0, [](const Imp& imp) { return imp.getInnerDiameterOrWidth(); });
}
std::uint32_t PnDbStructure::getBoundingShape() const {
  return readImp<Imp>(0u, [](const Imp& imp) { return imp.getBoundingShape(); });
}
Oxad::ErrorStatus PnDbStructure::getDimensions(double& diameterOrWidth, double& length, double& height) const {
  // The three outputs are written only inside the lambda, so they keep the caller's values when
  // read access is refused.
  return readImp<Imp>(Oxad::eNotOpenForRead,
                      [&](const Imp& imp) { return imp.getDimensions(diameterOrWidth, length, height); });
}
OxDbObjectId PnDbStructure::getPartBlockId() const {
  return readImp<Imp>(OxDbObjectId::kNull, [](const Imp& imp) { return imp.getPartBlockId(); });
}
OxDbObjectId PnDbStructure::getPartBodyBlockId() const {
  return readImp<Imp>(OxDbObjectId::kNull, [](const Imp& imp) { return imp.getPartBodyBlockId(); });
}
Oxad::ErrorStatus PnDbStructure::getPartBodyExtents(OxGeExtents3d& extents) const {
  // No access check is made here, unlike in getDimensions above, so eNotOpenForRead does not come
  // from this forwarder itself.
  return Imp::cast(implementation())->getPartBodyExtents(extents);
}
std::unique_ptr<EvCurveSet> PnDbStructure::createViewDefObject() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? imp->createViewDefObject() : nullptr;
}
void PnDbStructure::getDisplaySize(EvPlanOutline& outline) const {
  if (const Imp* imp = impForRead<Imp>()) imp->getDisplaySize(outline);
}
Oxad::ErrorStatus PnDbStructure::setPartBlockLayer(const OxDbObjectId& layerId) {
  return writeImp<Imp>([&](Imp& imp) { return imp.setPartBlockLayer(layerId); });
}

// --- Values of the connected pipes. ----------------------------------------------------------

bool PnDbStructure::getConnectedPipeValue(PnAttribute& value, int slot) const {
  return Imp::cast(implementation())->getConnectedPipeValue(value, slot);
}
Oxad::ErrorStatus PnDbStructure::getPipeInnerDiameterOrWidth(int slot, double& width) const {
  return readImp<Imp>(Oxad::eNotOpenForRead, [&](const Imp& imp) { return imp.getPipeInnerDiameterOrWidth(slot, width); });
}
Oxad::ErrorStatus PnDbStructure::getConnectedPipeWallThickness(int slot, double& thickness) const {
  return readImp<Imp>(Oxad::eNotOpenForRead,
                      [&](const Imp& imp) { return imp.getConnectedPipeWallThickness(slot, thickness); });
}
Oxad::ErrorStatus PnDbStructure::getPipeOuterTopDepth(int slot, double& depth) const {
  return readImp<Imp>(Oxad::eNotOpenForRead, [&](const Imp& imp) { return imp.getPipeOuterTopDepth(slot, depth); });
}
Oxad::ErrorStatus PnDbStructure::getPipeOuterBottomDepth(int slot, double& depth) const {
  return readImp<Imp>(Oxad::eNotOpenForRead, [&](const Imp& imp) { return imp.getPipeOuterBottomDepth(slot, depth); });
}
Oxad::ErrorStatus PnDbStructure::getPipeInvertDepth(int slot, double& depth) const {
  return readImp<Imp>(Oxad::eNotOpenForRead, [&](const Imp& imp) { return imp.getPipeInvertDepth(slot, depth); });
}
Oxad::ErrorStatus PnDbStructure::getMinPipeOuterTopDepth(double& depth) const {
  return readImp<Imp>(Oxad::eNotOpenForRead, [&](const Imp& imp) { return imp.getMinPipeOuterTopDepth(depth); });
}
Oxad::ErrorStatus PnDbStructure::getMaxPipeInvertDepth(double& depth) const {
  return readImp<Imp>(Oxad::eNotOpenForRead, [&](const Imp& imp) { return imp.getMaxPipeInvertDepth(depth); });
}
Oxad::ErrorStatus PnDbStructure::getMaxPipeOuterBottomDepth(double& depth) const {
  return readImp<Imp>(Oxad::eNotOpenForRead, [&](const Imp& imp) { return imp.getMaxPipeOuterBottomDepth(depth); });
}
Oxad::ErrorStatus PnDbStructure::getShallowestPipe(OxDbObjectId& pipeId) const {
  return readImp<Imp>(Oxad::eNotOpenForRead, [&](const Imp& imp) { return imp.getShallowestPipe(pipeId); });
}
double PnDbStructure::getTopClearanceElevation() const {
  return readImp<Imp>(0.0, [](const Imp& imp) { return imp.getTopClearanceElevation(); });
}

// --- Sump and surface-adjustment members. ----------------------------------------------------

double PnDbStructure::getSumpDepth() const { return readImp<Imp>(0.0, [](const Imp& imp) { return imp.getSumpDepth(); }); }
Oxad::ErrorStatus PnDbStructure::setSumpDepth(double depth) {
  // The comma operator calls the setter and then yields eOk, so the result is either the write
  // check's refusal or eOk. The depth is passed on as given, with no range check at this level.
  return writeImp<Imp>([&](Imp& imp) { return imp.setSumpDepth(depth), Oxad::eOk; });
}
std::uint32_t PnDbStructure::getControlSumpBy() const {
  return readImp<Imp>(0u, [](const Imp& imp) { return imp.getControlSumpBy(); });
}
Oxad::ErrorStatus PnDbStructure::setControlSumpBy(std::uint32_t control) {
  return writeImp<Imp>([&](Imp& imp) { return imp.setControlSumpBy(control), Oxad::eOk; });
}
double PnDbStructure::getSurfaceAdjustmentValue() const {
  return readImp<Imp>(0.0, [](const Imp& imp) { return imp.getSurfaceAdjustmentValue(); });
}
Oxad::ErrorStatus PnDbStructure::setSurfaceAdjustmentValue(double value) {
  return writeImp<Imp>([&](Imp& imp) { return imp.setSurfaceAdjustmentValue(value), Oxad::eOk; });
}
bool PnDbStructure::getAutomaticRimSurfaceAdjustment() const {
  return readImp<Imp>(false, [](const Imp& imp) { return imp.getAutomaticRimSurfaceAdjustment(); });
}
Oxad::ErrorStatus PnDbStructure::setAutomaticRimSurfaceAdjustment(bool on) {
  return writeImp<Imp>([&](Imp& imp) { return imp.setAutomaticRimSurfaceAdjustment(on), Oxad::eOk; });
}

// --- Setters that ask for a new size. --------------------------------------------------------

Oxad::ErrorStatus PnDbStructure::setControlSumpByAndResize(std::uint32_t control) {
  // Unlike setControlSumpBy, this passes on the implementation's status, so a failure after the
  // write check also reaches the caller.
  return writeImp<Imp>([&](Imp& imp) { return imp.setControlSumpByAndResize(control); });
}
Oxad::ErrorStatus PnDbStructure::setAutomaticRimSurfaceAdjustmentAndResize(bool on) {
  return writeImp<Imp>([&](Imp& imp) { return imp.setAutomaticRimSurfaceAdjustmentAndResize(on); });
}
Oxad::ErrorStatus PnDbStructure::setSurfaceAdjustmentValueAndResize(double value) {
  return writeImp<Imp>([&](Imp& imp) { return imp.setSurfaceAdjustmentValueAndResize(value); });
}
Oxad::ErrorStatus PnDbStructure::setSumpDepthAndResize(double depth) {
  return writeImp<Imp>([&](Imp& imp) { return imp.setSumpDepthAndResize(depth); });
}
Oxad::ErrorStatus PnDbStructure::setSumpElevationAndResize(double elevation) {
  return writeImp<Imp>([&](Imp& imp) { return imp.setSumpElevationAndResize(elevation); });
}
Oxad::ErrorStatus PnDbStructure::setRimElevationAndResize(double elevation) {
  return writeImp<Imp>([&](Imp& imp) { return imp.setRimElevationAndResize(elevation); });
}
Oxad::ErrorStatus PnDbStructure::setLocationAndResize(const OxGePoint3d& location) {
  // The move goes straight to the implementation and not by way of setLocation above, so a step
  // added to that method does not take effect here.
  return writeImp<Imp>([&](Imp& imp) { return imp.setLocationAndResize(location); });
}

// --- Outline, anchors and station. -----------------------------------------------------------

bool PnDbStructure::getOutlineIntersection(const OxGePoint3d& point, OxGeVector3d& direction, double& distance,
                                           double& farthest) const {
  // False also means refused read access, and direction, distance and farthest then keep their old
  // values, so read them only after true.
  return readImp<Imp>(false, [&](const Imp& imp) { return imp.getOutlineIntersection(point, direction, distance, farthest); });
}
OxGePoint3d PnDbStructure::getPointOnOutline(const OxGeVector3d& direction, double t) const {
  return readImp<Imp>(OxGePoint3d::kOrigin, [&](const Imp& imp) { return imp.getPointOnOutline(direction, t); });
}
int PnDbStructure::isPointInFirstOutline(const OxGePoint3d& point) const {
  return readImp<Imp>(0, [&](const Imp& imp) { return imp.isPointInFirstOutline(point); });
}
OxGePoint3d PnDbStructure::getAnchorPoint(std::uint32_t anchorId) const {
  return readImp<Imp>(OxGePoint3d::kOrigin, [&](const Imp& imp) { return imp.getAnchorPoint(anchorId); });
}
Oxad::ErrorStatus PnDbStructure::getFeatureAnchor(double t, OxGeVector3d& direction, PnFeatureAnchor& anchor) const {
  return readImp<Imp>(Oxad::eNotOpenForRead, [&](const Imp& imp) {
    // Nothing the implementation answers is passed on: eOk says only that read access was there
    // and the call was made.
    imp.getFeatureAnchor(t, direction, anchor);
    return Oxad::eOk;
  });
}
Oxad::ErrorStatus PnDbStructure::getFeatureAnchor(double t, OxGeVector3d& direction,
                                                  PnFeatureAnchorDefinition& anchor) const {
  return readImp<Imp>(Oxad::eNotOpenForRead, [&](const Imp& imp) {
    imp.getFeatureAnchor(t, direction, anchor);
    return Oxad::eOk;
  });
}
Oxad::ErrorStatus PnDbStructure::setAnchorFromPoint(const OxGePoint3d& point, PnFeatureAnchor& anchor) const {
  return readImp<Imp>(Oxad::eNotOpenForRead, [&](const Imp& imp) { return imp.setAnchorFromPoint(point, anchor); });
}
Oxad::ErrorStatus PnDbStructure::getPointAtAnchor(const PnFeatureAnchor& anchor, OxGePoint3d& point) const {
  return readImp<Imp>(Oxad::eNotOpenForRead, [&](const Imp& imp) { return imp.getPointAtAnchor(anchor, point); });
}
bool PnDbStructure::isStructureAnchorKind(std::uint32_t anchorKind, std::uint32_t& kind) {
  // The output is cleared first, so a false answer leaves 0 and not an old kind. The comparison is
  // exact, with no masking of bits: 0x6000 gives true and 0x6000, while 0x6001 gives false and 0.
  kind = 0;
  if (anchorKind != Imp::kStructureAnchorKind) return false;
  kind = Imp::kStructureAnchorKind;
  return true;
}
int PnDbStructure::getAttributeAtAnchor(PnAttribute& value, const PnFeatureAnchor& anchor) const {
  // An anchor with a null feature id is treated as this structure's own; only a different,
  // non-null id takes the early path with the default context.
  const OxDbObjectId feature = anchor.featureId();
  // Another feature's anchor: the value is the structure's own.
  if (!feature.isNull() && feature != objectId()) return getAttribute(value, nullptr);
  // This test comes before the one on the anchor's kind, so a value object is evaluated even for
  // an anchor whose kind is 0.
  if (value.kind() == PnAttribute::eValueObject) {
    PnFeatureAnchorContext context;
    // The context keeps only a pointer to the caller's anchor, which is enough because the context
    // does not outlive this call.
    context.anchor = &anchor;
    return context.evaluate(*this, value);
  }
  if (anchor.kind() == 0) return 0;
  return getAttribute(value, nullptr);
}

EvRmCString PnDbStructure::getDefaultName(EvRmCString& text) const {
  text = EvRmCString();
  if (const Imp* imp = impForRead<Imp>()) text = imp->getDefaultName();
  return text;
}

namespace {

// The cached records of a key: the one tagged with it, or for -100 all of the cache.
std::vector<const PnDataRecord*> recordsOfKey(PnPartConfigCache::RecordCache* cache, int key) {
  // The pointers collected here are borrowed from the cache and must not be deleted or kept beyond
  // the life of its records. A missing cache gives an empty result, which the caller treats as a
  // missing record.
  std::vector<const PnDataRecord*> records;
  if (cache == nullptr) return records;
  // The union key is tested before the tag because tags are unsigned: cast to 32 bits, -100 would
  // become 4294967196 and be compared as if it were a tag.
  for (const auto& record : *cache)
    if (record != nullptr && (key == PnDbStructure::kMergedRecordKey || record->getShapeTag() == static_cast<std::uint32_t>(key))) {
      records.push_back(record.get());
      // An ordinary key takes the first record with its tag and ignores later ones; the union key
      // goes on through the whole cache.
      if (key != PnDbStructure::kMergedRecordKey) break;
    }
  return records;
}

// The fields of the records, each identity (context and index) once, in order.
std::vector<const PnDataField*> unitedFields(const std::vector<const PnDataRecord*>& records) {
  std::vector<const PnDataField*> fields;
  // The set starts empty on each call, so an identity is kept once within one group of records,
  // while the part type and shape listings can still both yield the same attribute.
  std::set<std::pair<int, int>> seen;
  for (const PnDataRecord* record : records)
    for (const PnDataField* field : record->fields()) {
      // emplace reports false for an identity already seen, and that field is skipped: (3,0),
      // (3,1), (3,0) keeps the first two. A null field or one without a header has no identity and
      // is kept each time, so callers must test for both.
      if (field != nullptr && field->getHeader() != nullptr &&
          !seen.emplace(field->getContextId(), field->getHeader()->getIndex()).second)
        continue;
      fields.push_back(field);
    }
  return fields;
}

}  // namespace

bool PnDbStructure::getPartDataAttributeIds(std::vector<std::uint32_t>& ids, int partTypeKey, int shapeKey) {
  bool result = true;
  if (partTypeKey != 0) {
    const auto records = recordsOfKey(PnPartConfigCache::getPartTypeRecords(PnDomain::eStructure), partTypeKey);
    // A missing part type record is only remembered, so the shape listing below still runs and can
    // add its ids before false is returned.
    if (records.empty()) result = false;
    for (const PnDataField* field : unitedFields(records)) {
      const PnDataFieldHeader* header = field ? field->getHeader() : nullptr;
      // Fields without a header are dropped here, whereas the shape listing below keeps a place
      // for them.
      if (header == nullptr || header->getIndex() != 0) continue;
      // The header's attribute id comes first and the field's own is used only when that is 0: a
      // header with 0 and a field with 0x0205B12D add 0x0205B12D.
      ids.push_back(header->getAttributeId() != 0 ? header->getAttributeId() : field->getAttributeId());
    }
  }
  if (shapeKey != 0) {
    const auto records = recordsOfKey(PnPartConfigCache::getShapeRecords(PnDomain::eStructure), shapeKey);
    if (records.empty()) return false;
    for (const PnDataField* field : unitedFields(records)) {
      const PnDataFieldHeader* header = field ? field->getHeader() : nullptr;
      if (header == nullptr) {
        // The 0 holds the field's place, so the shape part of ids has exactly one entry for each
        // united field, in the same order.
        ids.push_back(0);
        continue;
      }
      ids.push_back(header->getAttributeId() != 0 ? header->getAttributeId() : field->getAttributeId());
    }
  }
  return result;
}

bool PnDbStructure::getStationOffset(double& station, double& offset, OxDbObjectId& alignmentId) const {
  const Imp* imp = impForRead<Imp>();
  if (imp == nullptr) return false;
  if (alignmentId.isNull()) {
    PnAttribute reference(kReferenceAlignmentAttr);
    // A nonzero answer from getAttribute means that the reference was read. The id is written to
    // the caller's variable before the station is computed, so it may be changed even when the
    // method goes on to answer false.
    if (getAttribute(reference, nullptr) != 0) alignmentId = reference.objectIdValue();
  }
  return imp->getStationOffsetAt(alignmentId, station, offset) == Oxad::eOk;
}

// --- Mappings and the feature export. ----------------------------------------------------------

bool PnDbStructure::applyPartPropertyMappings(bool force) {
  Oxad::ErrorStatus es = Oxad::eOk;
  // es is filled by the write check but not returned: false covers both refused access and the
  // implementation's own false.
  Imp* imp = impForWrite<Imp>(&es);
  return imp != nullptr && imp->applyPartPropertyMappings(force);
}

Oxad::ErrorStatus PnDbStructure::writeFeature(PnvFeatureWriter* writer, void*) {
  // The export files the structure as it is: no access check.
  Imp* imp = Imp::cast(implementation());
  return imp != nullptr ? imp->writeFeature(writer) : Oxad::eNotApplicable;
}
