// PnImpNetworkPartDef.cpp — record, view definition, coordinate system, part body and filing of part definitions.
#include "parts/PnImpNetworkPartDef.h"

#include "ev/EvCurveSet.h"
#include "ev/EvOpenScope.h"
#include "ev/EvSolidModeler.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbBody.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxGeExtents3d.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkPartViewDef.h"
#include "parts/PnPartDataStatus.h"

// Implements a part definition around two owned sub-objects, the record and the view definition,
// plus an origin and axes from which the coordinate system is derived. Copying and binary filing
// pass through the base, the record and the view definition before the definition's own points and
// axes, and rebuild the coordinate system at the end. The part body is made from the view
// definition's blocks on first request, cached in m_keptBody and handed out as copies.
PN_DEFINE_VERSIONED_IMP_CLASS(PnImpNetworkPartDef, PnImpDictRecord)

namespace {

// The block of an id, open for read; eKeyNotFound when the object is no block.
Oxad::ErrorStatus openBlock(const OxDbObjectId& id, EvReadScope<OxDbObject>& scope,
                            const OxDbBlockTableRecord*& block) {
  // Cleared first, so the caller holds null on each failure path.
  block = nullptr;
  if (!scope.isOpen()) return scope.status();
  block = OxDbBlockTableRecord::cast(scope.get());
  return block ? Oxad::eOk : Oxad::eKeyNotFound;
}

std::unique_ptr<EvCurveSet> copyOfShape(const EvCurveSet* shape) {
  return shape ? std::make_unique<EvCurveSet>(*shape) : nullptr;
}

}  // namespace

// Both sub-objects must exist before they are told their owner. The last call brings the matrix in
// line with the default origin and axes.
PnImpNetworkPartDef::PnImpNetworkPartDef()
    : m_record(std::make_unique<PnNetworkPartRecord>()), m_viewDef(std::make_unique<PnNetworkPartViewDef>()) {
  m_record->setOwnerImp(this);
  m_viewDef->setOwnerImp(this);
  updateCoordSystem();
}

// Defined here because the header only forward-declares the types held by unique_ptr, and deleting
// them needs the complete types.
PnImpNetworkPartDef::~PnImpNetworkPartDef() = default;

Oxad::ErrorStatus PnImpNetworkPartDef::setRecord(PnNetworkPartRecord* record) {
  if (record == nullptr || record == m_record.get()) return PnPartDataStatus::eFieldNotServed;
  // This deletes the old record, which is why the record already held is turned away above:
  // resetting to the same pointer would leave m_record dangling.
  m_record.reset(record);
  m_record->setOwnerImp(this);
  return Oxad::eOk;
}

void PnImpNetworkPartDef::setTransform(const OxGeMatrix3d& transform) {
  m_coordSystem.setMatrix(transform);
  // Origin and axes are read back because they, not the matrix, are what gets filed and copied.
  m_coordSystem.getCoordSystem(m_origin, m_xAxis, m_yAxis, m_zAxis);
}

void PnImpNetworkPartDef::transformBy(const OxGeMatrix3d& xform) {
  m_coordSystem.transformBy(xform);
  m_coordSystem.getCoordSystem(m_origin, m_xAxis, m_yAxis, m_zAxis);
}

double PnImpNetworkPartDef::getRotation() const { return EvCoordSystem::rotationAbout(m_zAxis, m_xAxis); }

