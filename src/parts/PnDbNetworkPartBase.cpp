// PnDbNetworkPartBase.cpp — registration, forwarders, attribute bin and filing of the network part base.
#include "parts/PnDbNetworkPartBase.h"

#include "ev/EvClassReadScope.h"
#include "ev/EvOpenScope.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbProfileView.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxDbTransactionManager.h"
#include "parts/PnImpNetworkPartBase.h"
#include "parts/PnImpObjectHelpers.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartNameIndex.h"
#include "parts/PnPartDataIds.h"
#include "parts/PnTypedOpen.h"
#include "pnv/PnAttribute.h"

// Gives a network part its database-side behaviour, while the data sits in the implementation
// object. Queries run through readImp with a fallback value, edits through writeImp or
// writeImpNotifying, so access is settled before the implementation is touched. The geometry
// algorithms are built on getStartPoint, getEndPoint and getBodySolid, and with the answers given
// here they stop at an error status. Attributes are looked for in the part data before the stored
// values. Exchange-form filing passes the parent's status through a shared helper at each class
// level, and file filers are turned away before the parent is called.
PN_DEFINE_DB_CLASS(PnDbNetworkPartBase, PnDbGeo, L"PN_NETWORKPART_BASE", PnProxy::kEntity, 25, 2282, 1203)

namespace {

using Imp = PnImpNetworkPartBase;

// How a new description is described to the framework.
constexpr int kDescriptionChangeCode = 10;
constexpr int kDescriptionChangeKind = 2;

// Recorded on the filer with eBadDxfSequence when dxfInFields refuses; dxfOutFields refuses with a
// status alone.
constexpr const wchar_t* kExchangeFileMessage = L"network parts are not read from exchange files";

}  // namespace

// The forwarders here treat the implementation as a PnImpNetworkPartBase, so an override in a
// derived part must create that class or one derived from it.
PnImpObj* PnDbNetworkPartBase::newImplementation() const { return new PnImpNetworkPartBase; }

Oxad::ErrorStatus PnDbNetworkPartBase::open(PnDbNetworkPartBase*& part, const OxDbObjectId& id, OxDb::OpenMode mode,
                                            bool openErased) {
  return PnTypedOpen<PnDbNetworkPartBase>::open(part, id, mode, openErased);
}

Oxad::ErrorStatus PnDbNetworkPartBase::openInTransaction(PnDbNetworkPartBase*& part, const OxDbObjectId& id,
                                                         OxDb::OpenMode mode, bool openErased) {
  return PnTypedOpen<PnDbNetworkPartBase>::openInTransaction(part, id, mode, openErased);
}

// The first argument of readImp is the answer when the part cannot be read. A caller therefore
// cannot tell an unreadable part from one that has no network; checkRead makes that distinction.
OxDbObjectId PnDbNetworkPartBase::getNetworkId() const {
  return readImp<Imp>(OxDbObjectId::kNull, [](const Imp& imp) { return imp.getNetworkId(); });
}

Oxad::ErrorStatus PnDbNetworkPartBase::setNetworkId(const OxDbObjectId& networkId) {
  return writeImp<Imp>([&](Imp& imp) { return imp.setNetworkId(networkId); });
}

EvRmCString PnDbNetworkPartBase::getName() const {
  return readImp<Imp>(EvRmCString(), [](const Imp& imp) { return EvRmCString(imp.getName()); });
}

EvRmCString PnDbNetworkPartBase::getDescriptionText() const {
  return readImp<Imp>(EvRmCString(), [](const Imp& imp) { return EvRmCString(imp.description()); });
}

// The name index is told inside the write step and after the name is stored, so a refused write
// leaves both the name and the index as they were. Neither blank nor duplicate names are tested
// here; a caller that cares asks first.
Oxad::ErrorStatus PnDbNetworkPartBase::setName(const EvRmCString& name) {
  return writeImp<Imp>([&](Imp& imp) {
    imp.setName(name);
    PnPartNameIndex::noteName(*this, name);
    return Oxad::eOk;
  });
}

// Exposes the access status itself, which the getters hide behind their fallback values.
Oxad::ErrorStatus PnDbNetworkPartBase::checkRead() const { return assertReadEnabled(); }

