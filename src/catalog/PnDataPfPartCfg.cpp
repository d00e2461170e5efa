// PnDataPfPartCfg.cpp — a part family's configuration: domain, part type, subtype, content type, shape, custom sizing.
#include "catalog/PnDataPfPartCfg.h"

#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnNetworkCatDef.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"

namespace {

// Content types run from 1 to 4; a family that names none holds every kind (4).
constexpr std::int32_t kLastContentType = 4;

bool hasType(const PnDataField* field, std::uint32_t type) {
  return field != nullptr && field->getHeader()->getDataType() == type;
}

// The status of reading a text field: -201 absent, -202 not text.
int textStatus(const PnDataField* field) {
  if (field == nullptr) return eCatUnusableContext;
  return hasType(field, PnDataType::eString) ? eCatOk : eCatWrongDataType;
}

// Ignores the null that obtain returns when it cannot make a field, so the text setters need no
// test of their own; they also report nothing to their caller.
void writeText(PnDataField* field, const EvRmCString& text) {
  if (field == nullptr) return;
  field->setStringValue(text);
  field->getHeader()->setDataType(PnDataType::eString);
}

}  // namespace

// Both sightings are discarded, and a null table simply leaves every slot null.
PnDataPfPartCfg::PnDataPfPartCfg(PnDataRawTable* table) {
  bool sawDomain = false;
  bool sawPartType = false;
  if (table != nullptr) bind(table, sawDomain, sawPartType);
}

void PnDataPfPartCfg::clear() {
  m_table = nullptr;
  m_domain = m_partType = m_subtype = m_contentType = m_shape = m_customSizing = nullptr;
}

// Needs a non-null table, which both callers check. Clearing first ensures that a context the new
// table lacks does not keep a pointer into the old one.
void PnDataPfPartCfg::bind(PnDataRawTable* table, bool& sawDomain, bool& sawPartType) {
  clear();
  m_table = table;
  PnDataField* found = nullptr;
  // This domain is only a fallback, replaced when the loop below meets a domain constant. It does
  // not set sawDomain, so a family with no domain constant gets -201 from initialize although
  // getDomain can read the column.
  if (table->findColumnField(PnContextId::eCatalogDomain, found) != PnDataRawTable::eAnyKind &&
      hasType(found, PnDataType::eString))
    m_domain = found;
  for (int i = 0; i < table->getConstantColumnCount(); ++i) {
    PnDataField* field = table->getConstantColumnAt(i);
    if (field == nullptr) continue;
    switch (field->getContextId()) {
      case PnContextId::eCatalogDomain:
        m_domain = field;
        sawDomain = true;
        break;
      case PnContextId::eCatalogPartType:
        m_partType = field;
        sawPartType = true;
        break;
      case PnContextId::eCatalogSubType: m_subtype = field; break;
      case PnContextId::eCustomPartSizingFlag: m_customSizing = field; break;
      case PnContextId::eContentType: m_contentType = field; break;
      // Both shape contexts share one slot, and the domain later decides which vocabulary applies.
      // If the table has both, the later constant is kept.
      case PnContextId::eSweptShape:
      case PnContextId::eStructBoundingShape: m_shape = field; break;
      default: break;
    }
  }
}

