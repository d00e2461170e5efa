// PnDataPartFamily.cpp — one part family of a catalog: its table and the views derived from it.
#include "catalog/PnDataPartFamily.h"

#include "catalog/PnCatalogServiceSlots.h"
#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnNetworkCatDef.h"
#include "catalog/PnPartCatalogMap.h"
#include "catalog/PnPartFamilyRulesBase.h"
#include "catalog/PnPartValidationErrorArray.h"
#include "catalog/PnValidationSubtypeCache.h"
#include "parts/PnPartDataIds.h"

namespace {

// The standard columns of a new family, in table order.
constexpr int kStandardColumns[] = {
    PnContextId::eCatalogDomain,   PnContextId::eCatalogPartType, PnContextId::eCatalogSubType,
    PnContextId::eCatalogPartName, PnContextId::eCatalogPartDesc, PnContextId::eCatalogPartId,
    PnContextId::eDataVersion,     PnContextId::eContentType,     PnContextId::eCatalogPartHide,
    PnContextId::ePartSizeName,
};

// A new family's content type: every kind of content.
constexpr int kStandardContentType = 4;

// Sorts a field by its context id for collectFieldsOfGroup. A null field is treated as eUndefined,
// which no case lists, so it lands in eOtherGroup together with columns such as eContentType and
// ePartSizeName.
int groupOf(const PnDataField* field) {
  switch (field ? field->getContextId() : PnContextId::eUndefined) {
    case PnContextId::eCatalogPartName:
    case PnContextId::eCatalogPartDesc:
    case PnContextId::eSourceCatalogId:
    case PnContextId::eCatalogPartId:
    case PnContextId::eDataVersion:
      return PnDataPartFamily::eInfoGroup;
    case PnContextId::eCatalogPartHide:
    case PnContextId::ePlaceholderFlag:
    case PnContextId::eCustomPartSizingFlag:
      return PnDataPartFamily::eFlagGroup;
    case PnContextId::eCatalogDomain:
    case PnContextId::eCatalogPartType:
    case PnContextId::eCatalogSubType:
    case PnContextId::eConnectionType:
      return PnDataPartFamily::eConfigGroup;
    default:
      return PnDataPartFamily::eOtherGroup;
  }
}

}  // namespace

PnPartCatalog* PnDataPartFamily::currentCatalog() {
  // A validation pass asks for every family, several times: it is looked up once.
  return PnValidationSubtypeCache::currentCatalog([]() {
    PnPartCatalogId id;
    getCurrentPartCatalogId(id);
    return getPartCatalog(getPartCatalogMap(), id);
  });
}

// The maker is a function found in the service slots. When the slot is empty, m_rules stays null,
// and checkRules and getRuleContextIds answer eCatMissingObject. The rules are made from a
// reference to this family, so they must not outlive it.
void PnDataPartFamily::makeRules() {
  if (auto make = pnCatalogServiceSlots().makePartFamilyRules) m_rules.reset(make(*this));
}

// The standard columns go in before initialize, which hands the finished table to the views.
PnDataPartFamily::PnDataPartFamily() : m_sizeData(currentCatalog()), m_table(new PnDataRawTable) {
  makeRules();
  int status = eCatOk;
  addStandardColumns(status);
  initialize(status);
}

// Builds a one-record family: the table settings come from the source table, the columns and
// values from the record. When either is null the constructor stops before it makes a table or
// initializes the views.
PnDataPartFamily::PnDataPartFamily(const PnDataCommonTable* source, const PnDataRecord* record)
    : m_sizeData(currentCatalog()) {
  makeRules();
  if (source == nullptr || record == nullptr) return;
  m_table = new PnDataRawTable;
  int status = eCatOk;
  buildTableFromRecord(status, source, record);
  initialize(status);
}

