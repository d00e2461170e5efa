// PnuPartFamilyRules.cpp — a part family's configured fields, size key fields and column names.
#include "catalog/tools/PnuPartFamilyRules.h"

#include <utility>

#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataPartFamily.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnNetworkCatDef.h"
#include "catalog/tools/PnuCalcExpression.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "win/WinNoCase.h"

namespace {

using ContextIndex = std::pair<int, int>;

// Domains 1 and 2. For other domains makePartRecord yields just the conditional test and
// makeSizeKeyRecord just the part size name.
bool hasCatalogFile(std::int32_t domain) { return domain == PnDomain::ePipe || domain == PnDomain::eStructure; }

}  // namespace

std::int32_t PnuPartFamilyRules::getContentType() const { return m_family->getContentType(); }
std::int32_t PnuPartFamilyRules::getDomain() const { return m_family->getDomain(); }
std::int32_t PnuPartFamilyRules::getPartType() const { return m_family->getPartType(); }

// Works in two passes: first it gathers context and index pairs, then it turns each pair into a
// field the record owns. A failure in the second pass leaves the fields inserted so far in the
// record, so a caller must check the status before using it.
void PnuPartFamilyRules::makePartRecord(int& status, PnDataRecord& record) {
  status = eCatOk;
  const PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  if (definitions == nullptr) {
    status = eCatMissingObject;
    return;
  }
  std::vector<ContextIndex> pairs;
  const std::int32_t domain = getDomain();
  if (hasCatalogFile(domain)) {
    // A scratch record that dies with this block, so nothing but plain numbers is carried out of
    // it.
    PnDataRecord configured;
    definitions->addFieldToRecord(domain, getPartType(), configured, false);
    for (const PnDataField* field : configured.fields()) {
      if (field == nullptr) continue;
      const int context = field->getContextId();
      int index = field->getIndex();
      if (!definitions->hasZeroIndexField(context)) {
        int indexStatus = eCatOk;
        m_family->getNextContextIndex(indexStatus, context, index);
      }
      pairs.emplace_back(context, index);
    }
  }
  const PnDataRawTable* table = m_family->getTable();
  // Added for every domain and last, so it follows the configured fields. The -1 is never looked
  // up, since a missing table ends the call just below.
  pairs.emplace_back(PnContextId::eConditionalTest,
                     table != nullptr ? table->getNextContextIndex(PnContextId::eConditionalTest) : -1);
  if (table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  int position = 0;
  for (auto [context, index] : pairs) {
    // Overrides the index gathered above, also for the conditional test, which has not been
    // checked against the definitions before.
    if (definitions->hasZeroIndexField(context)) index = 0;
    PnDataField* column = nullptr;
    PnDataField* field = nullptr;
    // The record owns what it holds: a column of the table comes as a copy sharing its
    // header, never as the table's own field, which the table deletes.
    if (table->findField(context, index, column) != PnDataRawTable::eAnyKind && column != nullptr) {
      field = new PnDataField(*column);
    } else {
      definitions->createField(status, context, index, field);
      if (status != eCatOk || field == nullptr) {
        delete field;
        // A creation that reports success without a field still counts as a failure; any other
        // status reaches the caller unchanged.
        if (status == eCatOk) status = eCatMissingObject;
        return;
      }
    }
    // Counting up from 0 keeps the order of the pairs and pushes the record's own fields back:
    // with three pairs, a field that was at 0 ends at 3.
    record.insertFieldAt(position++, field);
  }
}

void PnuPartFamilyRules::makeSizeKeyRecord(int& status, PnDataRecord& record) {
  status = eCatOk;
  // The size name comes first and needs no configuration; without a configured record it is the
  // sole key field.
  std::vector<ContextIndex> pairs{{PnContextId::ePartSizeName, 0}};
  const PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  if (definitions == nullptr) {
    status = eCatMissingObject;
    return;
  }
  const std::int32_t domain = getDomain();
  if (hasCatalogFile(domain))
    if (const PnDataRecord* configured = PnNetworkUtils::findDomainRecord(static_cast<std::uint32_t>(domain), getPartType()))
      for (const PnDataField* field : configured->fields())
        if (field != nullptr) pairs.emplace_back(field->getContextId(), field->getIndex());
  for (const auto& [context, index] : pairs) {
    PnDataField* field = nullptr;
    // Kept apart from the caller's status: whatever goes wrong in the creation is reported as
    // eCatMissingObject.
    int fieldStatus = eCatOk;
    definitions->createField(fieldStatus, context, index, field);
    if (fieldStatus != eCatOk || field == nullptr) {
      delete field;
      status = eCatMissingObject;
      return;
    }
    record.appendField(field);
  }
}

void PnuPartFamilyRules::getConfiguredContexts(int& status, std::vector<int>& contextIds) {
  status = eCatOk;
  const PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  if (definitions == nullptr) return;
  PnDataRecord configured;
  // Unlike makePartRecord, this asks for any domain. Ids are added behind those already in the
  // vector, and repeated ones are kept.
  definitions->addFieldToRecord(getDomain(), getPartType(), configured, false);
  for (const PnDataField* field : configured.fields())
    if (field != nullptr) contextIds.push_back(field->getContextId());
}

bool PnuPartFamilyRules::makeValidColumnName(const EvRmCString& proposed, EvRmCString& name) const {
  // The leading "::" picks the free function; without it the call would find this member again.
  // The name is filled in before any test of the table, so a caller gets it even when the answer
  // is false.
  if (!::makeValidColumnName(proposed, name)) return false;
  const PnDataRawTable* table = m_family->getTable();
  if (table == nullptr || name.isEmpty() || !table->isColumnCodeFree(name)) return false;
  // The table's code test leaves range columns out; a name is free of them too.
  for (int i = 0; i < table->getRangeColumnCount(); ++i) {
    const PnDataList* list = table->getRangeColumnAt(i);
    // The header of a list's first element gives the code of the whole range column; an empty list
    // has no code to clash with. Case is ignored, so "Size" is refused beside a range column
    // "SIZE".
    const PnDataField* first = list ? list->getFirstElement() : nullptr;
    if (first != nullptr && first->getHeader() != nullptr && WinNoCase::equals(first->getHeader()->getCode(), name))
      return false;
  }
  return true;
}