int PnDbNetworkPartBase::getPartDomain() const {
  return readImp<Imp>(0, [](const Imp& imp) { return imp.getPartDomain(); });
}

int PnDbNetworkPartBase::getPartType() const {
  return readImp<Imp>(0, [](const Imp& imp) { return imp.getPartType(); });
}

// PnDbNetworkPart overrides this and getCatalogPartId, because its null structure answers fixed or
// drawing-wide ids instead of the held ones.
EvRmCString PnDbNetworkPartBase::getCatalogId() const {
  return readImp<Imp>(EvRmCString(), [](const Imp& imp) { return imp.getCatalogId(); });
}

EvRmCString PnDbNetworkPartBase::getCatalogPartId() const {
  return readImp<Imp>(EvRmCString(), [](const Imp& imp) { return imp.getCatalogPartId(); });
}

EvRmCString PnDbNetworkPartBase::getCatalogPartName() const {
  return readImp<Imp>(EvRmCString(), [](const Imp& imp) { return imp.getCatalogPartName(); });
}

EvRmCString PnDbNetworkPartBase::getCatalogPartDesc() const {
  return readImp<Imp>(EvRmCString(), [](const Imp& imp) { return imp.getCatalogPartDesc(); });
}

// --- Geometry of pipes and structures: the base has none. -------------------------------------

bool PnDbNetworkPartBase::getBulge(double&) const { return false; }

// Parts outside the structure domain answer 0.0 without a look at their data. For a structure the
// diameter wins when it is positive, otherwise the width is taken: diameter 0 with width 4 gives
// 4, diameter 5 gives 5 and the width is not read.
double PnDbNetworkPartBase::getOuterDiameterOrWidth() const {
  if (getPartDomain() != PnDomain::eStructure) return 0.0;
  return readImp<Imp>(0.0, [](const Imp& imp) {
    const double diameter = imp.getPartDataDouble(PnContextId::eStructDiameter, 0);
    return diameter > 0.0 ? diameter : imp.getPartDataDouble(PnContextId::eStructWidth, 0);
  });
}

// Both ends are fetched before the box is touched, so a failure leaves the caller's extents
// unchanged. The points are added to whatever the box already holds, and the pipe's thickness is
// not counted.
Oxad::ErrorStatus PnDbNetworkPartBase::getPipeExtents(OxGeExtents3d& extents) const {
  OxGePoint3d start;
  OxGePoint3d end;
  if (const Oxad::ErrorStatus es = getStartPoint(start); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = getEndPoint(end); es != Oxad::eOk) return es;
  extents.addPoint(start);
  extents.addPoint(end);
  return Oxad::eOk;
}

// Finds where the part's centre line crosses an alignment in plan and gives each crossing a height
// on the part. The integer argument is ignored. Crossings are appended, so points already in the
// caller's list stay.
Oxad::ErrorStatus PnDbNetworkPartBase::intersectWithInPlan(const OxDbEntity* entity, int,
                                                           std::vector<OxGePoint3d>& points) const {
  OxGePoint3d start;
  OxGePoint3d end;
  if (const Oxad::ErrorStatus es = getStartPoint(start); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = getEndPoint(end); es != Oxad::eOk) return es;
  const PnDbAlignment* alignment = PnDbAlignment::cast(entity);
  // Only alignments are handled. The end points are read earlier, so a part without them reports
  // that status whatever the entity is.
  if (alignment == nullptr) return Oxad::eNotImplemented;
  const OxGePoint2d planStart(start.x, start.y);
  const OxGePoint2d planEnd(end.x, end.y);
  std::vector<OxGePoint2d> crossings;
  alignment->intersectWithSegment(planStart, planEnd, crossings);
  const double planLength = planStart.distanceTo(planEnd);
  for (const OxGePoint2d& crossing : crossings) {
    // The height is interpolated by plan distance. From (0, 0, 10) to (30, 40, 8) the plan length
    // is 50; a crossing at (15, 20) lies 25 along, so t is 0.5 and z is 9. A vertical part has
    // plan length 0, and the test avoids dividing by it: t stays 0 and the start height is used.
    const double t = planLength > 0.0 ? planStart.distanceTo(crossing) / planLength : 0.0;
    points.emplace_back(crossing.x, crossing.y, start.z + t * (end.z - start.z));
  }
  return Oxad::eOk;
}

