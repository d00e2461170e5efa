// PnImpInterference.cpp — an interference's data, its refresh against its parts, and its drawing-file record.
#include "interference/PnImpInterference.h"

#include "ev/EvClassReadScope.h"
#include "ev/EvReferenceCollector.h"
#include "interference/PnDbInterferenceCheck.h"
#include "interference/PnDbInterferenceStyle.h"
#include "interference/PnInterferenceAttributeIds.h"
#include "interference/PnInterferenceWriteOpen.h"
#include "interference/PnSolidInterference.h"
#include "land/PnDbRenderMaterialMapping.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxGeExtents3d.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnOpenedObject.h"
#include "partslist/PnPartsListNode.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeBin.h"

// Holds what is known of one clash between two parts and rebuilds its solid from those parts on
// request. update() takes the check's id from the attribute bin, the criteria from the check and
// the network ids from the parts, then hands the solid it finds to setSolid(), which moves the
// location with it. vexInFields() depends on that path, because the solid is not in the record: it
// fills the ids first, calls update() for a drawing file and erases the owning object on false.
PN_DEFINE_IMP_CLASS(PnImpInterference, PnImpGeo)

PnImpInterference::PnImpInterference() = default;

PnImpInterference::~PnImpInterference() = default;

void PnImpInterference::setSolid(std::unique_ptr<OxDb3dSolid> solid) {
  m_solid = std::move(solid);
  OxGeExtents3d extents;
  // Without a solid the status is eNullExtents, so when update() clears the solid the location
  // still marks the last known clash. Extents from (0, 0, 0) to (4, 2, 2) give (2, 1, 1).
  if (getSolidExtents(extents) != Oxad::eOk) return;
  m_location = extents.center();
}

Oxad::ErrorStatus PnImpInterference::getSolidExtents(OxGeExtents3d& extents) const {
  if (m_solid == nullptr) return Oxad::eNullExtents;
  return m_solid->getGeomExtents(extents);
}

OxDbObjectId PnImpInterference::checkId() const {
  const PnAttributeBin* bin = PnAttributeBin::of(this);
  PnAttribute stored(PnInterferenceCheckAttribute::kOwningCheck);
  // The kind is tested before the value is read, so a value of another kind counts as no owner and
  // update() then returns false at once.
  if (bin == nullptr || !bin->getAttribute(stored) || !PnAttribute::isObjectIdKind(stored.kind())) return {};
  return stored.objectIdValue();
}

void PnImpInterference::setCheckId(const OxDbObjectId& id) {
  // The check is reached by id; it tells its interferences nothing, so none of them is
  // made its dependent (each change of the check would queue every interference).
  PnAttribute stored(PnInterferenceCheckAttribute::kOwningCheck);
  stored.setObjectIdValue(id);
  // The caller gets no status: if no bin can be had, the id is not stored.
  if (PnAttributeBin* bin = PnAttributeBin::obtain(this)) bin->setAttribute(stored);
}

bool PnImpInterference::update() {
  const OxDbObjectId owner = checkId();
  if (!owner.isValid()) return false;
  PnProximityCriteria criteria;
  Oxad::ErrorStatus status = Oxad::eOk;
  {
    // The inner block limits how long the check is held open for write; the criteria live outside
    // it, so the check is released before the parts are opened and tested.
    const PnInterferenceWriteOpen<PnDbInterferenceCheck> check(owner);
    if (!check) return false;
    status = check->getCriteria(criteria);
  }
  OxDbObjectId networkOne;
  OxDbObjectId networkTwo;
  // A part that does not open leaves its network id null. If neither opens, the two null ids
  // compare equal and the relation is still asked for.
  if (const PnOpenedObject<PnDbNetworkPart> part(m_partOneId, OxDb::kForRead); part) networkOne = part->getNetworkId();
  if (const PnOpenedObject<PnDbNetworkPart> part(m_partTwoId, OxDb::kForRead); part) networkTwo = part->getNetworkId();
  OxDbObjectId subtract;
  if (networkOne == networkTwo) {
    int relation = PnNetworkPartRelation::kUnrelated;
    // Only the status and subtract are used afterwards, not the relation. Parts of different
    // networks skip this call, so subtract is still null when it reaches the solid test.
    status = getNetworkPartRelation(m_partOneId, m_partTwoId, criteria, relation, subtract);
  }
  if (status != Oxad::eOk) return false;
  std::unique_ptr<OxDb3dSolid> common;
  bool interferes = false;
  status = findSolidInterference(m_partOneId, m_partTwoId, criteria, common, interferes, m_usedAlternativeBodies, true,
                                 subtract, false);
  // A test that fails is treated like one that finds no clash: the solid goes and the result is
  // false. The early returns above leave the solid alone, so false by itself does not tell the
  // caller which happened.
  if (status == Oxad::eOk && interferes) {
    setSolid(std::move(common));
    return true;
  }
  setSolid(nullptr);
  return false;
}

