// PnDbPartSizeFilter.cpp — the size filter's record, references, pay items and filing.
#include "partslist/PnDbPartSizeFilter.h"

#include <string>

#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataField.h"
#include "ev/EvClassReadScope.h"
#include "ev/EvOpenScope.h"
#include "land/PnDbRenderMaterialMapping.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"
#include "parts/PnComClassId.h"
#include "parts/PnNetworkPartRecord.h"
#include "partslist/PnPartsListNode.h"

// Keeps one part size's data record, order index, style, rule set and material references and pay
// items, and files them in drawings. Part data field calls go to the owned record, while changes
// to the other values go through a helper in PnPartsListNode. DWG writing and reading run in the
// same order: base class, record, then the fields the version allows, so a change to one side
// needs the same change to the other. After a read, the material reference is resolved before the
// pay items are read.
PN_DEFINE_DB_CLASS(PnDbPartSizeFilter, PnDbXTreeNode, L"PN_PART_SIZE_FILTER", PnProxy::kObject, 25, 2043, -1)

PnDbPartSizeFilter::PnDbPartSizeFilter() : m_record(std::make_unique<PnNetworkPartRecord>()) {
  m_record->setOwner(this);
}

// Defined here because the header only forward-declares PnNetworkPartRecord, and the unique_ptr
// needs the complete type to delete it.
PnDbPartSizeFilter::~PnDbPartSizeFilter() = default;

Oxad::ErrorStatus PnDbPartSizeFilter::subGetClassID(WinGuid& classId) const {
  // One cache serves all objects of the class, since the id depends only on the resource string.
  static std::optional<WinGuid> cached;
  return pnResolveComClassId(kClassIdStringId, cached, classId);
}

Oxad::ErrorStatus PnDbPartSizeFilter::setOrderIndex(std::int32_t orderIndex) {
  return PnPartsListNode::assign(*this, m_orderIndex, orderIndex);
}

Oxad::ErrorStatus PnDbPartSizeFilter::setStyleId(const OxDbObjectId& id) {
  return PnPartsListNode::assign(*this, m_styleId, id);
}

Oxad::ErrorStatus PnDbPartSizeFilter::setRuleSetId(const OxDbObjectId& id) {
  return PnPartsListNode::assign(*this, m_ruleSetId, id);
}

Oxad::ErrorStatus PnDbPartSizeFilter::setMaterialId(const OxDbObjectId& id) {
  return PnPartsListNode::assign(*this, m_materialId, id);
}

Oxad::ErrorStatus PnDbPartSizeFilter::setPayItems(const std::vector<PnPayItemId>& payItems) {
  return PnPartsListNode::assign(*this, m_payItems, payItems);
}

int PnDbPartSizeFilter::getPartDataFieldCount() const { return m_record ? m_record->getFieldCount() : 0; }

int PnDbPartSizeFilter::getPartDataField(int index, PnDataField& field) const {
  try {
    const int count = getPartDataFieldCount();
    // Only the upper bound is tested here. With 3 fields, index 3 stops on this line, while index
    // -1 passes it and is answered by the null check on the held field.
    if (count == 0 || index >= count) return eCatUnusableContext;
    const PnNetworkPartDataField* held = m_record->getFieldAt(index);
    if (held == nullptr) return eCatMissingObject;
    const PnDataField* value = held->getDataField();
    // A value without a header leaves the caller's field as it was, yet the status is still
    // eCatOk.
    if (value != nullptr && value->getHeader() != nullptr) value->copyTo(&field);
    return eCatOk;
  } catch (...) {
    return eCatUnusableContext;
  }
}

int PnDbPartSizeFilter::addPartDataField(const PnDataField& field) {
  // A refused write returns its Oxad status as a plain int, so callers can receive either that or
  // the record's own status.
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  return m_record ? static_cast<int>(m_record->addDataField(field)) : eCatOk;
}

int PnDbPartSizeFilter::removePartDataField(int contextId, int index) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  return m_record ? static_cast<int>(m_record->removeField(contextId, index)) : eCatOk;
}

