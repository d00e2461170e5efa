// PnDbPartFamilyItem.cpp — the family item's fields, its defaults from the settings node, its size filters and filing.
#include "partslist/PnDbPartFamilyItem.h"

#include <string>

#include "ev/EvClassReadScope.h"
#include "ev/EvOpenScope.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFiler.h"
#include "parts/PnComClassId.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnDbPartSizeFilter.h"
#include "partslist/PnPartsListConstants.h"
#include "partslist/PnPartsListNode.h"
#include "partslist/PnPartsListSlots.h"
#include "partslist/PnPartsListTree.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvDrawingSettings.h"

// Keeps one part family of a parts list and supplies defaults to the size filters added below it.
// Part type and shape are stored as names and translated to ids on request, the shape by the
// vocabulary of the item's domain. A new filter that lacks a material, style or rule set gets it
// through getDefaultSettingId, which asks the settings node first and the drawing second, and
// remembers the drawing's answer on the node. Filters are addressed by order index, which adding,
// lookup and audit share. Filing writes one field order and reads older layouts by version.
PN_DEFINE_DB_CLASS(PnDbPartFamilyItem, PnDbXTreeNode, L"PN_NETWORK_PART_FAMILY_ITEM", PnProxy::kObject, 25, 2042, -1)

namespace {

// The drawing's own default for a setting: the standard styles and rule sets (made when
// missing) and the current material; null for other attributes.
OxDbObjectId drawingDefaultFor(std::uint32_t attributeId, OxDbDatabase* db) {
  if (db == nullptr) return OxDbObjectId::kNull;
  const PnPartsListSlots& slots = pnPartsListSlots();
  const auto fromSlot = [db](OxDbObjectId (*slot)(OxDbDatabase*, bool)) {
    // A slot is a function pointer that may be unset; it then counts as having no default.
    return slot != nullptr ? slot(db, true) : OxDbObjectId::kNull;
  };
  switch (attributeId) {
    case PnPartsListSetting::kPipeStyle: return fromSlot(slots.defaultPipeStyleId);
    case PnPartsListSetting::kPipeRuleSet: return fromSlot(slots.defaultPipeRulesId);
    case PnPartsListSetting::kStructureStyle: return fromSlot(slots.defaultStructureStyleId);
    case PnPartsListSetting::kStructureRuleSet: return fromSlot(slots.defaultStructureRulesId);
    case PnPartsListSetting::kRenderMaterial: return db->currentMaterialId();
    default: return OxDbObjectId::kNull;
  }
}

// An id can be non-null and still not valid, so both are tested before a setting counts as
// present.
bool isUsable(const OxDbObjectId& id) { return !id.isNull() && id.isValid(); }

}  // namespace

Oxad::ErrorStatus PnDbPartFamilyItem::subGetClassID(WinGuid& classId) const {
  static std::optional<WinGuid> cached;
  return pnResolveComClassId(kClassIdStringId, cached, classId);
}

Oxad::ErrorStatus PnDbPartFamilyItem::setFamilyName(const EvRmCString& name) {
  return PnPartsListNode::assign(*this, m_familyName, name);
}

Oxad::ErrorStatus PnDbPartFamilyItem::setFamilyId(const EvRmCString& id) {
  return PnPartsListNode::assign(*this, m_familyId, id);
}

Oxad::ErrorStatus PnDbPartFamilyItem::setOrderIndex(std::int32_t orderIndex) {
  return PnPartsListNode::assign(*this, m_orderIndex, orderIndex);
}

Oxad::ErrorStatus PnDbPartFamilyItem::setDomain(std::int32_t domain) {
  return PnPartsListNode::assign(*this, m_domain, domain);
}

int PnDbPartFamilyItem::getPartType() const { return PnNetworkPartEnumMapMgr::getPartTypeId(m_partTypeName); }

Oxad::ErrorStatus PnDbPartFamilyItem::setPartType(int partTypeId) {
  return PnPartsListNode::assign(*this, m_partTypeName, PnNetworkPartEnumMapMgr::getPartTypeName(partTypeId));
}

// The stored name has a meaning only together with m_domain, since the two vocabularies are
// separate. Changing the domain without setting the shape again makes this look the old name up in
// the other vocabulary.
int PnDbPartFamilyItem::getShape() const {
  if (m_domain == PnDomain::ePipe) return PnNetworkPartEnumMapMgr::getSweptShapeId(m_shapeName);
  if (m_domain == PnDomain::eStructure) return PnNetworkPartEnumMapMgr::getBoundingShapeId(m_shapeName);
  return 0;
}

