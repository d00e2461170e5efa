// PnDbSectionProjectionNetworkPart.cpp — registration of PnDbSectionProjectionNetworkPart and its forwarders.
#include "sectionview/PnDbSectionProjectionNetworkPart.h"

#include <new>
#include <optional>

#include "ev/EvTypeText.h"
#include "frame/PnFrameCallbacks.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxDbHostApplicationServices.h"
#include "parts/PnComClassId.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnvBaseModule.h"
#include "structure/PnDbStructure.h"

// Gives the projection part its public face: calls check read or write access on the entity, then
// hand the work to the implementation object that holds the data. Plain queries return a fallback
// value when access is missing, while status queries return the failed check's own status. The
// section view list is not kept here; it is read from and changed in the network part, which is
// opened by the stored id for each call. The host's entity operations are mostly refusals, because
// the part is not transformed, gripped or snapped to on its own. Erasing passes through the
// implementation before the base class.
PN_DEFINE_DB_CLASS(PnDbSectionProjectionNetworkPart, PnDbEntity, L"PN_SECTION_PROJECTION_NETWORK_PART", PnProxy::kEntity, 25, 2066, 1211)

namespace {

// The frame's attribute initializer registers the class's schema through this slot.
const bool g_managerSlotsFilled = [] {
  // The constant exists only so that this assignment runs during static initialization. The order
  // between source files is not fixed there, so another static initializer must not count on the
  // slot being filled.
  pnFrameCallbacks().sectionProjectionPartSchema = &PnDbSectionProjectionNetworkPart::registerAttributeSchema;
  return true;
}();

}  // namespace

PnImpObj* PnDbSectionProjectionNetworkPart::newImplementation() const { return new PnImpSectionProjectionNetworkPart; }

// Only the base module's common attributes.
void PnDbSectionProjectionNetworkPart::registerAttributeSchema() { PnvBaseModule::instance().registerCommonAttributes(kClassName); }

// Read forwarders: `fallback` without read access.
#define PN_PROJECTION_READ(fallback, call) \
  const Imp* imp = impForRead<Imp>();      \
  if (imp == nullptr) return fallback;     \
  return imp->call
// Status forwarders: the read check's status without read access.
#define PN_PROJECTION_READ_STATUS(call)  \
  Oxad::ErrorStatus es = Oxad::eOk;      \
  const Imp* imp = impForRead<Imp>(&es); \
  if (imp == nullptr) return es;         \
  return imp->call

OxDbObjectId PnDbSectionProjectionNetworkPart::getNetworkPartId() const {
  // A null id can mean either no read access or no network part set; callers that must tell them
  // apart need to check access themselves.
  PN_PROJECTION_READ(OxDbObjectId(), getNetworkPartId());
}

Oxad::ErrorStatus PnDbSectionProjectionNetworkPart::setNetworkPartId(const OxDbObjectId& id) {
  Oxad::ErrorStatus es = Oxad::eOk;
  auto* imp = impForWrite<Imp>(&es);
  if (imp == nullptr) return es;
  // The id is handed on without being opened or checked here, so a wrong one shows up later, when
  // a query such as getSectionViewIds cannot open it.
  imp->setNetworkPartId(id);
  return Oxad::eOk;
}

// False also covers missing read access and a network part that does not open, so a false here
// does not prove that the part is a structure. Ask isStructure as well where that matters.
bool PnDbSectionProjectionNetworkPart::isPipe() const { PN_PROJECTION_READ(false, isPipe()); }
bool PnDbSectionProjectionNetworkPart::isStructure() const { PN_PROJECTION_READ(false, isStructure()); }

Oxad::ErrorStatus PnDbSectionProjectionNetworkPart::getSectionViewIds(std::vector<OxDbObjectId>& viewIds) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  if (imp == nullptr) return es;
  const PnOpenedObject<PnDbNetworkPart> networkPart(imp->getNetworkPartId(), OxDb::kForRead);
  if (!networkPart) return Oxad::eInvalidInput;
  // Replaces the caller's list rather than adding to it. On the earlier returns the list keeps its
  // old content, so the status must be checked before the ids are used.
  viewIds = networkPart->getSectionViewIds();
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSectionProjectionNetworkPart::removeSectionView(const OxDbObjectId& viewId) {
  Oxad::ErrorStatus es = Oxad::eOk;
  // Write access to this part is demanded although only the network part is changed. The caller
  // therefore needs this part open for write, as leaveDetachedView arranges before it calls here.
  const Imp* imp = impForWrite<Imp>(&es);
  if (imp == nullptr) return es;
  const PnOpenedObject<PnDbNetworkPart> networkPart(imp->getNetworkPartId(), OxDb::kForWrite);
  if (!networkPart) return Oxad::eInvalidInput;
  return networkPart->removeSectionView(viewId);
}

