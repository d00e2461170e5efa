// PnImpPipe.cpp — registration of PnImpPipe, its stored values, transform and hydraulic record.
#include "pipe/PnImpPipe.h"

#include <algorithm>

#include "ev/EvOpenScope.h"
#include "land/PnLandLegacyItem.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbProxyEntity.h"
#include "ox/OxDbProxyObject.h"
#include "ox/OxGeExtents2d.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxRxClass.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnPipeSlots.h"
#include "siblings/PnStormSewerSettings.h"

PN_DEFINE_IMP_CLASS(PnImpPipe, PnImpNetworkPart)

namespace {

// The class a pipe's style must be of; the style subsystem registers it under this name.
constexpr const wchar_t* kPipeStyleClassName = L"PnDbPipeStyle";

// A null class counts as no proxy, so setStyleId can pass on what the id gives it without a test.
bool isProxyClass(const OxRxClass* cls) {
  return cls != nullptr && (cls->isDerivedFrom(OxDbProxyEntity::desc()) || cls->isDerivedFrom(OxDbProxyObject::desc()));
}

// The wall kinds lie above (top) and below (bottom) the centreline: of the perpendiculars of
// the pipe's direction the one in the vertical plane through it, pointing up, so that an
// offset along it lands on the wall whatever the grade. A vertical pipe has no such plane
// and takes the fixed perpendicular.
OxGeVector3d upwardNormal(const OxGeVector3d& direction) {
  // Without a length there is no direction to normalise, so plain up is used.
  if (direction.isZeroLength()) return OxGeVector3d::kZAxis;
  const OxGeVector3d along = direction.normal();
  // Takes the part along the pipe out of the vertical, leaving what is perpendicular to it. For
  // along = (0.8, 0, 0.6) this gives (-0.48, 0, 0.64), which normalises to (-0.6, 0, 0.8).
  OxGeVector3d up = OxGeVector3d::kZAxis - along * along.dotProduct(OxGeVector3d::kZAxis);
  // Close to vertical almost nothing is left, and normalising so short a rest would give an
  // arbitrary direction.
  if (up.length() <= OxGeContext::gTol.equalVector()) return along.perpVector();
  return up.normalize();
}

}  // namespace

PnImpPipe::PnImpPipe() = default;

PnImpPipe::~PnImpPipe() = default;

// The part's level is copied first and its status is what the caller gets, even though the pipe's
// own values are copied after a failure there as well. A source that is not a pipe supplies the
// part's values only.
Oxad::ErrorStatus PnImpPipe::copyFrom(const PnImpObj* source) {
  const Oxad::ErrorStatus es = PnImpNetworkPart::copyFrom(source);
  const PnImpPipe* pipe = cast(source);
  if (pipe == nullptr) return es;
  geometryForWrite() = pipe->geometry();
  setEntityType(pipe->getEntityType());
  m_entityBefore = pipe->m_entityBefore;
  m_entityAfter = pipe->m_entityAfter;
  // Goes through the setter because the record is held by a unique pointer: each pipe gets a
  // record of its own, and an all-zero one is not allocated.
  setHydraulics(pipe->hydraulics());
  m_catalogDescription = pipe->m_catalogDescription;
  m_crossSectionShape = pipe->m_crossSectionShape;
  m_flowDirectionMethod = pipe->m_flowDirectionMethod;
  m_holdOnResize = pipe->m_holdOnResize;
  m_ruleSetId = pipe->m_ruleSetId;
  m_reservedFlag = pipe->m_reservedFlag;
  m_minimumCover = pipe->m_minimumCover;
  m_maximumCover = pipe->m_maximumCover;
  m_legacyHydraulics = pipe->m_legacyHydraulics;
  return es;
}

// A refused exchange file (or any failure of the part's level) leaves the marker out.
Oxad::ErrorStatus PnImpPipe::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  return zexOutMarker(PnImpNetworkPart::zexOutFields(filer, version), filer, kClassName);
}

// Reads in the order zexOutFields writes: the part's fields first, then the marker, with the
// part's status passed along.
Oxad::ErrorStatus PnImpPipe::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  return zexInMarker(PnImpNetworkPart::zexInFields(filer, version), filer, kClassName);
}