// Goes from the view to its alignment and measures both points along it in plan; their heights
// play no part. The two stations are not sorted, so the start station may be the larger one.
Oxad::ErrorStatus PnDbNetworkPartBase::getProfileStations(const OxDbObjectId& profileViewId, const OxGePoint3d& start,
                                                          const OxGePoint3d& end, double& startStation,
                                                          double& endStation) const {
  const EvReadScope<PnDbProfileView> view(profileViewId);
  if (!view.isOpen()) return Oxad::eInvalidInput;
  const EvReadScope<PnDbAlignment> alignment(view->alignmentId());
  if (!alignment.isOpen()) return Oxad::eInvalidInput;
  // Results are collected in locals and copied out only when both points have a station, so the
  // caller's values stay untouched on every failure.
  double first = 0.0;
  double last = 0.0;
  if (!alignment->stationAt(OxGePoint2d(start.x, start.y), first) ||
      !alignment->stationAt(OxGePoint2d(end.x, end.y), last))
    return Oxad::eInvalidInput;
  startStation = first;
  endStation = last;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbNetworkPartBase::resizePart(bool, bool) { return Oxad::eNotImplemented; }

// Measures the body solid and merges its box into the caller's extents, which change only after
// both the solid and its box were obtained.
Oxad::ErrorStatus PnDbNetworkPartBase::getLocalExtents(OxGeExtents3d& extents) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  OxDb3dSolid solid;
  getBodySolid(es, solid);
  if (es != Oxad::eOk) return es;
  OxGeExtents3d body;
  if (const Oxad::ErrorStatus bodyStatus = solid.getGeomExtents(body); bodyStatus != Oxad::eOk) return bodyStatus;
  extents.addExt(body);
  return Oxad::eOk;
}

// The result is reported through the status argument, so callers must test that before they use
// the solid, as getLocalExtents does.
void PnDbNetworkPartBase::getBodySolid(Oxad::ErrorStatus& status, OxDb3dSolid&) const {
  status = Oxad::eNotImplemented;
}

Oxad::ErrorStatus PnDbNetworkPartBase::getScaledBodySolid(OxDb3dSolid&, double, double, double) const {
  return Oxad::eNotImplemented;
}

Oxad::ErrorStatus PnDbNetworkPartBase::fitEntityToExtents(OxDb3dSolid&) const { return Oxad::eNotApplicable; }

Oxad::ErrorStatus PnDbNetworkPartBase::getDimensions(double&, double&, double&) const { return Oxad::eNotApplicable; }

// This status, like that of getEndPoint, is what getPipeExtents and intersectWithInPlan hand back
// unchanged.
Oxad::ErrorStatus PnDbNetworkPartBase::getStartPoint(OxGePoint3d&) const { return Oxad::eNotApplicable; }

Oxad::ErrorStatus PnDbNetworkPartBase::getEndPoint(OxGePoint3d&) const { return Oxad::eNotApplicable; }

// The argument is left unset, so its value means nothing unless the result is true; getBulge works
// the same way.
bool PnDbNetworkPartBase::getSlope(double&) const { return false; }

// Zero is also a possible elevation, so the value alone does not show that the part has no rim.
// The same holds for the sump.
double PnDbNetworkPartBase::getRimElevation() const { return 0.0; }

double PnDbNetworkPartBase::getSumpElevation() const { return 0.0; }

// --- Profile views. --------------------------------------------------------------------------

Oxad::ErrorStatus PnDbNetworkPartBase::removeAllProfileViews() {
  return writeImpNotifying<Imp>([](Imp& imp) { return imp.removeAllProfileViews(); });
}

Oxad::ErrorStatus PnDbNetworkPartBase::removeProfileView(const OxDbObjectId& viewId) {
  return writeImpNotifying<Imp>([&](Imp& imp) { return imp.removeProfileView(viewId); });
}

std::vector<OxDbObjectId> PnDbNetworkPartBase::getProfileViewIds() const {
  return readImp<Imp>(std::vector<OxDbObjectId>(), [](const Imp& imp) { return imp.getProfileViewIds(); });
}

