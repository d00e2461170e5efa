// PnImpNetworkPartBase.cpp — registration, part data lookup and caches of the network part base.
#include "parts/PnImpNetworkPartBase.h"

#include "catalog/PnDataField.h"
#include "ev/EvOpenScope.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnPartDataIds.h"

PN_DEFINE_VERSIONED_IMP_CLASS(PnImpNetworkPartBase, PnImpGeo)

namespace {

// The catalog field of (context, index) in a part data record; null when absent.
const PnDataField* fieldOf(const PnNetworkPartRecord* record, int contextId, int index) {
  if (record == nullptr) return nullptr;
  const PnNetworkPartDataField* field = record->getFieldAt(record->findField(contextId, index));
  return field ? field->getDataField() : nullptr;
}

// Copies the text of a field: true for any field, the text only from a text field.
bool copyText(const PnDataField* field, EvRmCString& text) {
  const PnDataFieldHeader* header = field->getHeader();
  if (header != nullptr && header->getDataType() == PnDataType::eString) text = field->getStringValue();
  return true;
}

}  // namespace

void PnImpNetworkPartBase::appendFieldCopies(const PnNetworkPartRecord* record, PnDataRecord& destination) {
  if (record == nullptr) return;
  for (int i = 0; i < record->getFieldCount(); ++i) {
    const PnNetworkPartDataField* field = record->getFieldAt(i);
    if (field == nullptr || field->getDataField() == nullptr) continue;
    auto* copy = new PnDataField;
    field->getDataField()->copyTo(copy);
    destination.appendField(copy);
  }
}

PnImpNetworkPartBase::PnImpNetworkPartBase() = default;

PnImpNetworkPartBase::~PnImpNetworkPartBase() = default;

Oxad::ErrorStatus PnImpNetworkPartBase::setNetworkId(const OxDbObjectId& networkId) {
  m_networkId = networkId;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpNetworkPartBase::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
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
  if (const PnDataField* own = fieldOf(m_partRecord.get(), contextId, index)) return copyText(own, text);
  if (!m_partDefId.isValid()) return false;
  // The definition stays open while its field is read.
  const EvReadScope<PnDbNetworkPartDef> definition(m_partDefId);
  if (!definition.isOpen()) return false;
  const PnDataField* field = fieldOf(definition->getPartRecord(), contextId, index);
  return field ? copyText(field, text) : false;
}

const PnDataRecord& PnImpNetworkPartBase::refreshPartDataRecord() {
  m_combinedRecord.clear();
  if (m_partDefId.isValid()) {
    const EvReadScope<PnDbNetworkPartDef> definition(m_partDefId);
    if (definition.isOpen()) appendFieldCopies(definition->getPartRecord(), m_combinedRecord);
  }
  appendFieldCopies(m_partRecord.get(), m_combinedRecord);
  return m_combinedRecord;
}

Oxad::ErrorStatus PnImpNetworkPartBase::removeAllProfileViews() { return Oxad::eNotImplemented; }

Oxad::ErrorStatus PnImpNetworkPartBase::removeProfileView(const OxDbObjectId&) { return Oxad::eNotImplemented; }