OxDbObjectId PnDbSectionProjectionNetworkPart::getNetworkId() const { PN_PROJECTION_READ(OxDbObjectId(), getNetworkId()); }

std::wstring PnDbSectionProjectionNetworkPart::getTypeName() const {
  if (assertReadEnabled() != Oxad::eOk) return {};
  // A part that is not yet in a drawing has no database of its own, so the working drawing serves
  // for the type text.
  OxDbDatabase* db = database() != nullptr ? database() : oxdbHostApplicationServices()->workingDatabase();
  return evTypeText(*this, kTypeCategory, db);
}

Oxad::ErrorStatus PnDbSectionProjectionNetworkPart::subGetClassID(WinGuid& classId) const {
  // Made once per process; a failed conversion leaves it to be tried again.
  static std::optional<WinGuid> cached;
  // No access check is needed, since the answer depends on the class alone and not on the data of
  // this object.
  return pnResolveComClassId(kClassIdResource, cached, classId);
}

std::int64_t PnDbSectionProjectionNetworkPart::getRequestMarker(const EvRequestRecord& request) const {
  // Zero is also the answer without read access, so it cannot be taken as proof that the request
  // was served.
  PN_PROJECTION_READ(0, getRequestMarker(request));
}

void PnDbSectionProjectionNetworkPart::collectReferences(EvReferenceCollector& collector) const {
  if (const Imp* imp = impForRead<Imp>()) imp->collectReferences(collector);
}

Oxad::ErrorStatus PnDbSectionProjectionNetworkPart::projectPartLocation(const OxDbObjectId& viewId, OxGePoint3d& point,
                                                                        double& offset,
                                                                        OxGeVector3d& direction) const {
  // When the read check fails the call returns before the implementation runs, so the output
  // arguments keep whatever the caller put in them. The same holds for the other status queries
  // below.
  PN_PROJECTION_READ_STATUS(projectPartLocation(viewId, point, offset, direction));
}

Oxad::ErrorStatus PnDbSectionProjectionNetworkPart::getPipeProjectionSegment(const OxDbObjectId& viewId,
                                                                             OxGePoint3d& start, OxGePoint3d& end,
                                                                             bool* startBeyond,
                                                                             bool* endBeyond) const {
  PN_PROJECTION_READ_STATUS(getPipeProjectionSegment(viewId, start, end, startBeyond, endBeyond));
}

bool PnDbSectionProjectionNetworkPart::isPointOnPipeProjection(const OxDbObjectId& viewId, const OxGePoint3d& point,
                                                               double& parameter) const {
  PN_PROJECTION_READ(false, isPointOnPipeProjection(viewId, point, parameter));
}

void PnDbSectionProjectionNetworkPart::getClosestPointOnPipeProjection(const OxDbObjectId& viewId,
                                                                       const OxGePoint3d& point,
                                                                       OxGePoint3d& closest) const {
  // The empty fallback turns the macro's early exit into a plain return, which a void function
  // needs. No status comes back, so a caller should give the closest point a starting value to
  // recognize an unanswered call.
  PN_PROJECTION_READ(, getClosestPointOnPipeProjection(viewId, point, closest));
}

Oxad::ErrorStatus PnDbSectionProjectionNetworkPart::getPipeAnchorPoint(const OxDbObjectId& viewId, double parameter,
                                                                       std::uint32_t kind, OxGePoint3d& point,
                                                                       OxGeVector3d& direction,
                                                                       OxGeVector3d& offset) const {
  PN_PROJECTION_READ_STATUS(getPipeAnchorPoint(viewId, parameter, kind, point, direction, offset));
}

Oxad::ErrorStatus PnDbSectionProjectionNetworkPart::getStructureViewPoint(const OxDbObjectId& viewId,
                                                                          OxGePoint3d& point) const {
  PN_PROJECTION_READ_STATUS(getStructureViewPoint(viewId, point));
}