Oxad::ErrorStatus PnDbPartSizeFilter::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnDbXTreeNode::vexOutFields(filer, version); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = m_record->vexOutFields(filer, version); es != Oxad::eOk) return es;
  // A record of an old version is read with one text after the part data: that text is
  // what such a record gets, so a reader of that version finds what it expects.
  if (version <= kLastVersionWithoutIds) return filer->writeString(std::wstring());
  filer->writeInt32(m_orderIndex);
  filer->writeHardPointerId(m_styleId);
  filer->writeHardPointerId(m_ruleSetId);
  filer->writeHardPointerId(m_materialId);
  // Version 335 ends with the empty text, 336 to 743 end with the material id, and 744 onwards add
  // the pay item count and items.
  if (version >= kFirstVersionWithPayItems) {
    filer->writeUInt32(static_cast<std::uint32_t>(m_payItems.size()));
    for (const PnPayItemId& item : m_payItems) item.dwgOutFields(filer, version);
  }
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbPartSizeFilter::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  const EvClassReadScope scope(filer, kClassName);
  if (const Oxad::ErrorStatus es = PnDbXTreeNode::vexInFields(filer, version); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = m_record->vexInFields(filer, version); es != Oxad::eOk) return es;
  if (version <= kLastVersionWithoutIds) {
    // The text is read only to move the filer past it; the order index, ids and pay items keep
    // their present values.
    std::wstring discarded;
    filer->readString(&discarded);
    return filer->filerStatus();
  }
  // Read into locals first, so a filer error leaves the order index and the ids unchanged. The
  // part data record has already been read by then.
  std::int32_t orderIndex = 0;
  OxDbHardPointerId style;
  OxDbHardPointerId ruleSet;
  OxDbHardPointerId material;
  filer->readInt32(&orderIndex);
  filer->readHardPointerId(&style);
  filer->readHardPointerId(&ruleSet);
  filer->readHardPointerId(&material);
  if (filer->filerStatus() != Oxad::eOk) return filer->filerStatus();
  m_orderIndex = orderIndex;
  m_styleId = style;
  m_ruleSetId = ruleSet;
  m_materialId = material;
  // Must follow the assignment of the rule set id, whose database supplies the fallback material.
  resolveMaterialRead();
  if (version >= kFirstVersionWithPayItems) readPayItems(filer, version);
  return filer->filerStatus();
}

void PnDbPartSizeFilter::resolveMaterialRead() {
  if (!m_materialId.isNull()) {
    OxDbObject* object = nullptr;
    if (oxdbOpenObject(object, m_materialId, OxDb::kForRead) == Oxad::eOk) {
      // An exact class match, so an object of a derived class is not taken for a material style.
      // The plain open is closed before the typed one below.
      const bool isMaterialStyle = object->isA() == PnDbRenderMaterialMapping::desc();
      object->close();
      if (isMaterialStyle) {
        const EvReadScope<PnDbRenderMaterialMapping> style(m_materialId);
        if (style.isOpen()) {
          const OxDbObjectId carried = style->getMaterialId();
          // Taken before m_materialId is overwritten, as a null carried id could not lead back to
          // the drawing.
          OxDbDatabase* db = m_materialId.database();
          m_materialId = carried.isNull() && db != nullptr ? db->globalMaterialId() : carried;
        }
      }
    }
  }
  // Catches both an id read as null and one that became null above. An id that could not be opened
  // is not null and stays as read.
  if (m_materialId.isNull())
    if (OxDbDatabase* db = m_ruleSetId.database()) m_materialId = db->globalMaterialId();
}

void PnDbPartSizeFilter::readPayItems(OxDbDwgFiler* filer, std::int16_t version) {
  m_payItems.clear();
  std::uint32_t count = 0;
  if (filer->readUInt32(&count) != Oxad::eOk) return;
  // Checked before the reserve, so a damaged count cannot ask for a huge allocation.
  if (!oxdbCheckCount(filer, count, PnPayItemId::minRecordBytes())) return;
  m_payItems.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    PnPayItemId item;
    // Items read before the failure stay in the list: if the third of three fails, two remain, and
    // vexInFields returns the filer's status.
    if (item.dwgInFields(filer, version) != Oxad::eOk) return;
    m_payItems.push_back(std::move(item));
  }
}

Oxad::ErrorStatus PnDbPartSizeFilter::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  return PnPartsListNode::zexOut(
      filer, [&] { return PnDbXTreeNode::zexOutFields(filer, version); }, kClassName);
}

Oxad::ErrorStatus PnDbPartSizeFilter::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  return PnPartsListNode::zexIn(
      filer, [&] { return PnDbXTreeNode::zexInFields(filer, version); }, kClassName);
}