Oxad::ErrorStatus PnImpNetworkPartDef::setReferencePoint(const OxGePoint3d& point) {
  // Tested before assertWriteEnabled, so setting an equal point neither needs write access nor
  // marks a change.
  if (point.isEqualTo(m_referencePoint)) return Oxad::eOk;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_referencePoint = point;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpNetworkPartDef::buildBodyFromBlock() const {
  // An empty solid is in place before anything can fail; getBodySolid dereferences m_keptBody even
  // after a failed build.
  m_keptBody = std::make_unique<OxDb3dSolid>();
  EvReadScope<OxDbObject> scope(m_viewDef->getBlockId());
  const OxDbBlockTableRecord* block = nullptr;
  // A body block that cannot be opened ends the build here; the solid block is tried only when the
  // body block opened but gave nothing usable.
  if (const Oxad::ErrorStatus es = openBlock(m_viewDef->getBlockId(), scope, block); es != Oxad::eOk) return es;
  bool accepted = false;
  bool haveSolid = false;
  for (const OxDbObjectId& entityId : block->entityIds()) {
    const OxRxClass* cls = entityId.objectClass();
    // Compares exact classes, so entities of derived classes are skipped as well.
    if (cls != OxDb3dSolid::desc() && cls != OxDbBody::desc()) continue;
    EvReadScope<OxDbModelerEntity> entity(entityId);
    if (!entity.isOpen()) return entity.status();
    if (cls == OxDbBody::desc()) {
      m_keptBody->copyFrom(*entity.get());
      accepted = true;
      continue;
    }
    // Empty solids do not count as accepted, so a block holding nothing else still reaches the
    // fallback at the end.
    if (entity->isNull() || EvSolidModeler::isNullBody(*entity.get())) continue;
    const Oxad::ErrorStatus es =
        haveSolid ? m_keptBody->booleanUnion(*entity.get()) : m_keptBody->copyFrom(*entity.get());
    if (es != Oxad::eOk) return es;
    haveSolid = true;
    accepted = true;
  }
  if (accepted) return Oxad::eOk;
  return getBodySolids(m_keptBody.get());
}

Oxad::ErrorStatus PnImpNetworkPartDef::getBodySolid(OxDb3dSolid* solid) const {
  if (solid == nullptr) return Oxad::eInvalidInput;
  const Oxad::ErrorStatus status = m_keptBody ? Oxad::eOk : buildBodyFromBlock();
  solid->copyFrom(*m_keptBody);
  // A failed build is handed out as it stands but not kept: the next request builds again.
  if (status != Oxad::eOk) m_keptBody.reset();
  return status;
}

Oxad::ErrorStatus PnImpNetworkPartDef::getBodySolids(OxDb3dSolid* solid) const {
  if (solid == nullptr) return Oxad::eInvalidInput;
  EvReadScope<OxDbObject> scope(m_viewDef->getSolidBlockId());
  const OxDbBlockTableRecord* block = nullptr;
  // Reports eKeyNotFound whatever the cause, unlike buildBodyFromBlock, which passes on the status
  // from openBlock.
  if (openBlock(m_viewDef->getSolidBlockId(), scope, block) != Oxad::eOk) return Oxad::eKeyNotFound;
  for (const OxDbObjectId& entityId : block->entityIds()) {
    const OxRxClass* cls = entityId.objectClass();
    if (cls != OxDb3dSolid::desc() && cls != OxDbBody::desc()) continue;
    EvReadScope<OxDbModelerEntity> entity(entityId);
    if (!entity.isOpen()) return entity.status();
    // The first match ends the search, even if it is empty; nothing is united here.
    return solid->copyFrom(*entity.get());
  }
  return PnPartDataStatus::eNoBodyInSolidBlock;
}

Oxad::ErrorStatus PnImpNetworkPartDef::getBodyExtents(OxGeExtents3d& extents) const {
  OxDb3dSolid body;
  if (getBodySolid(&body) != Oxad::eOk || body.isNull()) return Oxad::eInvalidExtents;
  return body.getGeomExtents(extents);
}

bool PnImpNetworkPartDef::rebuildBodies() {
  // With no kept body there is nothing to refresh, as the next getBodySolid builds from the
  // current block anyway.
  if (m_keptBody != nullptr) {
    m_keptBody.reset();
    // A failed rebuild drops the body, so hasKeptBody turns false and the next request tries
    // again.
    if (buildBodyFromBlock() != Oxad::eOk) m_keptBody.reset();
  }
  // Only the outline's result is returned; a body that failed to rebuild does not show in it.
  return m_viewDef->buildBody() == Oxad::eOk;
}

std::unique_ptr<EvCurveSet> PnImpNetworkPartDef::createViewData() const { return copyOfShape(m_viewDef->getShape()); }

std::unique_ptr<EvCurveSet> PnImpNetworkPartDef::createSecondShapeCopy() const {
  return copyOfShape(m_viewDef->getSecondShape());
}

std::unique_ptr<EvCurveSet> PnImpNetworkPartDef::createViewDefObject() const {
  return copyOfShape(m_viewDef->getOutline());
}

Oxad::ErrorStatus PnImpNetworkPartDef::copyFrom(const PnImpObj* other) {
  const PnImpNetworkPartDef* source = cast(other);
  if (source == nullptr) return Oxad::eInvalidInput;
  if (source == this) return Oxad::eOk;
  if (const Oxad::ErrorStatus es = PnImpDictRecord::copyFrom(other); es != Oxad::eOk) return es;
  // Copies into the existing sub-objects instead of replacing them, so pointers from getRecord and
  // getViewDef stay valid. A failure in either copy returns before the points and axes change.
  if (const Oxad::ErrorStatus es = m_record->copyFrom(source->m_record.get()); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = m_viewDef->copyFrom(source->m_viewDef.get()); es != Oxad::eOk) return es;
  m_referencePoint = source->m_referencePoint;
  m_origin = source->m_origin;
  m_xAxis = source->m_xAxis;
  m_yAxis = source->m_yAxis;
  m_zAxis = source->m_zAxis;
  // The matrix is derived data and must be set again once origin and axes have changed.
  updateCoordSystem();
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpNetworkPartDef::audit(OxDbAuditInfo* info) {
  PnImpDictRecord::audit(info);
  // The sub-objects are audited with their owner; what they find is counted in `info`.
  // The view definition checks references to blocks, which belongs to the second pass.
  m_record->audit(info);
  if (info != nullptr && info->auditPass() == OxDb::kAuditPass2) m_viewDef->audit(info);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpNetworkPartDef::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  // The sequence is base, record, view definition, reference point, origin, then x, y and z axes.
  // vexInFields mirrors it step by step, so both must change together.
  if (const Oxad::ErrorStatus es = PnImpDictRecord::vexOutFields(filer, version); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = m_record->vexOutFields(filer, version); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = m_viewDef->vexOutFields(filer, version); es != Oxad::eOk) return es;
  filer->writePoint3d(m_referencePoint);
  filer->writePoint3d(m_origin);
  filer->writeVector3d(m_xAxis);
  filer->writeVector3d(m_yAxis);
  filer->writeVector3d(m_zAxis);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnImpNetworkPartDef::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnImpDictRecord::vexInFields(filer, version); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = m_record->vexInFields(filer, version); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = m_viewDef->vexInFields(filer, version); es != Oxad::eOk) return es;
  filer->readPoint3d(&m_referencePoint);
  filer->readPoint3d(&m_origin);
  filer->readVector3d(&m_xAxis);
  filer->readVector3d(&m_yAxis);
  filer->readVector3d(&m_zAxis);
  // The matrix itself is not filed, so it is rebuilt from the values just read.
  updateCoordSystem();
  return filer->filerStatus();
}

Oxad::ErrorStatus PnImpNetworkPartDef::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  // The base fields are written while the argument is evaluated, so they precede the marker, and
  // their status is handed to zexOutMarker.
  return zexOutMarker(PnImpDictRecord::zexOutFields(filer, version), filer, kClassName);
}

Oxad::ErrorStatus PnImpNetworkPartDef::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  // Same order as on output: the base reads its fields before zexInMarker is called with the
  // resulting status.
  return zexInMarker(PnImpDictRecord::zexInFields(filer, version), filer, kClassName);
}