// The domain argument just picks the vocabulary; it is neither stored nor compared with m_domain.
// Pass the item's own domain, or getShape will look the name up in the wrong vocabulary. For other
// domains the shape name becomes empty.
Oxad::ErrorStatus PnDbPartFamilyItem::setShape(int domain, int shapeId) {
  EvRmCString name;
  if (domain == PnDomain::ePipe)
    name = PnNetworkPartEnumMapMgr::getSweptShapeName(shapeId);
  else if (domain == PnDomain::eStructure)
    name = PnNetworkPartEnumMapMgr::getBoundingShapeName(shapeId);
  return PnPartsListNode::assign(*this, m_shapeName, name);
}

OxDbObjectId PnDbPartFamilyItem::getDefaultSettingId(std::uint32_t attributeId) {
  // The node id is kept in the item after the first lookup, which is why this getter is not const.
  if (m_settingsNodeId.isNull()) m_settingsNodeId = PnvDrawingSettings::nodeId(database(), kSettingsNodePath, true);
  if (!m_settingsNodeId.isValid()) return OxDbObjectId::kNull;
  {
    const EvReadScope<OxDbObject> node(m_settingsNodeId);
    const IPnAttributeBin* bin = IPnAttributeBin::of(node.get());
    PnAttribute value(attributeId);
    // An attribute found on the node wins whatever id it holds, null included, so callers still
    // have to check the result.
    if (bin != nullptr && bin->getAttribute(value, nullptr)) return value.objectIdValue();
  }
  // The read scope above has ended here, so the node is not held open while the drawing's default
  // is made or when the node is opened for write below.
  const OxDbObjectId fallback = drawingDefaultFor(attributeId, database());
  if (!isUsable(fallback)) return OxDbObjectId::kNull;
  // Storing the fallback lets the next call for the same attribute find it on the node. Attributes
  // that do not hold an object id are not written.
  if (PnAttribute::isObjectIdKind(PnAttribute::kindOf(attributeId))) {
    const EvWriteScope<OxDbObject> node(m_settingsNodeId);
    if (IPnAttributeBin* bin = IPnAttributeBin::of(node.get())) {
      PnAttribute value(attributeId);
      value.setObjectIdValue(fallback);
      bin->setAttribute(value, nullptr);
    }
  }
  return fallback;
}

OxDbObjectId PnDbPartFamilyItem::getSizeFilterAt(int orderIndex) const {
  return PnPartsListTree::childAt<PnDbPartSizeFilter>(*this, orderIndex);
}

int PnDbPartFamilyItem::getSizeFilterCount() const { return getChildCount(); }

OxDbObjectId PnDbPartFamilyItem::addSizeFilter(OxDbObjectId& id, PnDbPartSizeFilter* filter) {
  id.setNull();
  if (filter == nullptr) return id;
  const int count = getSizeFilterCount();
  // The material is filled in for any domain and takes the default as it comes, even null. Style
  // and rule set are filled in for pipes and structures alone, and a null default leaves them as
  // they were.
  if (!isUsable(filter->getMaterialId())) filter->setMaterialId(getDefaultSettingId(PnPartsListSetting::kRenderMaterial));
  const bool pipe = m_domain == PnDomain::ePipe;
  if (pipe || m_domain == PnDomain::eStructure) {
    if (!isUsable(filter->getStyleId())) {
      const OxDbObjectId style =
          getDefaultSettingId(pipe ? PnPartsListSetting::kPipeStyle : PnPartsListSetting::kStructureStyle);
      if (!style.isNull()) filter->setStyleId(style);
    }
    if (!isUsable(filter->getRuleSetId())) {
      const OxDbObjectId rules =
          getDefaultSettingId(pipe ? PnPartsListSetting::kPipeRuleSet : PnPartsListSetting::kStructureRuleSet);
      if (!rules.isNull()) filter->setRuleSetId(rules);
    }
  }
  // If write access is refused, the null id is returned and the filter has not been added to the
  // tree, though it may already have received defaults above.
  if (assertWriteEnabled() != Oxad::eOk) return id;
  // Indexes start at 0, so the old count is the next free one: with filters at 0, 1 and 2 the new
  // one gets 3. This relies on the indexes having no gaps, which removal preserves by moving later
  // filters up.
  filter->setOrderIndex(count);
  addChild(id, filter);
  return id;
}