PnDataPartFamily::PnDataPartFamily(const PnDataRawTable* table, int rowIndex) : m_sizeData(currentCatalog()) {
  makeRules();
  if (table == nullptr || rowIndex < 0) return;
  m_table = new PnDataRawTable;
  int status = eCatOk;
  // A row index at or past the row count still leaves a new, empty table that is initialized
  // below, whereas a negative index or a null table ends the constructor earlier.
  if (rowIndex < table->getRowCount()) buildTableFromRecord(status, table, table->getRowAt(rowIndex));
  initialize(status);
}

// Works on the given table itself, not on a copy. Whether clearAll later deletes that table
// depends on m_ownsTable.
PnDataPartFamily::PnDataPartFamily(PnDataRawTable* table) : m_sizeData(currentCatalog()), m_table(table) {
  makeRules();
  if (m_table == nullptr) return;
  int status = eCatOk;
  initialize(status);
}

PnDataPartFamily::~PnDataPartFamily() {
  clearAll();
  // The rules refer back to this family, so they are dropped here while its other members still
  // exist.
  m_rules.reset();
}

// Binds the views to the current table, one after another. Each step runs only while the status is
// eCatOk, so the first failure leaves the later views cleared and is what the caller sees. The
// content type read from the part configuration is needed by the size data, so that configuration
// must be initialized first.
void PnDataPartFamily::initialize(int& status) {
  clear();
  m_catInfo.initialize(status, m_table);
  if (status == eCatOk) m_partCfg.initialize(status, m_table);
  if (status == eCatOk) m_tableRef.initialize(status, m_table);
  std::int32_t domain = 0;
  // The domain value itself is not used further. The call matters for its status: a failure to
  // read the domain keeps the size data from being initialized.
  if (status == eCatOk) m_partCfg.getDomain(status, domain);
  std::int32_t contentType = 0;
  if (status == eCatOk) m_partCfg.getContentType(status, contentType);
  if (status == eCatOk) m_sizeData.initialize(status, m_table, contentType, m_sizeDataFlag);
  if (status != eCatOk) return;
  // The editor gets a status of its own, so a failure there does not turn a family whose views are
  // ready into a failed one.
  int editorStatus = eCatOk;
  m_tableEditor.initialize(editorStatus, m_table);
}

// Empties the four views but leaves the table and its editor alone, which is why initialize can
// call it and then bind the views to the same table again.
void PnDataPartFamily::clear() {
  m_catInfo.clear();
  m_partCfg.clear();
  m_tableRef.clear();
  m_sizeData.clear();
}

void PnDataPartFamily::clearAll() {
  clear();
  // Nothing may keep pointing at a table that goes.
  m_tableEditor.clear();
  m_sizeData.forgetTable();
  // A table the family does not own is merely let go. The null pointer afterwards makes later
  // calls such as getTable and selectRow answer eCatMissingObject.
  if (m_ownsTable) delete m_table;
  m_table = nullptr;
}

// Hands out the family's own pointer, not a copy. Without a table the output is set to null as
// well, so it never keeps an old value.
void PnDataPartFamily::getTable(int& status, PnDataRawTable*& table) const {
  table = m_table;
  status = m_table ? eCatOk : eCatMissingObject;
}

EvRmCString PnDataPartFamily::getPartName() const {
  int status = eCatOk;
  EvRmCString text;
  m_catInfo.getPartName(status, text);
  // A failure gives an empty text, which callers cannot tell from a name that is empty; whatever
  // the failed call left in the text is dropped.
  return status == eCatOk ? text : EvRmCString();
}

EvRmCString PnDataPartFamily::getPartDescription() const {
  int status = eCatOk;
  EvRmCString text;
  m_catInfo.getPartDescription(status, text);
  return status == eCatOk ? text : EvRmCString();
}

std::int32_t PnDataPartFamily::getContentType() {
  int status = eCatOk;
  std::int32_t value = 0;
  m_partCfg.getContentType(status, value);
  // 0 stands for a failed read as well as for a stored 0.
  return status == eCatOk ? value : 0;
}