// A null table returns before bind, so an earlier binding stays in force. With -201 the new table
// is bound all the same, and the fields that were found can be read and written.
void PnDataPfPartCfg::initialize(int& status, PnDataRawTable* table) {
  if (table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  bool sawDomain = false;
  bool sawPartType = false;
  bind(table, sawDomain, sawPartType);
  status = (sawDomain && sawPartType) ? eCatOk : eCatUnusableContext;
}

void PnDataPfPartCfg::getDomain(int& status, std::int32_t& id) const {
  // Unless the field is present and holds text, `id` keeps the caller's value; getPartType follows
  // the same rule for -201 and -202.
  status = textStatus(m_domain);
  if (status == eCatOk) id = PnNetworkPartEnumMapMgr::getDomainId(m_domain->getStringValue());
}

void PnDataPfPartCfg::getPartType(int& status, std::int32_t& id) const {
  status = textStatus(m_partType);
  if (status != eCatOk) return;
  // The vocabulary answers a negative id for a name it does not hold.
  id = PnNetworkPartEnumMapMgr::getPartTypeId(m_partType->getStringValue());
  // An unknown name is turned into id 0 with -203, so callers do not see the vocabulary's negative
  // id.
  if (id <= 0) {
    id = 0;
    status = eCatEmptyText;
  }
}

void PnDataPfPartCfg::getPartSubtype(int& status, EvRmCString& text) const {
  status = textStatus(m_subtype);
  if (status != eCatOk) return;
  text = m_subtype->getStringValue();
  // The text has already been copied out, so with -203 the caller holds an empty string, not its
  // old value.
  if (text.isEmpty()) status = eCatEmptyText;
}

void PnDataPfPartCfg::getPartShape(int& status, std::int32_t& id) const {
  std::int32_t domain = 0;
  // A shape name can be interpreted only through the domain, so the domain's failure is passed on
  // first: without a domain the answer is -201 even if a shape field exists.
  getDomain(status, domain);
  id = 0;
  if (status != eCatOk || m_shape == nullptr) return;
  if (!hasType(m_shape, PnDataType::eString)) {
    status = eCatWrongDataType;
    return;
  }
  // A domain that is neither structure nor pipe leaves the id at 0 with status 0, just as an
  // absent shape field does.
  if (domain == PnDomain::eStructure) id = PnNetworkPartEnumMapMgr::getBoundingShapeId(m_shape->getStringValue());
  else if (domain == PnDomain::ePipe) id = PnNetworkPartEnumMapMgr::getSweptShapeId(m_shape->getStringValue());
}

// Not const, because reading a stored value above the limit also changes the field.
void PnDataPfPartCfg::getContentType(int& status, std::int32_t& value) {
  value = 0;
  if (m_contentType == nullptr) {
    if (m_domain == nullptr) {
      status = eCatUnusableContext;
      return;
    }
    value = kLastContentType;
    status = eCatOk;
    return;
  }
  if (!hasType(m_contentType, PnDataType::eInteger)) {
    status = eCatWrongDataType;
    return;
  }
  const int stored = m_contentType->getIntValue();
  // A stored 5 is reset to 0 and reported as -204; the next call then finds 0 and answers -201, so
  // the same field gives two different statuses in a row.
  if (stored == 0) {
    status = eCatUnusableContext;
  } else if (stored > kLastContentType) {
    m_contentType->setIntValue(0);
    status = eCatBadArguments;
  } else {
    value = stored;
    status = eCatOk;
  }
}

void PnDataPfPartCfg::getCustomSizing(int& status, bool& value) const {
  value = false;
  status = eCatOk;
  if (m_customSizing == nullptr) return;
  if (!hasType(m_customSizing, PnDataType::eBoolean)) {
    status = eCatWrongDataType;
    return;
  }
  value = m_customSizing->getBoolValue();
}

// `slot` refers to the member itself, so a field made here is remembered and the next setter
// reuses it instead of adding a second constant. The status of createField is not passed on; a
// null return is the only sign of failure.
PnDataField* PnDataPfPartCfg::obtain(PnDataField*& slot, int contextId, bool* made) {
  if (made != nullptr) *made = false;
  if (slot != nullptr) return slot;
  const PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  if (m_table == nullptr || definitions == nullptr) return nullptr;
  int status = eCatOk;
  PnDataField* field = nullptr;
  definitions->createField(status, contextId, 0, field);
  if (field == nullptr) return nullptr;
  // The table keeps the field from here on; the slot merely points at it.
  m_table->appendConstantColumn(field);
  if (made != nullptr) *made = true;
  slot = field;
  return field;
}

void PnDataPfPartCfg::setDomain(std::int32_t id) {
  writeText(obtain(m_domain, PnContextId::eCatalogDomain), PnNetworkPartEnumMapMgr::getDomainName(id));
}

void PnDataPfPartCfg::setPartType(std::int32_t id) {
  writeText(obtain(m_partType, PnContextId::eCatalogPartType), PnNetworkPartEnumMapMgr::getPartTypeName(id));
}

void PnDataPfPartCfg::setPartSubtype(const EvRmCString& text) {
  writeText(obtain(m_subtype, PnContextId::eCatalogSubType), text);
}

void PnDataPfPartCfg::setContentType(std::int32_t value) {
  PnDataField* field = obtain(m_contentType, PnContextId::eContentType);
  if (field == nullptr) return;
  field->setIntValue(value);
  field->getHeader()->setDataType(PnDataType::eInteger);
}

void PnDataPfPartCfg::setCustomSizing(bool value) {
  bool made = false;
  PnDataField* field = obtain(m_customSizing, PnContextId::eCustomPartSizingFlag, &made);
  if (field == nullptr) return;
  field->setBoolValue(value);
  field->getHeader()->setDataType(PnDataType::eBoolean);
  // An existing field is changed without touching the table's flag. m_table cannot be null here,
  // because `made` becomes true only after obtain has appended to it.
  if (made) m_table->setCustomSizing(value);
}

// Zero stands for an absent or non-text domain. It matches neither pipe (1) nor structure (2), so
// setPartShape then does nothing.
std::int32_t PnDataPfPartCfg::domainOrZero() const {
  if (!hasType(m_domain, PnDataType::eString)) return 0;
  return PnNetworkPartEnumMapMgr::getDomainId(m_domain->getStringValue());
}

void PnDataPfPartCfg::setPartShape(std::int32_t id) {
  // The domain must be set before the shape: for a domain other than pipe or structure the call
  // returns without storing or reporting anything.
  const std::int32_t domain = domainOrZero();
  if (domain != PnDomain::ePipe && domain != PnDomain::eStructure) return;
  if (m_shape == nullptr && m_table != nullptr) {
    PnDataField* found = nullptr;
    if (m_table->findColumnField(PnContextId::eStructBoundingShape, found) != PnDataRawTable::eAnyKind)
      m_shape = found;
  }
  // This context matters only if obtain has to make the field; an existing one keeps its own
  // context and just receives the new name.
  const int shapeContext = domain == PnDomain::ePipe ? PnContextId::eSweptShape : PnContextId::eStructBoundingShape;
  PnDataField* field = obtain(m_shape, shapeContext);
  writeText(field, domain == PnDomain::eStructure ? PnNetworkPartEnumMapMgr::getBoundingShapeName(id)
                                                  : PnNetworkPartEnumMapMgr::getSweptShapeName(id));
}