void PnDbPartFamilyItem::removeSizeFilter(const OxDbObjectId& filterId) {
  PnPartsListTree::remove<PnDbPartSizeFilter>(*this, filterId);
}

Oxad::ErrorStatus PnDbPartFamilyItem::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnDbXTreeNode::vexOutFields(filer, version); es != Oxad::eOk) return es;
  // vexInFields reads the fields in this same order, so a change here needs a matching change and
  // a version test there.
  filer->writeString(m_familyName);
  filer->writeString(m_familyId);
  filer->writeInt32(m_domain);
  filer->writeString(m_partTypeName);
  filer->writeString(m_shapeName);
  filer->writeInt32(m_orderIndex);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbPartFamilyItem::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  const EvClassReadScope scope(filer, kClassName);
  if (const Oxad::ErrorStatus es = PnDbXTreeNode::vexInFields(filer, version); es != Oxad::eOk) return es;
  // The values go into locals first and reach the members after the filer status has been checked,
  // so a failed read leaves the family's own fields unchanged.
  std::wstring name;
  std::wstring familyId;
  std::int32_t domain = 0;
  filer->readString(&name);
  filer->readString(&familyId);
  filer->readInt32(&domain);
  std::wstring partType;
  std::wstring shape;
  // The two version limits are independent. A record of version 340 has the two old values instead
  // of names but does have an order index; one of version 335 has neither names nor index; one of
  // version 350 has both.
  if (version >= kFirstVersionWithNames) {
    filer->readString(&partType);
    filer->readString(&shape);
  } else {
    // Two values of an older form stand where the names are now; the names follow from
    // the domain.
    std::int64_t discarded = 0;
    // The old values are unused but must be read, or the order index after them would be taken
    // from the wrong position.
    filer->readInt64(&discarded);
    filer->readInt64(&discarded);
    // Domain 1 becomes a circular pipe; any other domain, not just 2, becomes a junction structure
    // with a cylinder shape.
    const bool pipe = domain == static_cast<std::int32_t>(PnDomain::ePipe);
    partType = PnNetworkPartEnumMapMgr::getPartTypeName(pipe ? PnPartTypeId::ePipe : PnPartTypeId::eStructJunction);
    shape = pipe ? PnNetworkPartEnumMapMgr::getSweptShapeName(PnSweptShape::eCircular)
                 : PnNetworkPartEnumMapMgr::getBoundingShapeName(PnBoundingShape::eCylinder);
  }
  // Records without an order index leave the current one in place, which is 0 in a new item.
  std::int32_t orderIndex = m_orderIndex;
  if (version >= kFirstVersionWithOrderIndex) filer->readInt32(&orderIndex);
  if (filer->filerStatus() != Oxad::eOk) return filer->filerStatus();
  m_familyName = std::move(name);
  m_familyId = std::move(familyId);
  m_domain = domain;
  m_partTypeName = std::move(partType);
  m_shapeName = std::move(shape);
  m_orderIndex = orderIndex;
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbPartFamilyItem::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  return PnPartsListNode::zexOut(
      filer, [&] { return PnDbXTreeNode::zexOutFields(filer, version); }, kClassName);
}

Oxad::ErrorStatus PnDbPartFamilyItem::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  return PnPartsListNode::zexIn(
      filer, [&] { return PnDbXTreeNode::zexInFields(filer, version); }, kClassName);
}

Oxad::ErrorStatus PnDbPartFamilyItem::audit(OxDbAuditInfo* info) {
  const Oxad::ErrorStatus result = PnDbXTreeNode::audit(info);
  // The children are checked in the first pass alone, so one bad child is not reported again in a
  // later pass. The base class's result is returned whatever the child checks find.
  if (info == nullptr || info->auditPass() != OxDb::kAuditPass1) return result;
  const auto index = PnPartsListTree::byOrder<PnDbPartSizeFilter>(*this);
  PnPartsListNode::auditChildren(
      info, getChildCount(),
      [&index](int orderIndex) {
        const auto it = index.find(orderIndex);
        // A gap in the order yields a null id: with filters at 0 and 2, index 1 has no entry.
        return it == index.end() ? OxDbObjectId::kNull : it->second;
      },
      PnDbPartSizeFilter::desc());
  return result;
}