std::int32_t PnDataPartFamily::getDomain() const {
  int status = eCatOk;
  std::int32_t domain = 0;
  m_partCfg.getDomain(status, domain);
  // Negative values are folded into 0 along with failures, so a caller needs to test only for a
  // result above 0.
  return status == eCatOk && domain > 0 ? domain : 0;
}

std::int32_t PnDataPartFamily::getShapeId() const {
  int status = eCatOk;
  std::int32_t shape = 0;
  m_partCfg.getPartShape(status, shape);
  return status == eCatOk && shape > 0 ? shape : 0;
}

void PnDataPartFamily::selectRow(int& status, int index) {
  if (m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  // With three rows, index 3 ends here with eCatOutsideTable, and the current row stays as it was.
  if (index >= m_table->getRowCount()) {
    status = eCatOutsideTable;
    return;
  }
  m_table->setCurrentRow(index);
  status = eCatOk;
}

bool PnDataPartFamily::hasColumn(int contextId, int index) const {
  if (m_table == nullptr || contextId == PnContextId::eUndefined || index < 0) return false;
  // The table answers whether an id is still free for a new column, so a column exists when the id
  // is not free.
  return !m_table->isColumnIdFree(contextId, index);
}

bool PnDataPartFamily::hasColumn(const EvRmCString& code) const {
  if (m_table == nullptr || code.isEmpty()) return false;
  return !m_table->isColumnCodeFree(code);
}

bool PnDataPartFamily::hasColumn(int contextId, int index, const EvRmCString& code) const {
  // One usable key is enough: an empty code with index 0 is looked up, and so is a code with index
  // -1. Only when both are missing is the answer false at once.
  if (m_table == nullptr || (code.isEmpty() && index < 0)) return false;
  return !m_table->isColumnIdFree(contextId, index, code);
}

void PnDataPartFamily::setSizeDataFlag(bool flag) {
  // The flag is kept here as well as passed on, because initialize hands it to the size data
  // again.
  m_sizeDataFlag = flag;
  m_sizeData.setFlag(flag);
}

void PnDataPartFamily::checkRules(int& status, PnDataRecord& record) {
  if (m_rules == nullptr) {
    status = eCatMissingObject;
    return;
  }
  // The record is passed on by reference for the rules to work on, so callers should expect it to
  // be changed.
  m_rules->makePartRecord(status, record);
}

void PnDataPartFamily::getRuleContextIds(int& status, std::vector<int>& contextIds) {
  if (m_rules == nullptr) {
    status = eCatMissingObject;
    return;
  }
  m_rules->getConfiguredContexts(status, contextIds);
}

void PnDataPartFamily::collectReferencedFields(int& status, int contextId, int index, bool& found,
                                               PnDataRecord& record) const {
  m_sizeData.collectReferencedFields(status, contextId, index, found, record);
}

void PnDataPartFamily::selectColumnValue(int& status, const PnDataField* field) {
  m_sizeData.selectListValue(status, field);
}

void PnDataPartFamily::selectColumnValueAt(int& status, int contextId, int index, int position) {
  m_sizeData.selectListValueAt(status, contextId, index, position);
}

void PnDataPartFamily::validateSizes(int& status) const {
  if (m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  m_sizeData.validateSizes(status);
}

int PnDataPartFamily::getFirstListValues(PnDataRecord* record) const {
  if (m_table == nullptr || record == nullptr) return 0;
  for (int i = 0; i < m_table->getConstListColumnCount(); ++i) {
    const PnDataList* list = m_table->getConstListColumnAt(i);
    const PnDataField* first = list ? list->getFirstElement() : nullptr;
    if (first != nullptr) record->appendField(new PnDataField(*first));
  }
  // This is the number of constant list columns, not of fields appended. With four columns, one of
  // them an empty list, the record gains three fields and the result is 4.
  return m_table->getConstListColumnCount();
}

// Tells two outcomes apart: a test that ran and failed is an entry in the error list with status
// eCatOk, while another status means the test could not be run. The domain must have been set in
// m_validation beforehand.
void PnDataPartFamily::validateSizeTest(int& status) {
  PnPartValidationErrorArray* errors = m_validation.getErrorList();
  if (errors == nullptr || m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  if (m_validation.getDomain() == PnDomain::eUndefined) {
    status = eCatMissingDomain;
    return;
  }
  PnDataField* test = nullptr;
  // eAnyKind is the answer for a column that was not found. A family without a size test column
  // has nothing to check and passes.
  if (m_table->findColumnField(PnContextId::eSizeValidationTest, test) == PnDataRawTable::eAnyKind) {
    status = eCatOk;
    return;
  }
  // Without the size lookup the test cannot run; that is not a failed test.
  const auto lookup = pnCatalogServiceSlots().findPartsInTable;
  PnPartCatalog* catalog = currentCatalog();
  if (lookup == nullptr || catalog == nullptr) {
    status = eCatMissingObject;
    return;
  }
  PnDataExpandedTable sizes;
  // One matching size is enough to pass the test, so the lookup need not gather more.
  sizes.setRowLimit(1);
  PnDataQuery query;
  query.setDomain(m_validation.getDomain());
  // A lookup that reports failure and one that succeeds without finding a row both count as a
  // failed test.
  if (!lookup(*catalog, query, *m_table, sizes) || sizes.getRowCount() == 0)
    errors->append(PnPartValidationError(PnPartValidationError::eSizeTestFailed));
  status = eCatOk;
}

// Looks at constant columns only; list, range, calculated and row values are not considered. The
// destination is given the table's own field pointers, not copies.
void PnDataPartFamily::collectFieldsOfGroup(int& status, int group, PnDataRecordDfExt& destination,
                                            const PnDataRawTable* table) {
  if (table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  status = eCatOk;
  for (int i = 0; i < table->getConstantColumnCount(); ++i) {
    PnDataField* field = table->getConstantColumnAt(i);
    if (field != nullptr && groupOf(field) == group) destination.appendField(field);
  }
}

void PnDataPartFamily::addStandardColumns(int& status) {
  if (m_table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  const PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  // The order of the list matters: eCatalogPartDesc comes before ePartSizeName, whose formula
  // looks the description column up in this table. A column that cannot be made is skipped and the
  // loop goes on with the next.
  for (int contextId : kStandardColumns) {
    status = eCatOk;
    PnDataField* field = nullptr;
    if (definitions == nullptr) {
      status = eCatMissingObject;
      continue;
    }
    definitions->createField(status, contextId, 0, field);
    if (status != eCatOk || field == nullptr) {
      // A call that reports success but yields no field is turned into an error too. The delete
      // below covers the opposite case, a field made despite a failure, and does nothing for null.
      if (status == eCatOk) status = eCatMissingObject;
      delete field;
      continue;
    }
    switch (contextId) {
      case PnContextId::eCatalogPartId:
        field->setStringValue(PnDataRawTable::newIdentifierText());
        // The header's data type decides which of the field's values is in use, so it is set to
        // match the value just stored.
        field->getHeader()->setDataType(PnDataType::eString);
        break;
      case PnContextId::eContentType:
        field->setIntValue(kStandardContentType);
        field->getHeader()->setDataType(PnDataType::eInteger);
        break;
      default:
        break;
    }
    // Every standard column but the size name is a constant column and is finished here; the size
    // name is a formula and goes among the calculated columns.
    if (contextId != PnContextId::ePartSizeName) {
      m_table->appendConstantColumn(field);
      continue;
    }
    setSizeNameFormula(status, field);
    // The type is set here again because setSizeNameFormula sets it only when it succeeds, and the
    // column is inserted even when it fails.
    field->getHeader()->setDataType(PnDataType::eString);
    field->getHeader()->setCalcValueType(PnDataType::eString);
    // Inserting at the current count puts the column behind the existing calculated ones.
    m_table->insertCalcColumn(m_table->getCalcColumnCount(), field);
  }
}

// Needs the description column in the table already, since the formula refers to it by its code.
// When it is missing the field is left unchanged.
void PnDataPartFamily::setSizeNameFormula(int& status, PnDataField* field) const {
  PnDataField* description = nullptr;
  if (m_table == nullptr || field == nullptr ||
      m_table->findColumnField(PnContextId::eCatalogPartDesc, description) == PnDataRawTable::eAnyKind) {
    status = eCatMissingObject;
    return;
  }
  const EvRmCString code = description->getHeader()->getCode();
  // The quotation marks are part of the text: for a description column with the code DESC the
  // stored formula is "$DESC", quotes included.
  field->setStringValue(L"\"$" + code + L"\"");
  field->getHeader()->setDataType(PnDataType::eString);
  status = eCatOk;
}

// Spreads one record over a new table: each field's data source decides whether it becomes a row
// value, a list, a range or a constant column. An error does not stop the loop, and its status is
// never set back to eCatOk, so the caller learns of it after the remaining fields have been
// placed.
void PnDataPartFamily::buildTableFromRecord(int& status, const PnDataCommonTable* source, const PnDataRecord* record) {
  if (m_table == nullptr || source == nullptr || record == nullptr) {
    status = eCatMissingObject;
    return;
  }
  status = eCatOk;
  m_table->setFamilyValue(source->getFamilyValue());
  m_table->setRecipePath(source->getRecipePath());
  m_table->setImagePath(source->getImagePath());
  // Custom sizing is on unless the record holds a boolean flag field that says otherwise.
  m_table->setCustomSizing(true);

  PnDataRecord* row = nullptr;
  for (const PnDataField* field : record->fields()) {
    if (field == nullptr) continue;
    // The copy shares its header with the record's field, so a later change to that header reaches
    // both unless the copy first gets its own through ownHeader.
    auto* copy = new PnDataField(*field);
    PnDataFieldHeader* header = copy->getHeader();
    if (header->getContextId() == PnContextId::eCustomPartSizingFlag) {
      // The flag is read as a table setting in addition to being a column: the same copy still
      // goes through the switch below. One that is not boolean leaves custom sizing unchanged.
      if (header->getDataType() == PnDataType::eBoolean) m_table->setCustomSizing(copy->getBoolValue());
      else status = eCatBadArguments;
    }
    switch (header->getDataSource()) {
      case PnDataSource::eBasicTable:
        // The row is made with the first field that needs it, so a record without basic table
        // fields leaves the table without rows, and the others share this one.
        if (row == nullptr) {
          row = new PnDataRecord;
          m_table->insertRowAt(0, row);
        }
        row->appendField(copy);
        break;
      case PnDataSource::eFixedList: {
        auto* list = new PnDataList;
        list->appendElement(copy);
        m_table->appendConstListColumn(list);
        break;
      }
      case PnDataSource::eRangeList: {
        auto* list = new PnDataList;
        list->appendElement(copy);
        m_table->appendRangeColumn(list);
        // Minimum, maximum and default all start from the single value: a record value of 5 gives
        // a range from 5 to 5 with default 5. Each is a deep copy with its own header.
        list->initRange(copy);
        break;
      }
      case PnDataSource::eConstant:
      case PnDataSource::eCalculated:
      // Calculated values are stored with the result the record holds, as constants, and not as
      // calculated columns.
      case PnDataSource::eRuntimeCalc:
        m_table->appendConstantColumn(copy);
        break;
      default:
        status = eCatBadArguments;
        // No row, list or column has taken the copy in this case, so it must be deleted here.
        delete copy;
        break;
    }
  }
}
