// PnNetworkPartRecord.cpp — field lookups, edits, the cached catalog record and filing.
#include "parts/PnNetworkPartRecord.h"

#include <algorithm>

#include "parts/PnPartDataStatus.h"
#include "win/WinNoCase.h"

// Keeps part data fields in an ordered list and, on request, a second set of copies as a catalog
// record. Lookups walk the list from the front and answer positions, which the positional edits
// take. The keyed edits note whether the cached record is in step before they change the list,
// then make the same change in it, while getDataRecord rebuilds it in full. Copying and reading
// drop the cache, since both replace the list under it.
PN_DEFINE_VERSIONED_IMP_CLASS(PnNetworkPartRecord, PnImpObj)

namespace {

// A field of the list as a catalog field (null for a missing field).
const PnDataField* catalogFieldOf(const PnNetworkPartDataField* field) {
  return field ? field->getDataField() : nullptr;
}

// The caller owns the copy; here it goes straight into the cached record, so the list and the
// cache do not share field objects.
PnDataField* copyOf(const PnDataField& field) {
  auto* copy = new PnDataField;
  field.copyTo(copy);
  return copy;
}

}  // namespace

PnNetworkPartRecord::PnNetworkPartRecord() : m_fields(this) {}

PnNetworkPartRecord::~PnNetworkPartRecord() = default;

int PnNetworkPartRecord::findField(int contextId, int index) const {
  for (int i = 0; i < m_fields.count(); ++i) {
    const PnDataField* field = catalogFieldOf(m_fields.at(i));
    // With two fields of the same key, the later one is found only once the first is gone.
    if (field != nullptr && field->getContextId() == contextId && field->getIndex() == index) return i;
  }
  return -1;
}

int PnNetworkPartRecord::findFieldByContext(int contextId) const {
  for (int i = 0; i < m_fields.count(); ++i) {
    const PnDataField* field = catalogFieldOf(m_fields.at(i));
    if (field != nullptr && field->getContextId() == contextId) return i;
  }
  return -1;
}

int PnNetworkPartRecord::findFieldByName(const EvRmCString& name) const {
  for (int i = 0; i < m_fields.count(); ++i) {
    const PnDataField* field = catalogFieldOf(m_fields.at(i));
    const PnDataFieldHeader* header = field ? field->getHeader() : nullptr;
    // The header is tested first because the code is read from it; a field without one cannot
    // match a name.
    if (header != nullptr && WinNoCase::equals(header->getCode(), name)) return i;
  }
  return -1;
}

int PnNetworkPartRecord::getMaxIndex(int contextId) const {
  // Starting at 0 means that a context without fields and one whose highest index is 0 answer the
  // same. Indexes 1, 4 and 2 give 4.
  int highest = 0;
  for (int i = 0; i < m_fields.count(); ++i) {
    const PnDataField* field = catalogFieldOf(m_fields.at(i));
    if (field != nullptr && field->getContextId() == contextId) highest = std::max(highest, field->getIndex());
  }
  return highest;
}