OxDbObjectId PnDbNetworkPartBase::getProfileViewPartId() const {
  return readImp<Imp>(OxDbObjectId::kNull, [](const Imp& imp) { return imp.getProfileViewPartId(); });
}

// --- Part data. ------------------------------------------------------------------------------

Oxad::ErrorStatus PnDbNetworkPartBase::setPartDefinition(const OxDbObjectId& partDefId) {
  // Setting the definition already held is a no-op: no write, no notification and no loss of the
  // cached catalog values.
  if (partDefId == getPartDefId()) return Oxad::eOk;
  // The new definition must open before the part is changed, and its open status is passed on. The
  // read scope ends with this statement, so the definition is no longer held open while the part
  // is written.
  if (const EvReadScope<OxDbObject> definition(partDefId); !definition.isOpen()) return definition.status();
  return writeImp<Imp>([&](Imp& imp) {
    imp.setPartDefId(partDefId);
    // The cached catalog values belong to the previous definition. They are dropped after the new
    // id is stored and before the notification, so whoever reacts to it does not meet the new id
    // beside old catalog values.
    imp.clearCatalogCache();
    notifyChanged();
    imp.onPartDefIdChanged();
    return Oxad::eOk;
  });
}

// Null stands for an unreadable part as well. The cast gives the fallback the pointer type of the
// lambda's result, which a bare nullptr would not have.
const PnNetworkPartDataField* PnDbNetworkPartBase::findPartDataField(int contextId, int index) const {
  return readImp<Imp>(static_cast<const PnNetworkPartDataField*>(nullptr),
                      [&](const Imp& imp) { return imp.findPartDataField(contextId, index); });
}

bool PnDbNetworkPartBase::getPartDataValueAsString(int contextId, int index, EvRmCString& text) const {
  return readImp<Imp>(false, [&](const Imp& imp) { return imp.getPartDataText(contextId, index, text); });
}

const PnDataField* PnDbNetworkPartBase::getPartDataFieldValue(int contextId, int index) const {
  return readImp<Imp>(static_cast<const PnDataField*>(nullptr),
                      [&](const Imp& imp) { return imp.getPartDataFieldValue(contextId, index); });
}

double PnDbNetworkPartBase::getPartDataDouble(int contextId, int index) const {
  return readImp<Imp>(0.0, [&](const Imp& imp) { return imp.getPartDataDouble(contextId, index); });
}

const PnDataRecord* PnDbNetworkPartBase::getPartSizeRecord() const {
  // Access is checked by hand because the refresh needs a writable implementation, while readImp
  // passes a const one. The pointer leads into the implementation's own record, so a later call
  // rewrites what an earlier caller still holds.
  if (assertReadEnabled() != Oxad::eOk) return nullptr;
  // The combined record is scratch data of the implementation, rebuilt for each reader.
  Imp* imp = Imp::cast(implementation());
  return imp ? &imp->refreshPartDataRecord() : nullptr;
}

bool PnDbNetworkPartBase::getPartDataAttribute(PnAttribute& attribute) const {
  return readImp<Imp>(false, [&](const Imp& imp) { return imp.getPartDataAttribute(attribute); });
}

Oxad::ErrorStatus PnDbNetworkPartBase::removePartDataField(int contextId, int index) {
  return writeImp<Imp>([&](Imp& imp) { return imp.removePartDataField(contextId, index); });
}

OxDbObjectId PnDbNetworkPartBase::getPartDefId() const {
  return readImp<Imp>(OxDbObjectId::kNull, [](const Imp& imp) { return imp.getPartDefId(); });
}

// Write access is obtained up front because the caller gets a modifiable record and may change it
// directly; null means it was not granted.
PnNetworkPartRecord* PnDbNetworkPartBase::getPartDataRecord() {
  Imp* imp = impForWrite<Imp>();
  return imp ? imp->getPartDataRecord() : nullptr;
}

Oxad::ErrorStatus PnDbNetworkPartBase::setRuntimePartDataField(const PnDataField& field) {
  return writeImp<Imp>([&](Imp& imp) { return imp.setRuntimePartDataField(field); });
}