Oxad::ErrorStatus PnDbSectionProjectionNetworkPart::getStructureSumpViewPoint(const OxDbObjectId& viewId,
                                                                              OxGePoint3d& point) const {
  PN_PROJECTION_READ_STATUS(getStructureSumpViewPoint(viewId, point));
}

Oxad::ErrorStatus PnDbSectionProjectionNetworkPart::hitTestStructureOutline(const OxDbObjectId& viewId,
                                                                            const OxGePoint3d& point, bool& inside,
                                                                            OxGeVector3d& direction,
                                                                            double& distance, double& reach,
                                                                            OxGePoint3d& cachedPoint) const {
  PN_PROJECTION_READ_STATUS(hitTestStructureOutline(viewId, point, inside, direction, distance, reach, cachedPoint));
}

Oxad::ErrorStatus PnDbSectionProjectionNetworkPart::drawProjection(EvStreamOxad& stream, bool fill) const {
  // Running out of memory answers a status, never an exception for the caller.
  try {
    // The macro expands to several statements with their own returns, so both the access check and
    // the drawing run inside the try block. Only bad_alloc is caught; other exceptions pass
    // through to the caller.
    PN_PROJECTION_READ_STATUS(regenerate(stream, fill));
  } catch (const std::bad_alloc&) {
    return Oxad::eOutOfMemory;
  }
}

Oxad::ErrorStatus PnDbSectionProjectionNetworkPart::setPlacement(const OxDbObjectId& viewId, const OxGePoint3d& point,
                                                                 std::unique_ptr<EvPlanOutline> outline) {
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  if (imp == nullptr) return es;
  // The outline is taken by value, so the caller gives it up even when write access fails; in that
  // case it is destroyed on return and nothing is recorded.
  imp->setPlacement(viewId, point, std::move(outline));
  return Oxad::eOk;
}

#undef PN_PROJECTION_READ
#undef PN_PROJECTION_READ_STATUS

// --- Host entity operations ----------------------------------------------------------------

void PnDbSectionProjectionNetworkPart::list() const {
  PnDbEntity::list();
  // The host's listing is printed in any case; only the description of the shown part depends on
  // read access.
  if (const Imp* imp = impForRead<Imp>()) imp->listPart();
}

Oxad::ErrorStatus PnDbSectionProjectionNetworkPart::dxfOutFields(OxDbDxfFiler* filer) const {
  // The test comes before the base call so that no field of the part reaches the file ahead of the
  // refusal.
  if (filer->filerType() == OxDb::kFileFiler) return Oxad::eNotImplemented;
  return PnDbEntity::dxfOutFields(filer);
}

Oxad::ErrorStatus PnDbSectionProjectionNetworkPart::dxfInFields(OxDbDxfFiler* filer) {
  if (filer->filerType() == OxDb::kFileFiler) return Imp::refuseExchangeFile(filer);
  return PnDbEntity::dxfInFields(filer);
}

Oxad::ErrorStatus PnDbSectionProjectionNetworkPart::transformBy(const OxGeMatrix3d&) {
  // Access is checked first so that a part not open for write reports that status, and
  // eInvalidInput is left to mean that the transformation itself is refused.
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  return Oxad::eInvalidInput;
}

Oxad::ErrorStatus PnDbSectionProjectionNetworkPart::getGripPoints(std::vector<OxGePoint3d>& points) const {
  // Clearing drops points left from an earlier call; otherwise eOk would make them look like grips
  // of this part.
  points.clear();
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSectionProjectionNetworkPart::moveGripPointsAt(const std::vector<int>&, const OxGeVector3d&) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  return Oxad::eNotImplemented;
}

Oxad::ErrorStatus PnDbSectionProjectionNetworkPart::getOsnapPoints(std::vector<OxGePoint3d>&) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  if (imp == nullptr) return es;
  // The caller's point list is not passed on, so it stays as it was, whatever status comes back.
  return imp->getOsnapPoints();
}

Oxad::ErrorStatus PnDbSectionProjectionNetworkPart::subErase(bool erasing) {
  // The hook must run before the base call, while the part is not yet erased and its network part
  // can still be told to forget the views. The flag is passed on because a false value means the
  // erase is being reversed.
  if (auto* imp = Imp::cast(implementation())) imp->onErase(erasing);
  return PnDbEntity::subErase(erasing);
}