Oxad::ErrorStatus PnNetworkPartRecord::appendField(PnNetworkPartDataField* field) {
  if (field == nullptr) return Oxad::eKeyNotFound;
  m_fields.append(field);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnNetworkPartRecord::setFieldAt(int position, PnNetworkPartDataField* field) {
  if (!m_fields.inRange(position)) return Oxad::eOutOfRange;
  if (field == nullptr) return Oxad::eKeyNotFound;
  // The count stays the same, so isCacheInStep cannot notice the replacement; getDataRecord brings
  // the new field into the cache.
  m_fields.setAt(position, field);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnNetworkPartRecord::removeFieldAt(int position) {
  if (!m_fields.inRange(position)) return Oxad::eOutOfRange;
  m_fields.removeAt(position);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnNetworkPartRecord::getDataRecord(PnDataRecord*& record) {
  // The same record object is reused by later calls, so a pointer handed out earlier shows the new
  // contents. It ends with the cache, which copyFrom and vexInFields destroy.
  if (m_cache == nullptr) m_cache = std::make_unique<PnDataRecord>();
  m_cache->clear();
  record = m_cache.get();
  for (int i = 0; i < getFieldCount(); ++i) {
    const PnDataField* field = catalogFieldOf(getFieldAt(i));
    // With a field missing at position 2, the cache keeps the copies of 0 and 1. Its count then
    // differs from the list's, so it does not pass for one in step.
    if (field == nullptr) return Oxad::eKeyNotFound;
    m_cache->appendField(copyOf(*field));
  }
  return Oxad::eOk;
}

Oxad::ErrorStatus PnNetworkPartRecord::setFromDataRecord(const PnDataRecord* record) {
  // The source may be the cache itself, obtained from getDataRecord and handed back. Clearing it
  // here would empty it before its fields are copied.
  if (m_cache != nullptr && m_cache.get() != record) m_cache->clear();
  if (record == nullptr) return Oxad::eKeyNotFound;
  removeAllFields();
  for (const PnDataField* field : record->fields()) {
    // The old fields are gone by now, and the ones copied before the null entry stay in the list.
    if (field == nullptr) return Oxad::eKeyNotFound;
    m_fields.append(new PnNetworkPartDataField(*field));
  }
  return Oxad::eOk;
}

Oxad::ErrorStatus PnNetworkPartRecord::addDataField(const PnDataField& field) {
  // Taken before the append, which changes the count: 3 cached and 3 listed fields are in step,
  // but after the append it would be 3 against 4.
  const bool inStep = isCacheInStep();
  m_fields.append(new PnNetworkPartDataField(field));
  if (inStep) m_cache->appendField(copyOf(field));
  return Oxad::eOk;
}

Oxad::ErrorStatus PnNetworkPartRecord::removeField(int contextId, int index) {
  // Must be read before the removal, for the same reason as in addDataField.
  const bool inStep = isCacheInStep();
  int position = -1;
  for (int i = 0; i < getFieldCount() && position < 0; ++i) {
    const PnDataField* field = catalogFieldOf(getFieldAt(i));
    if (field != nullptr && field->getContextId() == contextId && field->getIndex() == index) position = i;
  }
  if (position < 0) return PnPartDataStatus::eFieldNotServed;
  if (const Oxad::ErrorStatus es = removeFieldAt(position); es != Oxad::eOk) return es;
  if (!inStep) return Oxad::eOk;
  const auto& cached = m_cache->fields();
  // The cached copy is looked up by key, so its position need not be the one found in the list.
  const auto it = std::find_if(cached.begin(), cached.end(), [&](const PnDataField* field) {
    return field != nullptr && field->getContextId() == contextId && field->getIndex() == index;
  });
  // The detached copy no longer belongs to the cache and is deleted here.
  if (it != cached.end()) delete m_cache->detachFieldAt(static_cast<int>(it - cached.begin()));
  return Oxad::eOk;
}

Oxad::ErrorStatus PnNetworkPartRecord::copyFrom(const PnImpObj* other) {
  const PnNetworkPartRecord* source = cast(other);
  if (source == nullptr) return Oxad::eInvalidInput;
  if (source == this) return Oxad::eOk;
  if (const Oxad::ErrorStatus es = PnImpObj::copyFrom(other); es != Oxad::eOk) return es;
  // A cache of as many fields as the copy would pass for one in step with other fields.
  m_cache.reset();
  return m_fields.copyFrom(source->m_fields);
}

Oxad::ErrorStatus PnNetworkPartRecord::audit(OxDbAuditInfo* info) {
  PnImpObj::audit(info);
  if (ownerObject() != nullptr) m_fields.audit(info);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnNetworkPartRecord::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnImpObj::vexOutFields(filer, version); es != Oxad::eOk) return es;
  return m_fields.vexOutFields(filer, version);
}

Oxad::ErrorStatus PnNetworkPartRecord::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnImpObj::vexInFields(filer, version); es != Oxad::eOk) return es;
  // Dropped before the list is read, so a read that fails midway leaves no cache of the old
  // fields. A failure in the base class returns earlier, with list and cache both untouched.
  m_cache.reset();
  return m_fields.vexInFields(filer, version);
}

Oxad::ErrorStatus PnNetworkPartRecord::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  // The fields are not passed to this filer here; the base class status and the class name go to
  // the marker helper.
  return zexOutMarker(PnImpObj::zexOutFields(filer, version), filer, kClassName);
}

Oxad::ErrorStatus PnNetworkPartRecord::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  return zexInMarker(PnImpObj::zexInFields(filer, version), filer, kClassName);
}
