// PnDataPfTableEditor.cpp — the column editor of a part family's table.
#include "catalog/PnDataPfTableEditor.h"

#include <memory>
#include <vector>

#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnNetworkCatDef.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartCatalogMap.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"

namespace {

// The row-id column a table's first basic row starts with.
constexpr wchar_t kRowIdCode[] = L"BTRowID";
constexpr wchar_t kRowIdDescription[] = L"Basic Table Row ID";
// The text a new calculated column holds when it has none.
constexpr wchar_t kEmptyExpression[] = L"0";
// The custom-data contexts keep the code and description their column was given.
constexpr int kFirstCustomDataContext = 11;
constexpr int kLastCustomDataContext = 14;

// Reads the header without a null check, so callers establish first that the field has one, as
// usable() or canExchange() does.
bool isCalculated(const PnDataField& field) { return field.getHeader()->getDataSource() == PnDataSource::eCalculated; }

// The type of the values a column stores: a calculated column's value type, else its data type.
std::uint32_t valueTypeOf(const PnDataField& field) {
  // A calculated column stores expression text, so its data type says nothing about its results;
  // the header keeps the type of the results separately as the calc value type. Comparing columns
  // through this function therefore compares results with stored values.
  const PnDataFieldHeader* header = field.getHeader();
  if (header == nullptr) return PnDataType::eUndefined;
  return isCalculated(field) ? header->getCalcValueType() : header->getDataType();
}

bool usable(const PnDataField* field) { return field != nullptr && field->getHeader() != nullptr; }

// Whether a column exchange can start: 15 without a table, -204 without both fields.
bool canExchange(int& status, const PnDataRawTable* table, const PnDataField* oldField, const PnDataField* newField) {
  // The table is tested first, so a missing table is reported even when the fields are unusable
  // too. On success the status is left untouched, and the caller has to set it.
  if (table == nullptr) {
    status = eCatMissingObject;
    return false;
  }
  if (!usable(oldField) || !usable(newField)) {
    status = eCatBadArguments;
    return false;
  }
  return true;
}

// What an edit needs of the old field after its column (which may hold that very field)
// has been removed.
struct ColumnIdentity {
  int contextId;
  int index;
  std::uint32_t dataSource;
  std::uint32_t dataType;
  std::uint32_t valueType;

  // Dereferences the field's header, so construct this after canExchange() has accepted the field
  // and before the first removal.
  explicit ColumnIdentity(const PnDataField& field)
      : contextId(field.getContextId()),
        index(field.getIndex()),
        dataSource(field.getHeader()->getDataSource()),
        dataType(field.getHeader()->getDataType()),
        valueType(valueTypeOf(field)) {}

  // A field of this identity, for the table's operations that find a column by it.
  std::unique_ptr<PnDataField> standIn() const {
    // Carries the context id and index alone; the old column's data source, types and value are
    // not in it.
    auto field = std::make_unique<PnDataField>();
    field->getHeader()->setContextId(contextId);
    field->getHeader()->setIndex(index);
    return field;
  }
};

// Builds a hidden string field whose value is a newly generated identifier, so two calls do not
// share a row id value.
PnDataField* newRowIdField() {
  auto* header = new PnDataFieldHeader;
  header->setContextId(PnContextId::eBasicTableRowId);
  header->setContextName(PnNetworkPartEnumMapMgr::getContextName(PnContextId::eBasicTableRowId));
  header->setIndex(0);
  header->setCode(kRowIdCode);
  header->setDescription(kRowIdDescription);
  header->setDataSource(PnDataSource::eBasicTable);
  header->setVisible(false);
  header->setDataType(PnDataType::eString);
  auto* field = new PnDataField(header);
  field->setStringValue(PnDataRawTable::newIdentifierText());
  return field;
}

PnDataField* deepCopy(const PnDataField& field) { return PnDataField::makeCopy(field); }

// The result can be null, and convertCalculatedToBasic tests for that before using it.
PnPartCatalog* currentCatalog() {
  PnPartCatalogId id;
  return getPartCatalog(getPartCatalogMap(), getCurrentPartCatalogId(id));
}

}  // namespace

// A null table is stored as well, unlike in PnDataPfSizeData::initialize, which keeps the old one.
// After that the editing methods answer eCatMissingObject until a table is set again.
void PnDataPfTableEditor::initialize(int& status, PnDataRawTable* table) {
  m_table = table;
  status = table == nullptr ? eCatMissingObject : eCatOk;
}

