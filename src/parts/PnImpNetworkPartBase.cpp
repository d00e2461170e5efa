// PnImpNetworkPartBase.cpp — registration, part data lookup and caches of the network part base.
#include "parts/PnImpNetworkPartBase.h"

#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataField.h"
#include "ev/EvClassNumbers.h"
#include "ev/EvOpenScope.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxGeTol.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnAttribute.h"

#include <cmath>

// Looks up a network part's data by context and index and serves it as fields, texts, reals and
// attributes. A lookup tries the part's own record first and opens the part definition for read
// only when the own record has no such field. The combined record works differently: it is a
// rebuilt list holding the definition's fields and then the part's own. Changes to part data go to
// the own record alone, so they never alter the definition that other parts may use.
PN_DEFINE_VERSIONED_IMP_CLASS(PnImpNetworkPartBase, PnImpGeo)

namespace {

// The part data field of (context, index) in a part data record; null when absent.
const PnNetworkPartDataField* partFieldOf(const PnNetworkPartRecord* record, int contextId, int index) {
  // A missing key comes back from findField as a negative index and is passed on unchecked, so the
  // null result depends on getFieldAt answering null for such an index.
  return record ? record->getFieldAt(record->findField(contextId, index)) : nullptr;
}

// The catalog field of (context, index) in a part data record; null when absent.
const PnDataField* fieldOf(const PnNetworkPartRecord* record, int contextId, int index) {
  const PnNetworkPartDataField* field = partFieldOf(record, contextId, index);
  return field ? field->getDataField() : nullptr;
}

// Copies the text of a field: true for any field, the text only from a text field.
bool copyText(const PnDataField* field, EvRmCString& text) {
  // A field without a header, or one of another type, still counts as found and leaves the text as
  // the caller set it.
  const PnDataFieldHeader* header = field->getHeader();
  if (header != nullptr && header->getDataType() == PnDataType::eString) text = field->getStringValue();
  return true;
}

}  // namespace

void PnImpNetworkPartBase::appendFieldCopies(const PnNetworkPartRecord* record, PnDataRecord& destination) {
  if (record == nullptr) return;
  for (int i = 0; i < record->getFieldCount(); ++i) {
    const PnNetworkPartDataField* field = record->getFieldAt(i);
    // Entries without a catalog field are skipped, so positions in the destination need not match
    // those in the record.
    if (field == nullptr || field->getDataField() == nullptr) continue;
    // The copies share the record's headers: a part keeps these records of every size it
    // has, and a header with its texts is three times the size of a field.
    destination.appendField(new PnDataField(*field->getDataField()));
  }
}

PnImpNetworkPartBase::PnImpNetworkPartBase() = default;

PnImpNetworkPartBase::~PnImpNetworkPartBase() = default;

Oxad::ErrorStatus PnImpNetworkPartBase::setNetworkId(const OxDbObjectId& networkId) {
  m_networkId = networkId;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpNetworkPartBase::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  // The base fields are written while the arguments are evaluated, so the marker follows them and
  // receives their status. zexInFields has to read in the same order.
  return zexOutMarker(PnImpGeo::zexOutFields(filer, version), filer, kClassName);
}

Oxad::ErrorStatus PnImpNetworkPartBase::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  return zexInMarker(PnImpGeo::zexInFields(filer, version), filer, kClassName);
}

void PnImpNetworkPartBase::clearCatalogCache() {
  m_partTypeCache = 0;
  m_catalogId.clear();
  m_catalogPartId.clear();
  m_catalogPartName.clear();
  m_catalogPartDesc.clear();
}

bool PnImpNetworkPartBase::getPartDataText(int contextId, int index, EvRmCString& text) const {
  // The own field decides even when it holds no text: the answer is then true with the text
  // untouched, and the definition is not asked.
  if (const PnDataField* own = fieldOf(m_partRecord.get(), contextId, index)) return copyText(own, text);
  if (!m_partDefId.isValid()) return false;
  // The definition stays open while its field is read.
  const EvReadScope<PnDbNetworkPartDef> definition(m_partDefId);
  if (!definition.isOpen()) return false;
  const PnDataField* field = fieldOf(definition->getPartRecord(), contextId, index);
  return field ? copyText(field, text) : false;
}

const PnDataRecord& PnImpNetworkPartBase::refreshPartDataRecord() {
  // Without this, each refresh would append a second set of fields. The returned reference is to
  // the member itself, so the next refresh changes what an earlier caller sees.
  m_combinedRecord.clear();
  appendPartDataRecord(m_combinedRecord);
  return m_combinedRecord;
}

