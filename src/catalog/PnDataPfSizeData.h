// PnDataPfSizeData.h — the state of a part family's size lookup and the size operations on its table.
#pragma once
#include <cstdint>

#include "catalog/PnDataRecord.h"
#include "catalog/PnDataRecordDfExt.h"
#include "catalog/PnDataSortedSizeTable.h"
#include "ev/EvRmCString.h"

class PnDataField;
class PnDataList;
class PnDataRawTable;
class PnPartCatalog;

// Bound to the family table and to the part catalog that was current when the family
// was made. Holds the search record (the parameter fields of one size, also the search
// fields of a content resolution), a second working record (the parameter record: the
// current row's values), the known parameter values (fields calculated expressions may
// name; not owned), the family's conditional tests, the sorted sizes and a unit text.
// The flag asks for content resolution. Status codes as the part family's.
class PnDataPfSizeData {
public:
  explicit PnDataPfSizeData(PnPartCatalog* catalog = nullptr) : m_catalog(catalog) {}
  PnDataPfSizeData(const PnDataPfSizeData&) = delete;
  PnDataPfSizeData& operator=(const PnDataPfSizeData&) = delete;

  // Stores the flag and the content type, then the table: 15 for null (the old table
  // stays), else 0.
  void initialize(int& status, PnDataRawTable* table, std::int32_t contentType, bool flag);
  // Empties the sorted sizes, so that the next lookup rebuilds them.
  void clear() { m_sortedSizes.reset(); }
  // Forgets the table (and the sorted sizes that point into it) before it is deleted.
  void forgetTable() {
    clear();
    m_table = nullptr;
  }

  PnDataRawTable* getTable() const { return m_table; }
  PnPartCatalog* getCatalog() const { return m_catalog; }
  std::int32_t getContentType() const { return m_contentType; }
  bool getFlag() const { return m_flag; }
  void setFlag(bool flag) { m_flag = flag; }
  PnDataRecordDfExt& getReferencedFields() { return m_referencedFields; }
  const PnDataRecord& getConditionalTests() const { return m_conditionalTests; }
  PnDataRecord& getSearchRecord() { return m_searchRecord; }
  // Hands out the search record; status 0.
  void getSearchRecord(int& status, PnDataRecord*& record);
  PnDataRecord& getWorkRecord() { return m_workRecord; }
  PnDataSortedSizeTable& getSortedSizes() { return m_sortedSizes; }
  const EvRmCString& getText() const { return m_text; }
  void setText(const EvRmCString& text) { m_text = text; }

  // Adds the field as a column of the kind its data source names, unless the table has
  // a column of its identity: a basic column gets one field per row (a table without
  // rows first gets a row holding a new row id). Answers whether the table took the
  // field; 15 without a table or catalog definition, -204 for a null field.
  bool addColumnField(int& status, PnDataField* field);
  // Removes every column whose context is a size parameter and whose field is not
  // excluded from sizes: -211 when a removal failed, 15 for a missing column entry.
  void removeSizeParameterColumns(int& status);
  // Takes the calculated columns that the search record names (but the part size name)
  // out of the table into the working record (which it empties first); 15 for a missing
  // field of the search record.
  void moveCalculatedColumns(int& status);
  // Whether a calculated field's expression references (a whole name) the code of a
  // field of the referenced-field list; false for a field that is not calculated.
  void referencesListedField(int& status, const PnDataField* calculated, bool& references) const;
  // The table's calculated columns in dependency order (PnDataRawTable); 15 without a table.
  void orderCalculatedColumns(int& status);
  // Deep copies of the referenced-field list's fields that the expression of the table's
  // calculated column (context id, index) references by whole name. 15 without a table
  // or column, or for a null list entry (the walk goes on); -204 for a column that is
  // not calculated.
  void collectReferencedFields(int& status, int contextId, int index, bool& found, PnDataRecord& record) const;
  // Makes the list column's cursor the position of that very field object (a list or
  // range field); 15 without a table, -201 without the column, -204 for another field.
  void selectListValue(int& status, const PnDataField* field);
  // Makes the position current; -204 for a position outside the list.
  void selectListValueAt(int& status, int contextId, int index, int position);
  // The table's own check: 15 without a table, 0 when it passes, -211 otherwise.
  void validateSizes(int& status) const;

  // Content resolution: the family table takes the values the search record asks for,
  // in the units given. Every field of the current size loses its satisfied mark and,
  // with a unit text, every distance field (as the catalog definition calls it) takes it
  // as its units; 15 without the catalog definition (the marks are cleared all the same).
  void prepareTableFields(int& status, const EvRmCString& unitText);
  // prepareTableFields, then (when that succeeded) the conditional tests (calculated
  // columns of context 218) are copied anew and the current row's values become the
  // parameter record. Then each search field in order: a column the table lacks is added
  // from the search field (a constant when its header names no data source; taking the
  // known parameter value's description, mark and, for a size name, a structure dimension
  // or a value that uses a conditional test, its value); a constant double column of a
  // size dimension holding exactly 0 takes a double search value; a calculated search value
  // (other than the no-value text) makes the column a calculated column holding it; each
  // column takes the search field's description and is marked satisfied. The status
  // carries over from field to field: 15 for a missing field or column, -204 for a field
  // without a usable identity or a calculated value that is not text, else the status of
  // the column added last. Only when it is 0 at the end is the search record filled from
  // the table and the table's size record rebuilt. 15 without a table. A column replaced
  // empties the sorted sizes first, since they point at the table's fields.
  void resolveContentUnits(int& status, const EvRmCString& unitText);

private:
  PnDataList* findListColumn(int contextId, int index) const;
  // One search field of resolveContentUnits.
  void resolveSearchField(int& status, const PnDataField* search, const EvRmCString& noValueText);
  // The column made for a search field the table lacks; null, the status saying why, when
  // the table refused it. `tookKnownValue` tells whether a known value supplied its value.
  PnDataField* addSearchColumn(int& status, const PnDataField& search, bool& tookKnownValue);
  const PnDataField* findKnownValue(int contextId, int index) const;
  bool usesConditionalTest(const PnDataField& field) const;

  bool m_flag = false;
  std::int32_t m_contentType = 0;
  PnPartCatalog* m_catalog = nullptr;
  PnDataRawTable* m_table = nullptr;
  PnDataRecordDfExt m_referencedFields;
  PnDataRecord m_searchRecord;
  PnDataRecord m_workRecord;
  PnDataRecord m_conditionalTests;
  PnDataSortedSizeTable m_sortedSizes;
  EvRmCString m_text;
};