void PnDataPfTableEditor::addColumn(int& status, const PnDataField* field) {
  if (m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  PnDataField* present = nullptr;
  // findField answers eAnyKind when no column has the identity, so any other answer means a
  // duplicate and the field is refused. The usable() test comes first because the lookup reads the
  // field's header.
  if (!usable(field) || m_table->findField(field->getContextId(), field->getIndex(), present) != PnDataRawTable::eAnyKind) {
    status = eCatBadArguments;
    return;
  }
  status = eCatOk;
  switch (field->getHeader()->getDataSource()) {
    case PnDataSource::eBasicTable:
      // A basic column stores one field per row, so a table without rows would have nowhere to put
      // the value. The row made here starts with the row id, and the new column follows it.
      if (m_table->getRowCount() == 0) {
        auto* row = new PnDataRecord;
        row->appendField(newRowIdField());
        m_table->appendRow(row);
      }
      m_table->addBasicColumn(field);
      return;
    case PnDataSource::eFixedList: {
      auto* list = new PnDataList;
      list->appendElement(deepCopy(*field));
      m_table->appendConstListColumn(list);
      return;
    }
    case PnDataSource::eRangeList: {
      auto* list = new PnDataList;
      // The pointer is kept because initRange needs the very element the list holds, once the list
      // has been added to the table.
      PnDataField* copy = deepCopy(*field);
      list->appendElement(copy);
      m_table->appendRangeColumn(list);
      list->initRange(copy);
      return;
    }
    case PnDataSource::eConstant:
      m_table->appendConstantColumn(deepCopy(*field));
      return;
    case PnDataSource::eCalculated: {
      PnDataField* copy = deepCopy(*field);
      // Calculated columns hold text, so a value of another type is turned into its text form. The
      // text is read while the header still names the old type, and the type is switched last.
      if (copy->getHeader()->getDataType() != PnDataType::eString) {
        EvRmCString text;
        copy->getValueString(text);
        copy->setStringValue(text);
        copy->getHeader()->setDataType(PnDataType::eString);
      }
      // Inserting at the current count puts the column last: with three calculated columns
      // present, the new one gets position 3.
      m_table->insertCalcColumn(m_table->getCalcColumnCount(), copy);
      return;
    }
    default:
      status = eCatBadArguments;
      return;
  }
}

void PnDataPfTableEditor::removeColumn(int& status, int contextId, int index) {
  if (m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  PnDataField* column = nullptr;
  // Two failures are kept apart: eCatUnusableContext when no column has this identity,
  // eCatOutsideTable when the column was found but the table did not remove it.
  if (m_table->findField(contextId, index, column) == PnDataRawTable::eAnyKind) {
    status = eCatUnusableContext;
    return;
  }
  status = m_table->removeColumn(contextId, index) ? eCatOk : eCatOutsideTable;
}

// Works through the differences from the largest to the smallest: another context replaces the
// column by one built from the catalog definition, another data source changes its kind, another
// value type converts its values, and otherwise the header alone is exchanged. The new field may
// be altered on the way.
void PnDataPfTableEditor::modifyColumn(int& status, const PnDataField* oldField, PnDataField* newField) {
  if (!canExchange(status, m_table, oldField, newField)) return;
  const ColumnIdentity old(*oldField);
  if (old.contextId != newField->getContextId()) {
    if (!m_table->removeColumn(old.contextId, old.index)) {
      status = eCatNoDefinition;
      return;
    }
    addColumnFromDefinition(status, newField);
    return;
  }
  if (old.dataSource != newField->getHeader()->getDataSource()) {
    changeColumnKind(status, oldField, newField);
    if (status == eCatOk && valueTypeOf(*newField) != old.valueType)
      m_table->convertColumnType(status, old.standIn().get(), newField);
    return;
  }
  if (valueTypeOf(*newField) != old.valueType) {
    m_table->convertColumnType(status, oldField, newField);
    return;
  }
  PnDataField* column = nullptr;
  if (m_table->findField(old.contextId, old.index, column) == PnDataRawTable::eAnyKind || column == nullptr) {
    status = eCatMissingObject;
    return;
  }
  if (newField->getContextId() == PnContextId::eUndefined) {
    status = eCatBadArguments;
    return;
  }
  // Kind and value type agree here, so the header alone is written to the column; the new field's
  // value is not used.
  newField->getHeader()->copyTo(column->getHeader());
  status = eCatOk;
}

// Edits newField in place, so the caller sees the adjusted types and expression. Equal data
// sources end with eCatOk and no change.
void PnDataPfTableEditor::changeColumnKind(int& status, const PnDataField* oldField, PnDataField* newField) {
  if (!canExchange(status, m_table, oldField, newField)) return;
  const ColumnIdentity old(*oldField);
  PnDataFieldHeader* header = newField->getHeader();
  status = eCatOk;
  if (old.dataSource == header->getDataSource()) return;
  // The results keep the type the old column stored: replacing a double column gives data type
  // string with calc value type double. A field without text gets an expression, so the column
  // does not start out empty.
  if (header->getDataSource() == PnDataSource::eCalculated) {
    header->setDataType(PnDataType::eString);
    header->setCalcValueType(old.dataType);
    EvRmCString text;
    newField->getValueString(text);
    if (text.isEmpty()) newField->setStringValue(kEmptyExpression);
  }
  // This direction needs the expression's result for each row, which a plain remove and add would
  // lose.
  if (header->getDataSource() == PnDataSource::eBasicTable && old.dataSource == PnDataSource::eCalculated) {
    convertCalculatedToBasic(status, oldField, newField);
    return;
  }
  // Removal comes first because addColumn refuses an identity the table still has.
  if (!m_table->removeColumn(old.contextId, old.index)) {
    status = eCatNoDefinition;
    return;
  }
  addColumn(status, newField);
}

// Replaces an expression by its results: the current catalog expands the table into sizes, one
// result per row is collected and checked, and then the column is exchanged and filled.
void PnDataPfTableEditor::convertCalculatedToBasic(int& status, const PnDataField* oldField, PnDataField* newField) {
  if (!canExchange(status, m_table, oldField, newField)) return;
  PnPartCatalog* catalog = currentCatalog();
  PnDataField* domainField = nullptr;
  if (catalog == nullptr ||
      m_table->findColumnField(PnContextId::eCatalogDomain, domainField) == PnDataRawTable::eAnyKind ||
      domainField == nullptr) {
    status = eCatMissingObject;
    return;
  }
  const bool isText = domainField->getHeader()->getDataType() == PnDataType::eString;
  const int domain = PnNetworkPartEnumMapMgr::getDomainId(isText ? domainField->getStringValue() : EvRmCString());
  if (domain == PnDomain::eUndefined) {
    status = eCatBadArguments;
    return;
  }
  PnDataQuery query;
  query.setDomain(domain);
  PnDataExpandedTable expanded;
  if (!catalog->findPartsInTable(query, *m_table, expanded)) {
    status = eCatNoDefinition;
    return;
  }

  // Every row's value is found before anything changes. An expanded size names the row
  // it came from; with list or range columns a row expands to several sizes, all with
  // the row's value of the calculated column.
  const ColumnIdentity old(*oldField);
  const int contextId = newField->getContextId();
  const int index = newField->getIndex();
  const int rows = m_table->getRowCount();
  // Holds pointers to fields of the expanded sizes, so `expanded` has to stay alive until the
  // values are copied at the end.
  std::vector<const PnDataField*> values(static_cast<std::size_t>(rows), nullptr);
  // Found in the first size that supplies a value and reused for the later ones, which saves a
  // search per size.
  int position = -1;
  for (const PnDataRecord* size : expanded.rows()) {
    const int row = size != nullptr ? size->getTagIndex() : -1;
    // The first size of each row supplies its value. If three rows expand to sizes tagged 0, 0, 1,
    // 1, 2, 2, the first, third and fifth are used and the others skipped.
    if (row < 0 || row >= rows || values[static_cast<std::size_t>(row)] != nullptr) continue;
    if (position < 0) {
      for (int i = 0; i < size->getFieldCount() && position < 0; ++i) {
        const PnDataField* field = size->getFieldAt(i);
        if (field != nullptr && field->getContextId() == contextId && field->getIndex() == index) position = i;
      }
    }
    const PnDataField* value = position >= 0 && position < size->getFieldCount() ? size->getFieldAt(position) : nullptr;
    // A size laid out differently from the first would hold another field at the remembered
    // position, so the identity is checked again for each size used.
    if (value == nullptr || value->getContextId() != contextId || value->getIndex() != index) {
      status = eCatNoDefinition;
      return;
    }
    values[static_cast<std::size_t>(row)] = value;
  }
  PnDataField* clash = nullptr;
  const bool otherIdentity = contextId != old.contextId || index != old.index;
  // Fewer sizes than rows cannot cover every row. A new identity already taken by another column
  // is caught here too, since addColumn would refuse it after the old column was gone.
  if (rows > expanded.getRowCount() || (otherIdentity && m_table->findField(contextId, index, clash) != PnDataRawTable::eAnyKind)) {
    status = eCatNoDefinition;
    return;
  }
  // The count alone is not enough: two rows with four sizes all tagged 0 pass it, yet row 1 has no
  // value.
  for (const PnDataField* value : values) {
    if (value == nullptr) {
      status = eCatNoDefinition;
      return;
    }
  }

  // The table is first changed here; the failures above leave it as it was.
  if (!m_table->removeColumn(old.contextId, old.index)) {
    status = eCatNoDefinition;
    return;
  }
  addColumn(status, newField);
  if (status != eCatOk) {
    status = eCatNoDefinition;
    return;
  }
  // Looked up after the add, when the column has its place. `rows` is the count from before the
  // add, so a row that addColumn creates for an empty table is not visited.
  const int column = m_table->basicColumnIndexOf(contextId, index);
  for (int row = 0; row < rows; ++row) {
    PnDataRecord* record = m_table->getRowAt(row);
    PnDataField* target = record != nullptr && column >= 0 && column < record->getFieldCount() ? record->getFieldAt(column) : nullptr;
    if (target != nullptr) values[static_cast<std::size_t>(row)]->copyValueTo(target);
  }
  status = eCatOk;
}

// Completes the field in place from the catalog's standard definition of its context, then hands
// it to addColumn. An index the caller set is overwritten with the context's next one.
void PnDataPfTableEditor::addColumnFromDefinition(int& status, PnDataField* field) {
  if (m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  if (!usable(field)) {
    status = eCatBadArguments;
    return;
  }
  PnDataFieldHeader* header = field->getHeader();
  const int contextId = header->getContextId();
  header->setIndex(m_table->getNextContextIndex(contextId));
  // Columns of these two contexts are calculated whatever data source the field came with. It is
  // set before the type handling below, which depends on the kind.
  if (contextId == PnContextId::eConditionalTest || contextId == PnContextId::eSizeValidationTest)
    header->setDataSource(PnDataSource::eCalculated);

  const PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  PnDataField* made = nullptr;
  int created = eCatOk;
  if (definitions != nullptr) definitions->createField(created, contextId, header->getIndex(), made);
  // Owns the definition field, so each return below releases it. A null result decides the
  // failure; the `created` status is not consulted.
  const std::unique_ptr<PnDataField> definition(made);
  if (!definition) {
    status = eCatNoDefinition;
    return;
  }
  const PnDataFieldHeader* standard = definition->getHeader();
  // On a type mismatch a calculated field keeps its expression and takes the standard type as the
  // type of its results: text against a standard double gives calc value type double. Other kinds
  // take over the definition's value.
  if (standard->getDataType() != header->getDataType()) {
    if (isCalculated(*field)) {
      header->setDataType(PnDataType::eString);
      header->setCalcValueType(standard->getDataType());
    } else {
      definition->copyValueTo(field);
    }
  }
  // Both bounds belong to the range: context 14 keeps its own code and description, context 15
  // takes the standard ones.
  if (contextId < kFirstCustomDataContext || contextId > kLastCustomDataContext) {
    header->setCode(standard->getCode());
    header->setDescription(standard->getDescription());
  }
  // Reached with a non-string type when it equals the definition's, since the mismatch branch
  // above has already set string for calculated fields.
  if (isCalculated(*field) && header->getDataType() != PnDataType::eString) {
    EvRmCString text;
    field->getValueString(text);
    field->setStringValue(text);
    header->setDataType(PnDataType::eString);
  }
  // Units the field already has win; the definition fills in missing ones.
  if (header->getUnits().isEmpty() && !standard->getUnits().isEmpty()) header->setUnits(standard->getUnits());
  // Comes last because addColumn picks the kind of column from the data source and tests for
  // duplicates by context and index, all of which are settled above.
  addColumn(status, field);
}
