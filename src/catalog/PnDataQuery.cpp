// PnDataQuery.cpp — what a catalog search asks for: part attributes and wanted field values.
#include "catalog/PnDataQuery.h"

#include <algorithm>

#include "catalog/PnDataField.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"

namespace {
// The path angle is searched in degrees.
constexpr int kPathAngleContextId = 101;
constexpr wchar_t kDegreeUnits[] = L"deg";
}  // namespace

PnDataQuery::PnDataQuery() { reset(); }

PnDataQuery::~PnDataQuery() { reset(); }

// The constructor and the destructor both run this, so a query that has been reset starts from the
// same state as a new one. Clearing the set marks along with the types is what makes a slot stop
// counting.
void PnDataQuery::reset() {
  std::fill(std::begin(m_connectionTypeSet), std::end(m_connectionTypeSet), false);
  std::fill(std::begin(m_connectionTypes), std::end(m_connectionTypes), 0);
  m_domain = 0;
  m_partType = 0;
  m_partShape = 0;
  m_placeholderFilter = eEither;
  m_hiddenFilter = eOnlyUnmarked;
  m_partFamilyId.clear();
  m_partSubtype.clear();
  m_searchRecord.clear();
}

// Slots count from 1, so slot 1 reads entry 0. A slot outside 1 to 4, such as 0 or 5, answers
// false instead of reading past the array.
bool PnDataQuery::isConnectionTypeSet(int slot) const {
  return slot >= 1 && slot <= kConnectionSlots && m_connectionTypeSet[slot - 1];
}

// Type 0 marks the slot as set just like other types. The slot is not range-checked here; the four
// public setters pass the fixed numbers 1 to 4.
void PnDataQuery::setConnectionType(int slot, std::int32_t type) {
  m_connectionTypes[slot - 1] = type;
  m_connectionTypeSet[slot - 1] = true;
}

// The search record owns the new field once it is appended. The pointer returned is there so that
// the overloads can store the value, in the type already written to the header.
PnDataField* PnDataQuery::appendSearchField(int contextId, int index, std::uint32_t dataType, const EvRmCString& code) {
  auto* field = new PnDataField;
  PnDataFieldHeader* header = field->getHeader();
  header->setContextId(contextId);
  header->setContextName(PnNetworkPartEnumMapMgr::getContextName(contextId));
  header->setIndex(index);
  header->setCode(code);
  header->setDataType(dataType);
  m_searchRecord.appendField(field);
  return field;
}

void PnDataQuery::addSearchField(int contextId, int index) {
  PnDataField* field = appendSearchField(contextId, index, PnDataType::eInteger, EvRmCString());
  field->setIntValue(0);
  // The 0 stored above is a filler; this mark is what makes the field match whatever value a size
  // has.
  field->getHeader()->setMatchAny(true);
}

void PnDataQuery::addSearchField(int contextId, int index, bool value, const EvRmCString& code) {
  appendSearchField(contextId, index, PnDataType::eBoolean, code)->setBoolValue(value);
}

void PnDataQuery::addSearchField(int contextId, int index, int value, const EvRmCString& code) {
  appendSearchField(contextId, index, PnDataType::eInteger, code)->setIntValue(value);
}

void PnDataQuery::addSearchField(int contextId, int index, const EvRmCString& value, const EvRmCString& code) {
  appendSearchField(contextId, index, PnDataType::eString, code)->setStringValue(value);
}

void PnDataQuery::addSearchField(int contextId, int index, double value, const EvRmCString& code) {
  PnDataField* field = appendSearchField(contextId, index, PnDataType::eDouble, code);
  field->setDoubleValue(value);
  if (contextId == kPathAngleContextId) field->getHeader()->setUnits(kDegreeUnits);
}

void PnDataQuery::addSearchField(const PnDataField* field) {
  if (field == nullptr) return;
  auto* copy = new PnDataField;
  field->copyTo(copy);
  m_searchRecord.appendField(copy);
}