// --- The centreline holder's hooks. ----------------------------------------------------------

Oxad::ErrorStatus PnImpPipe::getPointAtParam(double t, OxGePoint3d& point, int sectionKind,
                                             const OxGeVector3d& cutDirection, OxGeVector3d* offset) const {
  // Parameters outside the pipe are pulled to its nearer end, so -0.2 gives the start point.
  t = std::clamp(t, 0.0, 1.0);
  if (offset != nullptr) *offset = OxGeVector3d();
  const OxGePoint3d& start = getStartPoint();
  const OxGePoint3d& end = getEndPoint();
  OxGeCircArc2d arc;
  if (!geometry().isStraight()) getCircArc2d(arc);
  // A curved pipe whose arc cannot be built is treated as straight and follows the chord between
  // its ends.
  if (geometry().isStraight() || !arc.isValid()) {
    point = start + (end - start) * t;
  } else {
    // The angle runs linearly with t, so equal steps of t are equal lengths along the arc in plan.
    // The height is interpolated apart from it: from 10 to 12, t = 0.25 gives 10.5.
    const OxGePoint2d inPlan = arc.evalPoint(arc.startAng() + t * (arc.endAng() - arc.startAng()));
    point = OxGePoint3d(inPlan, start.z + t * (end.z - start.z));
  }
  if (sectionKind == kCentrelineSection) return Oxad::eOk;
  double sectionOffset = 0.0;
  OxGeVector3d direction;
  // Without a section offset or a direction the centreline point stands, the reported offset stays
  // zero and the call still succeeds.
  if (getSectionElevationOffset(sectionKind, cutDirection, sectionOffset) != Oxad::eOk ||
      getDirectionAt(t, direction) != Oxad::eOk)
    return Oxad::eOk;
  // The shift is perpendicular to the pipe, not vertical, so on a grade it moves the point in plan
  // too: a direction of (0.8, 0, 0.6) and an offset of 1 give (-0.6, 0, 0.8).
  const OxGeVector3d shift = upwardNormal(direction) * sectionOffset;
  point += shift;
  if (offset != nullptr) *offset = shift;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpPipe::transformBy(const OxGeMatrix3d& xform) {
  geometryForWrite().transformBy(xform);
  // A mirroring turns the arc's sense.
  if (xform.det() < 0.0) geometryForWrite().setBulge(-geometry().getBulge());
  return Oxad::eOk;
}

// --- Overrides of the network part. -------------------------------------------------------------

Oxad::ErrorStatus PnImpPipe::setStyleId(const OxDbObjectId& styleId) {
  if (styleId.isNull()) return Oxad::eInvalidInput;
  const OxRxClass* cls = styleId.objectClass();
  const OxRxClass* styleClass = oxrxFindOxRxClass(kPipeStyleClassName);
  const bool pipeStyle = cls != nullptr && styleClass != nullptr && cls->isDerivedFrom(styleClass);
  // Proxy classes are let through beside the pipe style, which also covers the case where the
  // style class is not registered and styleClass is null.
  if (!pipeStyle && !isProxyClass(cls)) return Oxad::eInvalidInput;
  // The style must also open for read. The scope ends with this statement, before the part's level
  // takes the id.
  if (const EvReadScope<OxDbObject> style(styleId); !style.isOpen()) return Oxad::eInvalidInput;
  return PnImpNetworkPart::setStyleId(styleId);
}

// --- Stored values. --------------------------------------------------------------------------------

void PnImpPipe::setFlowDirectionMethod(std::uint32_t method) {
  // An unchanged method returns early, so the network is neither opened for write nor flagged.
  if (method == m_flowDirectionMethod) return;
  m_flowDirectionMethod = method;
  setNetworkUpdateFlag(true);
}

// Zero stands for a request that is not answered as well as for a stored value of zero, so the
// caller cannot tell the two apart.
std::int64_t PnImpPipe::getRequestValue(const EvRequestRecord& request) const {
  const bool answeredKind = request.kind == 1 || request.kind == 10;
  return answeredKind && request.flag != 0 && request.type == kAnsweredRequestType ? request.value : 0;
}

// --- Hydraulic record. ------------------------------------------------------------------------------

const PnFiPipeHydraulics& PnImpPipe::hydraulics() const {
  // One shared zero record serves the pipes that hold none, so reading never allocates. Don't keep
  // the returned reference across setHydraulics, which may free the record behind it.
  static const PnFiPipeHydraulics zeros;
  return m_hydraulics ? *m_hydraulics : zeros;
}

void PnImpPipe::setHydraulics(const PnFiPipeHydraulics& record) {
  // An all-default record is stored as no record; hydraulics() reads the same either way.
  if (record == PnFiPipeHydraulics())
    m_hydraulics.reset();
  else if (m_hydraulics)
    *m_hydraulics = record;
  else
    m_hydraulics = std::make_unique<PnFiPipeHydraulics>(record);
}

// Unlike setRecordValue, which flags the network as needing an update, taking over a whole record
// clears the flag.
Oxad::ErrorStatus PnImpPipe::setHydraulicRecord(const PnFiPipeHydraulics& record) {
  PnFiPipeHydraulics copy;
  const Oxad::ErrorStatus es = record.copyTo(copy);
  setHydraulics(copy);
  // The new results are the network's current ones.
  setNetworkUpdateFlag(false);
  return es;
}

Oxad::ErrorStatus PnImpPipe::setRecordValue(std::size_t offset, double value) {
  const double current = hydraulics().getDouble(offset);
  // Equal values fail both comparisons, and so does a NaN, which is therefore not stored. Writing
  // 0 to a pipe without a record also ends here, since the shared zeros already read 0.
  if (!(value < current) && !(value > current)) return Oxad::eOk;
  if (!m_hydraulics) m_hydraulics = std::make_unique<PnFiPipeHydraulics>();
  m_hydraulics->setDouble(offset, value);
  setNetworkUpdateFlag(true);
  return Oxad::eOk;
}

// Reading also refreshes the legacy mirror from the record, which is why the grade line getters
// are not const.
double PnImpPipe::readGradeLine(std::size_t offset, LegacyHydraulic mirror) {
  const double value = hydraulics().getDouble(offset);
  m_legacyHydraulics[mirror] = value;
  return value;
}

Oxad::ErrorStatus PnImpPipe::setGradeLine(std::size_t offset, LegacyHydraulic mirror, double value) {
  // The mirror is written before the record is compared, so it takes the value even when the
  // record already holds it and the network is not flagged.
  m_legacyHydraulics[mirror] = value;
  return setRecordValue(offset, value);
}

// Flow rate and junction loss go straight to the record; the four grade lines below also keep a
// legacy mirror.
Oxad::ErrorStatus PnImpPipe::setFlowRate(double value) { return setRecordValue(PnFiPipeHydraulics::kFlowRate, value); }

Oxad::ErrorStatus PnImpPipe::setJunctionLossCoefficient(double value) {
  return setRecordValue(PnFiPipeHydraulics::kJunctionLossCoefficient, value);
}

double PnImpPipe::getHglDown() { return readGradeLine(PnFiPipeHydraulics::kHglDown, kLegacyHglDown); }

Oxad::ErrorStatus PnImpPipe::setHglDown(double value) {
  return setGradeLine(PnFiPipeHydraulics::kHglDown, kLegacyHglDown, value);
}

double PnImpPipe::getHglUp() { return readGradeLine(PnFiPipeHydraulics::kHglUp, kLegacyHglUp); }

Oxad::ErrorStatus PnImpPipe::setHglUp(double value) { return setGradeLine(PnFiPipeHydraulics::kHglUp, kLegacyHglUp, value); }

double PnImpPipe::getEglDown() { return readGradeLine(PnFiPipeHydraulics::kEglDown, kLegacyEglDown); }

Oxad::ErrorStatus PnImpPipe::setEglDown(double value) {
  return setGradeLine(PnFiPipeHydraulics::kEglDown, kLegacyEglDown, value);
}

double PnImpPipe::getEglUp() { return readGradeLine(PnFiPipeHydraulics::kEglUp, kLegacyEglUp); }

Oxad::ErrorStatus PnImpPipe::setEglUp(double value) { return setGradeLine(PnFiPipeHydraulics::kEglUp, kLegacyEglUp, value); }

// The period is not stored in the pipe but in the settings of a catalog definition in the
// network's database. Zero is returned whenever a link in that chain is missing.
std::int32_t PnImpPipe::getReturnPeriod() const {
  OxDbDatabase* db = getNetworkId().database();
  if (db == nullptr) return 0;
  const PnPipeSlots& slots = pnPipeSlots();
  if (slots.getCatalogDefId == nullptr || slots.getFileInterpreterSettings == nullptr) return 0;
  const EvReadScope<OxDbObject> definition(slots.getCatalogDefId(db, true));
  if (!definition.isOpen()) return 0;
  PnStormSewerSettings settings;
  if (slots.getFileInterpreterSettings(definition.get(), settings) != Oxad::eOk) return 0;
  return settings.returnPeriod();
}

// Follows the same path as getReturnPeriod, but reports a missing link as an error. The settings
// are read whole, changed in one field and written back, so the other settings keep their values.
Oxad::ErrorStatus PnImpPipe::setReturnPeriod(std::int32_t period) {
  OxDbDatabase* db = getNetworkId().database();
  const PnPipeSlots& slots = pnPipeSlots();
  if (db == nullptr || slots.getCatalogDefId == nullptr || slots.getFileInterpreterSettings == nullptr ||
      slots.setFileInterpreterSettings == nullptr)
    return Oxad::eInvalidInput;
  // Opened for read at first, so that an unchanged period never asks for write access.
  const EvReadScope<OxDbObject> definition(slots.getCatalogDefId(db, true));
  if (!definition.isOpen()) return Oxad::eInvalidInput;
  PnStormSewerSettings settings;
  if (slots.getFileInterpreterSettings(definition.get(), settings) != Oxad::eOk) return Oxad::eInvalidInput;
  if (settings.returnPeriod() == period) return Oxad::eOk;
  settings.setReturnPeriod(period);
  // Open for write already (by this command) counts as upgraded; any other refusal is
  // reported instead of passing for success.
  const Oxad::ErrorStatus upgraded = definition->upgradeOpen();
  if (upgraded != Oxad::eOk && upgraded != Oxad::eWasOpenForWrite) return upgraded;
  const Oxad::ErrorStatus written = slots.setFileInterpreterSettings(definition.get(), settings);
  // The network is flagged only once the new period has been written.
  if (written == Oxad::eOk) setNetworkUpdateFlag(true);
  // Only an upgrade made by this call is taken back; a definition that was already open for write
  // stays so for whoever opened it.
  if (upgraded == Oxad::eOk) definition->downgradeOpen();
  return written;
}

// Const because it changes the network, not the pipe. The setters here ignore the result, so a
// pipe whose network does not open still keeps its new value.
Oxad::ErrorStatus PnImpPipe::setNetworkUpdateFlag(bool flag) const {
  const PnOpenedObject<PnDbNetwork> network(getNetworkId(), OxDb::kForWrite);
  if (!network) return Oxad::eInvalidInput;
  return network->setFlag(flag);
}

Oxad::ErrorStatus PnImpPipe::addToNetwork() const {
  const OxDbObject* pipe = ownerObject();
  // The network records the pipe by id, so the pipe needs an object id before this call. A network
  // that does not open is reported with the same status.
  if (pipe == nullptr || pipe->objectId().isNull()) return Oxad::eNullObjectId;
  const PnOpenedObject<PnDbNetwork> network(getNetworkId(), OxDb::kForWrite);
  if (!network) return Oxad::eNullObjectId;
  return network->addPipeId(pipe->objectId());
}

// --- Legacy items. --------------------------------------------------------------------------------

const PnLandLegacyItem* PnImpPipe::getLegacyItem(std::size_t index) const {
  return index < m_legacyItems.size() ? m_legacyItems[index].second.get() : nullptr;
}

// Past the end this gives 0.0, the same as a stored 0.0, so the index has to be checked by other
// means if the difference matters.
double PnImpPipe::getLegacyItemParameter(std::size_t index) const {
  return index < m_legacyItems.size() ? m_legacyItems[index].first : 0.0;
}