void PnImpNetworkPartBase::appendPartDataRecord(PnDataRecord& record) const {
  if (m_partDefId.isValid()) {
    const EvReadScope<PnDbNetworkPartDef> definition(m_partDefId);
    // Nothing is merged by key: four definition fields and two own fields give six entries, even
    // when a key occurs in both. The definition's entry then comes first, the reverse of
    // findPartDataField, where the own field wins.
    if (definition.isOpen()) appendFieldCopies(definition->getPartRecord(), record);
  }
  appendFieldCopies(m_partRecord.get(), record);
}

std::uint16_t PnImpNetworkPartBase::getFrameworkNumber() { return EvClassNumbers::numberOf(desc()); }

const PnNetworkPartDataField* PnImpNetworkPartBase::findPartDataField(int contextId, int index) const {
  if (const PnNetworkPartDataField* own = partFieldOf(m_partRecord.get(), contextId, index)) return own;
  if (!m_partDefId.isValid()) return nullptr;
  // The definition is a drawing object: its field stays where it is after the close.
  const EvReadScope<PnDbNetworkPartDef> definition(m_partDefId);
  return definition.isOpen() ? partFieldOf(definition->getPartRecord(), contextId, index) : nullptr;
}

const PnDataField* PnImpNetworkPartBase::getPartDataFieldValue(int contextId, int index) const {
  const PnNetworkPartDataField* field = findPartDataField(contextId, index);
  return field ? field->getDataField() : nullptr;
}

double PnImpNetworkPartBase::getPartDataDouble(int contextId, int index) const {
  const PnDataField* field = getPartDataFieldValue(contextId, index);
  const PnDataFieldHeader* header = field ? field->getHeader() : nullptr;
  // A missing field also ends here, because its header is null, so callers cannot tell an absent
  // value from a stored 0.0.
  if (header == nullptr || header->getDataType() != PnDataType::eDouble) return 0.0;
  const double value = field->getDoubleValue();
  OxDbDatabase* db = database() ? database() : oxdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return value;
  const double factor = PnNetworkUtils::getUnitsScaleToDrawing(db, field);
  // A factor within tolerance of zero means no conversion, as multiplying would wipe out the
  // value. A value of 2.0 with factor 12 gives 24.0, but with factor 0 it stays 2.0.
  return std::fabs(factor) <= OxGeContext::gTol.equalPoint() ? value : value * factor;
}

double PnImpNetworkPartBase::getWallThickness() const { return getPartDataDouble(PnContextId::eWallThickness, 0); }

double PnImpNetworkPartBase::getRimToSumpHeight() const {
  return getPartDataDouble(PnContextId::eStructRimToSumpHeight, 0);
}

Oxad::ErrorStatus PnImpNetworkPartBase::removePartDataField(int contextId, int index) {
  if (m_partRecord == nullptr) return Oxad::eNullObjectId;
  return m_partRecord->removeField(contextId, index);
}

Oxad::ErrorStatus PnImpNetworkPartBase::setRuntimePartDataField(const PnDataField& field) {
  const PnDataFieldHeader* header = field.getHeader();
  // The data source is tested before the own record, so a field of another source gets the refusal
  // code even when the part has no record.
  if (header == nullptr || header->getDataSource() != PnDataSource::eRuntimeAppend)
    return m_partDefId.isValid() ? static_cast<Oxad::ErrorStatus>(eCatBadArguments) : Oxad::eNullObjectId;
  if (m_partRecord == nullptr) return Oxad::eKeyNotFound;
  const int existing = m_partRecord->findField(field.getContextId(), field.getIndex());
  // The old field must go first: lookups take the first match, so a field added behind it would
  // stay hidden. If the add then fails, the key is left without an own field and lookups fall back
  // to the definition.
  if (existing >= 0) m_partRecord->removeFieldAt(existing);
  return m_partRecord->addDataField(field);
}

bool PnImpNetworkPartBase::getPartDataAttribute(PnAttribute& attribute) const {
  if (!PnNetworkUtils::isFlagBit11Clear(attribute.id())) return false;
  // The masked bits of the attribute id serve directly as the context id. The id carries no index
  // here, so only field 0 of that context can answer.
  const int contextId = static_cast<int>(attribute.id() & PnNetworkUtils::kAttributeIndexMask);
  const PnNetworkPartDataField* field = findPartDataField(contextId, 0);
  return field != nullptr && field->toAttribute(attribute);
}