void PnImpInterference::collectReferences(EvReferenceCollector& collector) const {
  collector.addFirst(m_styleId);
  if (m_styleId.isValid()) {
    const PnOpenedObject<PnDbInterferenceStyle> style(m_styleId, OxDb::kForRead);
    PnAttribute marker(PnInterferenceStyleAttribute::kMarkerStyleId);
    if (style && style->getAttribute(marker, nullptr) != 0 && marker.objectIdValue().isValid())
      collector.addFirst(marker.objectIdValue());
  }
  collector.addSecond(m_partOneId);
  collector.addSecond(m_partTwoId);
}

Oxad::ErrorStatus PnImpInterference::copyFrom(const PnImpObj* source) {
  const auto* other = cast(source);
  if (other == nullptr) return Oxad::eInvalidInput;
  if (const Oxad::ErrorStatus es = PnImpGeo::copyFrom(source); es != Oxad::eOk) return es;
  m_styleId = other->m_styleId;
  // Each interference owns its solid, so the source's is duplicated, not shared. Resetting first
  // leaves this one without a solid when the source has none.
  m_solid.reset();
  if (other->m_solid != nullptr) {
    m_solid = std::make_unique<OxDb3dSolid>();
    m_solid->copyFrom(*other->m_solid);
  }
  m_name = other->m_name;
  m_partOneId = other->m_partOneId;
  m_partTwoId = other->m_partTwoId;
  m_location = other->m_location;
  m_usedAlternativeBodies = other->m_usedAlternativeBodies;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpInterference::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnImpGeo::vexOutFields(filer, version); es != Oxad::eOk) return es;
  // vexInFields() reads these five values back in the same order, so a change here needs the same
  // change there.
  filer->writeHardPointerId(m_styleId);
  filer->writeString(m_name);
  filer->writePoint3d(m_location);
  filer->writeHardPointerId(m_partOneId);
  filer->writeHardPointerId(m_partTwoId);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnImpInterference::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  const EvClassReadScope scope(filer, kClassName);
  if (const Oxad::ErrorStatus es = PnImpGeo::vexInFields(filer, version); es != Oxad::eOk) return es;
  // The values are read into locals so that a filer error part way leaves this class's members as
  // they were, although the base data has already been read by then.
  OxDbHardPointerId style;
  std::wstring name;
  OxGePoint3d location;
  OxDbHardPointerId one;
  OxDbHardPointerId two;
  if (filer->readHardPointerId(&style) != Oxad::eOk || filer->readString(&name) != Oxad::eOk ||
      filer->readPoint3d(&location) != Oxad::eOk || filer->readHardPointerId(&one) != Oxad::eOk ||
      filer->readHardPointerId(&two) != Oxad::eOk)
    return filer->filerStatus();
  // The members must be set before update() runs below, since it tests the parts named by
  // m_partOneId and m_partTwoId.
  m_styleId = style;
  m_name = std::move(name);
  m_location = location;
  m_partOneId = one;
  m_partTwoId = two;
  // The solid is not filed: an interference read from a drawing file builds it again, and
  // goes when its parts no longer clash. (Undo, copy and clone data keep the solid in memory.)
  if (filer->filerType() == OxDb::kFileFiler && !update())
    if (OxDbObject* self = ownerObject(); self != nullptr && !self->isErased()) self->erase();
  // Both ends of the range count: 483 and 512 migrate, 482 and 513 do not. This applies to every
  // filer type, not just drawing files.
  if (version >= kFirstMaterialMigrationVersion && version <= kLastMaterialMigrationVersion) migrateRenderMaterial();
  return filer->filerStatus();
}

void PnImpInterference::migrateRenderMaterial() {
  PnAttributeBin* bin = PnAttributeBin::of(this);
  PnAttribute mappingId(PnInterferenceFrameworkAttribute::kStyleId);
  if (bin == nullptr || !bin->getAttribute(mappingId) || !mappingId.objectIdValue().isValid()) return;
  const PnOpenedObject<PnDbRenderMaterialMapping> mapping(mappingId.objectIdValue(), OxDb::kForRead);
  if (!mapping) return;
  PnAttribute material(PnInterferenceFrameworkAttribute::kRenderMaterial);
  material.setObjectIdValue(mapping->getMaterialId());
  // Replaces the material stored under this attribute; the kStyleId attribute that led to the
  // mapping stays as it was.
  bin->setAttribute(material);
}

Oxad::ErrorStatus PnImpInterference::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  // The base's output is passed as a callable, so the helper decides whether it runs at all.
  return PnPartsListNode::zexOut(filer, [&] { return PnImpGeo::zexOutFields(filer, version); }, kClassName);
}

Oxad::ErrorStatus PnImpInterference::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  return PnPartsListNode::zexIn(filer, [&] { return PnImpGeo::zexInFields(filer, version); }, kClassName);
}
