// PnDataPfSearchAttrs.cpp — a part family's search flags: hidden, placeholder, custom sizing.
#include "catalog/PnDataPfSearchAttrs.h"

#include <memory>

#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnFieldContextDictionary.h"
#include "catalog/PnNetworkCatDef.h"
#include "parts/PnPartDataIds.h"

void PnDataPfSearchAttrs::findField(int& status, int contextId, PnDataField*& field) const {
  field = findFieldByContextId(m_flagFields, contextId);
  status = field != nullptr ? eCatOk : eCatUnusableContext;
}

void PnDataPfSearchAttrs::setFlag(int& status, int contextId, bool value) {
  if (!isMatchableContextId(contextId)) {
    status = eCatBadArguments;
    return;
  }
  // Tested before the lookup, so even a flag that already exists cannot be changed without the
  // catalog definition.
  if (PnNetworkCatDef::instance() == nullptr) {
    status = eCatMissingObject;
    return;
  }
  PnDataField* field = nullptr;
  // The -201 for an absent flag is only provisional: addFlag overwrites the status on that path.
  findField(status, contextId, field);
  if (field == nullptr) {
    addFlag(status, contextId, value);
    return;
  }
  if (field->getHeader()->getDataType() != PnDataType::eBoolean) {
    status = eCatNoDefinition;
    return;
  }
  field->setBoolValue(value);
  status = eCatOk;
}

// Does not look for an existing flag of the context, nor check that a search can match on it;
// setFlag does both before coming here.
void PnDataPfSearchAttrs::addFlag(int& status, int contextId, bool value) {
  const PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  // The table owns the new field; without one it would have no owner.
  if (definitions == nullptr || m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  PnDataField* made = nullptr;
  definitions->createField(status, contextId, 0, made);
  // Holds the new field until the table takes it, so the return for a non-boolean definition
  // deletes it.
  std::unique_ptr<PnDataField> field(made);
  if (field == nullptr) {
    if (status == eCatOk) status = eCatMissingObject;
    return;
  }
  if (field->getHeader()->getDataType() != PnDataType::eBoolean) {
    status = eCatNoDefinition;
    return;
  }
  field->setBoolValue(value);
  // The flag list gets a plain pointer, while release() below hands the ownership to the table.
  m_flagFields.appendField(field.get());
  m_table->appendConstantColumn(field.release());
  status = eCatOk;
}