Oxad::ErrorStatus PnDbNetworkPartBase::setDescriptionTextOfPart(const EvRmCString& text) {
  return writeImp<Imp>([&](Imp& imp) {
    // An unchanged text ends here with eOk, so no description change is announced.
    if (imp.description() == text) return Oxad::eOk;
    // Asked before the text is replaced, so a refusal returns its status with the old description
    // still in place.
    if (const Oxad::ErrorStatus es = assertWriteEnabledThroughImp(&imp, kDescriptionChangeCode, kDescriptionChangeKind,
                                                                  nullptr);
        es != Oxad::eOk)
      return es;
    imp.setDescription(text);
    return Oxad::eOk;
  });
}

// --- Attribute bin. --------------------------------------------------------------------------

int PnDbNetworkPartBase::getAttribute(PnAttribute& attribute, void* context) const {
  // An id that belongs to part data but has no value there falls through to the stored values, so
  // the part data takes precedence without hiding them.
  if (PnNetworkUtils::isPartDataAttributeId(attribute.id()) && getPartDataAttribute(attribute)) return 1;
  return PnAttributeBinBase::getAttribute(attribute, context);
}

int PnDbNetworkPartBase::setAttribute(const PnAttribute& attribute, void* context) {
  // 0 means nothing was written. Part data ids get no special treatment at this level;
  // PnDbNetworkPart sends them to the part data.
  if (assertWriteEnabled() != Oxad::eOk) return 0;
  return PnAttributeBinBase::setAttribute(attribute, context);
}

// --- Filing. ---------------------------------------------------------------------------------

Oxad::ErrorStatus PnDbNetworkPartBase::dwgInFields(OxDbDwgFiler* filer) {
  // The scope takes the name of the object's actual class, so a derived part is read under its own
  // name, and it lasts until the function returns.
  const EvClassReadScope scope(filer, isA()->name());
  const Oxad::ErrorStatus es = PnDbGeo::dwgInFields(filer);
  // A parent failure is reported first; otherwise the filer's status reveals a read error that the
  // parent did not return.
  return es != Oxad::eOk ? es : filer->filerStatus();
}

bool PnDbNetworkPartBase::refusesExchangeFile(const OxDbDxfFiler* filer) {
  return filer->filerType() == OxDb::kFileFiler;
}

// Callers pass the parent's dxfOutFields call as the first argument. It runs before this body,
// which puts the parent's fields ahead of this level's marker; after a parent failure no marker is
// written.
Oxad::ErrorStatus PnDbNetworkPartBase::dxfOutLevel(Oxad::ErrorStatus parentStatus, OxDbDxfFiler* filer,
                                                   const wchar_t* marker) {
  if (parentStatus != Oxad::eOk) return parentStatus;
  filer->writeSubclassMarker(marker);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbNetworkPartBase::dxfInLevel(Oxad::ErrorStatus parentStatus, OxDbDxfFiler* filer,
                                                  const wchar_t* marker) {
  if (parentStatus != Oxad::eOk) return parentStatus;
  // The marker must be next in the data, mirroring dxfOutLevel. A different one means the levels
  // are out of step, so reading stops with eBadDxfSequence.
  return filer->atSubclassData(marker) ? Oxad::eOk : Oxad::eBadDxfSequence;
}

Oxad::ErrorStatus PnDbNetworkPartBase::dxfOutFields(OxDbDxfFiler* filer) const {
  // Tested before the parent is called, so a refused file receives no part of the object.
  if (refusesExchangeFile(filer)) return Oxad::eNotImplemented;
  return dxfOutLevel(PnDbGeo::dxfOutFields(filer), filer, L"PnDbNetworkPartBase");
}

Oxad::ErrorStatus PnDbNetworkPartBase::dxfInFields(OxDbDxfFiler* filer) {
  if (refusesExchangeFile(filer)) {
    // The message goes to the filer and the same code is returned, so both the filer and the
    // caller learn of the refusal.
    filer->setError(Oxad::eBadDxfSequence, kExchangeFileMessage);
    return Oxad::eBadDxfSequence;
  }
  return dxfInLevel(PnDbGeo::dxfInFields(filer), filer, L"PnDbNetworkPartBase");
}
