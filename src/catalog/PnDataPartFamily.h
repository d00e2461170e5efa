// PnDataPartFamily.h — one part family of a catalog: its table and the views derived from it.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "catalog/PnDataPfCatInfo.h"
#include "catalog/PnDataPfPartCfg.h"
#include "catalog/PnDataPfSizeData.h"
#include "catalog/PnDataPfTableEditor.h"
#include "catalog/PnDataPfTableRef.h"
#include "catalog/PnDataPfValidationContext.h"
#include "catalog/PnDataRawTable.h"
#include "ev/EvRmCString.h"

class PnDataCommonTable;
class PnDataField;
class PnDataRecord;
class PnDataRecordDfExt;
class PnPartFamilyRulesBase;
class PnPartValidationErrorArray;

// What the part factories, matchers, catalog tools and the exported catalog interface
// handle as a part family: the family table (constants with the family-wide values, size
// rows, list, range and calculated columns) and small views that point into it (catalog
// information, part configuration, table reference, size data, table editor). Views
// never outlive the table: whatever replaces or deletes the table clears them first.
// Statuses come back through the first argument: 0 success, 15 no table or object, -201
// a required field absent, -202 wrong data type, -203 empty value (an unknown part type),
// -204 out of range or wrong kind, -205 row outside the table (or a size list already
// built), -211 refused by the table or a value that did not evaluate, -302 a list column
// without an item, -311 a family without sizes.
class PnDataPartFamily {
public:
  // Groups of the table's constants.
  enum ConstantGroup : int { eInfoGroup = 0, eFlagGroup = 1, eConfigGroup = 2, eOtherGroup = 4 };

  // A new table with the standard columns, initialized.
  PnDataPartFamily();
  // A new table built from the record, taking the source table's links and family value
  // (the form the part factories use); without either argument the family has no table.
  PnDataPartFamily(const PnDataCommonTable* source, const PnDataRecord* record);
  // A new table built from that row of the table when the index is below its row count,
  // empty when it is not; no table for a null table or a negative index.
  PnDataPartFamily(const PnDataRawTable* table, int rowIndex);
  // Takes the table as its own and initializes; null leaves it without a table.
  explicit PnDataPartFamily(PnDataRawTable* table);
  PnDataPartFamily(const PnDataPartFamily&) = delete;
  PnDataPartFamily& operator=(const PnDataPartFamily&) = delete;
  virtual ~PnDataPartFamily();

  // Binds the views to the table: catalog information, part configuration, table
  // reference, domain, content type and size data in turn; the status is that of the
  // first step that failed, and only when none failed is the table editor bound.
  void initialize(int& status);
  // Clears catalog information, part configuration, table reference and sorted sizes.
  void clear();
  // The same, then deletes the table when the family owns it and forgets it.
  void clearAll();

  void getTable(int& status, PnDataRawTable*& table) const;
  PnDataRawTable* getTable() const { return m_table; }
  PnDataRawTable& getSavedTable() { return m_savedTable; }
  PnDataPfCatInfo& getCatInfo() { return m_catInfo; }
  PnDataPfPartCfg& getPartCfg() { return m_partCfg; }
  PnDataPfTableRef& getTableRef() { return m_tableRef; }
  PnDataPfSizeData& getSizeData() { return m_sizeData; }
  PnDataPfTableEditor& getTableEditor() { return m_tableEditor; }
  PnDataPfValidationContext& getValidationContext() { return m_validation; }
  const EvRmCString& getUnitsOverride() const { return m_unitsOverride; }

  // Texts of the part name and description; empty when absent.
  EvRmCString getPartName() const;
  EvRmCString getPartDescription() const;
  // The configuration's content type; 0 when it cannot be had.
  std::int32_t getContentType();
  // The configuration's domain (1 pipe, 2 structure); 0 when it names none.
  std::int32_t getDomain() const;
  // The configuration's part type; 0 when it is absent, not text or names none.
  std::int32_t getPartType() const;
  // The family's shape id by its configured domain and shape texts: the SweptShape id for
  // pipes, the BoundingShape id for structures; 0 when either text is missing or no
  // text, for another domain, or for a shape name the vocabulary does not hold.
  std::int32_t getShapeId() const;
  // The domain the family checks run for.
  std::int32_t getValidationDomain() const { return m_validation.getDomain(); }
  // The index a new column of the context gets in the family table; 15 without a table.
  void getNextContextIndex(int& status, int contextId, int& index) const;

  // Makes a size row current: 15 without a table, -205 for an index not below the row
  // count; a negative index makes the table treat its first row as current.
  void selectRow(int& status, int index);
  // Whether the table has a column of the identity, of the code (without case), or of
  // either; false without a table.
  bool hasColumn(int contextId, int index) const;
  bool hasColumn(const EvRmCString& code) const;
  bool hasColumn(int contextId, int index, const EvRmCString& code) const;

  bool ownsTable() const { return m_ownsTable; }
  void setOwnsTable(bool owns) { m_ownsTable = owns; }
  bool getSizeDataFlag() const { return m_sizeDataFlag; }
  // Also writes the flag into the size data.
  void setSizeDataFlag(bool flag);

  // Forward to the rules object; 15 when there is none.
  void checkRules(int& status, PnDataRecord& record);
  void getRuleContextIds(int& status, std::vector<int>& contextIds);

  // Forward to the size data.
  void collectReferencedFields(int& status, int contextId, int index, bool& found, PnDataRecord& record) const;
  void selectColumnValue(int& status, const PnDataField* field);
  void selectColumnValueAt(int& status, int contextId, int index, int position);
  void validateSizes(int& status) const;

  // Appends a header-sharing copy of the first value of each non-empty constant-list
  // column; answers the number of constant-list columns (0 without table or record).
  int getFirstListValues(PnDataRecord* record) const;

  // Validation. Appends one entry per problem to the caller's array (which may hold
  // entries already; they count too) and ends with a summary entry: 0 passed, 1 a
  // severity-1 entry, 2 only severity-2 ones. The checks run in a fixed order and stop at
  // the first that answers a status other than 0: domain and part type, catalog fields,
  // image and recipe, the size record, the size data, the size validation test, the field
  // indexes; without a usable domain and content type (error 4 for content type 0) none
  // runs. Without `keepRecipe` missing-recipe entries (29) are dropped before the summary.
  // Changes nothing but a content type above 4 (reset to 0), the size record and the
  // table's own size record. Answers the summary.
  std::int32_t validate(PnPartValidationErrorArray& errors, bool keepRecipe);
  // The checks, each on the check context (its error array and table); statuses 0, 15
  // for a missing array or table, -203 after error 5 or 6, -101 without a domain, -212
  // when the size record cannot be built.
  // Domain (5) and part type (6, also when the table's part type column names another).
  void checkDomainAndPartType(int& status, PnDataPfValidationContext& context);
  // Subtype, size name, description, part name, part ID, data version and, for pipes,
  // swept shape: each present (38 for the subtype, else 11), constant (12), text (13)
  // and of a usable value (8, 9, 10, 44). Stores part name and part ID; always 0.
  void checkCatalogFields(int& status, PnDataPfValidationContext& context);
  // 39 and 29 with the path for an image or recipe file that does not exist.
  void checkImageAndRecipe(int& status, PnDataPfValidationContext& context) const;
  // Row ids (when there are rows), then the size record's field count and the required
  // parameters.
  void checkSizeData(int& status, PnDataPfValidationContext& context);
  // 30 for a row without row id, 31 with the id for one repeated (letter case counts);
  // stops at the first.
  void checkRowIds(int& status, PnDataPfValidationContext& context) const;
  // 32 when the evaluated size record cannot be built (-212) or has another number of
  // fields than the first row and the other columns.
  void checkSizeRecordColumns(int& status, PnDataPfValidationContext& context);
  // Per required parameter: 35 missing, 36 another effective type, 41 another name
  // (not for model parameters, context 122).
  void checkRequiredFields(int& status, PnDataPfValidationContext& context);
  // 17 for an index above 0 of a context the definitions hold at index 0, 18 for index 0
  // of one they number (body geometry and cut parameters excepted).
  void checkFieldIndexes(int& status, PnDataPfValidationContext& context);
  void runSizeValidationTest(int& status) { validateSizeTest(status); }
  // The first problem of the table's row ids (context 211, found in row 0): a row without
  // one (a missing or empty field at that position) or a row id an earlier row has
  // (compared exactly; `repeated` is set to it). A table without rows has none.
  enum class RowIdProblem { eNone, eMissing, eRepeated };
  static RowIdProblem findRowIdProblem(const PnDataRawTable& table, EvRmCString& repeated);
  // What the size record of the table holds when every column gave its field: the first
  // row's fields, one per list, range, constant and calculated column.
  static int expectedSizeRecordCount(const PnDataRawTable& table);

  // Runs the family's size validation test (its calculated column of context 219)
  // through the current catalog's size lookup; a test that selects no size adds error 33
  // to the validation context's list. 15 without error list or table, or when the size
  // lookup is not available; -101 when the validation domain is 0; 0 otherwise.
  void validateSizeTest(int& status);

  // Appends the table's constants of the group (pointers) to the destination, in order.
  // 15 for a null table.
  static void collectFieldsOfGroup(int& status, int group, PnDataRecordDfExt& destination, const PnDataRawTable* table);

  // Table building. The ten standard columns of a new family (domain, part type,
  // subtype, name, description, a new part id, data version, content type 4, hide part,
  // and the size name calculated from the description); the status is the last column's.
  void addStandardColumns(int& status);
  // Gives the field the size-name formula: the part description's code referenced
  // inside double quotes; 15 without table, field or description column.
  void setSizeNameFormula(int& status, PnDataField* field) const;
  // Fills the family table from the record, taking the source table's links and family
  // value: basic fields into the single row, list and range fields as list columns,
  // constants, calculated and run-time calculated fields as constants (the shared header
  // then says constant). -204 for a custom-sizing field that is not boolean or a data
  // source outside those (that field is skipped), the other fields still being added;
  // 15 without table, source or record.
  void buildTableFromRecord(int& status, const PnDataCommonTable* source, const PnDataRecord* record);
  // Fills the size data's search record with the parameter fields one size of the
  // family supplies: the required parameters of its part type and its shape's dimension
  // fields, then those optional parameters of the part type that parts of the family use
  // and the table has. For a column the table has whose context is no size parameter the
  // table's own field is taken. Each is a deep copy, added only when the record lacks its
  // identity (the record only grows); with a units override every distance field of the
  // record takes it. The status is 15 without a table, else the first failure of the
  // search record, the domain or the part type (nothing is added then).
  virtual void buildSizeRecord(int& status);

  // Table editing. Every change of columns, list values or rows, and the restore, first
  // empties the sorted sizes so that the next lookup rebuilds them; saving the table and
  // setting units do not. Statuses as the table editor's; 15 without a table. The fields
  // handed in stay the caller's unless said otherwise.
  void addColumn(int& status, const PnDataField* field);
  void removeColumn(int& status, int contextId, int index);
  // The table editor's change of a column, then the calculated columns in dependency
  // order. A part size name made calculated first takes the size-name formula.
  void modifyColumn(int& status, const PnDataField* oldField, PnDataField* newField);
  // Values of the constant-list column of the field's identity (-204 without one).
  // addListValue appends the field, which the list then owns; insertListValue puts it
  // before the element at the position (-204, nothing changed and the field still the
  // caller's, for a position at or past the count; a negative position raises the
  // invalid-argument exception); removeListValue deletes the element that is this very
  // field (-204 for an equal value held by another field).
  void addListValue(int& status, PnDataField* field);
  void insertListValue(int& status, PnDataField* field, int position);
  void removeListValue(int& status, const PnDataField* field);
  // Inserts before row `to` a copy of row `from` whose fields share the row's headers,
  // row id included; -205 unless both lie within the rows.
  void copyRow(int& status, int from, int to);
  // Appends a copy of the row with a new row id; -205 outside the rows, -211 refused.
  void duplicateRow(int& status, int index);
  // The saved table becomes a deep copy of the table; restoreTable makes the table a
  // deep copy of the saved one again and answers initialize's status.
  void saveTable(int& status);
  void restoreTable(int& status);
  // Stores the units override (-203 for an empty text, which is stored too) and gives it
  // to every distance column of the table: -1 when some column could not take it.
  void setUnits(int& status, const EvRmCString& units);

  // The size list: one record per size row (up to the size table's row limit) holding
  // the row's own fields but the row id, the current item of every constant-list and
  // range column, the constants a search does not match on (isMatchableContextId) and
  // the calculated columns. The records point at the table's fields; evaluated
  // calculated fields belong to the size table.
  // Reads the domain and content type (their failure is the answer). With
  // `resolveContent` and a domain, the size record is built and, for a parametric model
  // family (content type 4) with the content-units flag, resolved in the content units.
  // A list already built is kept and answered with -205; otherwise `sorted` decides
  // whether calculated columns are evaluated for each record, the resolver's own units
  // resolve the family first when it asks for that, and the list is built. `list` is the
  // family's size table in every case.
  void getSizeList(int& status, PnDataSortedSizeTable*& list, bool sorted, bool resolveContent);
  // Empties the size list, so that the next getSizeList builds it again.
  void resetSizeList() { m_sizeData.clear(); }
  // Fills the size table: the rows, then addSizeListItems, the constants and
  // addSizeListCalcColumns, each only while the status is 0. 15 without a table, for a
  // missing record or list column; -302 for a list or range column without an item;
  // -311, the table left empty, when nothing gives a record and there are no calculated
  // columns; -211 when a calculated column failed to evaluate for a record (its field
  // then holds the no-value text and the build goes on).
  void buildSizeList(int& status);
  // The current item of every constant-list, then range column, onto every record; a
  // table without rows first gets one empty record.
  void addSizeListItems(int& status);
  // Every calculated column onto every record: evaluated through the family's catalog
  // for that record when the size table's sorted flag is set, else the column itself.
  void addSizeListCalcColumns(int& status);

  // The units parametric model values are resolved in. Setting them builds the size
  // record (its failure is the answer) and, for a content type 4 family with the
  // content-units flag, resolves the family in them.
  const EvRmCString& getContentUnits() const { return m_contentUnits; }
  void setContentUnits(int& status, const EvRmCString& unitText);
  // The family's content resolution (PnDataPfSizeData::resolveContentUnits).
  void resolveContentUnits(int& status, const EvRmCString& unitText) { m_sizeData.resolveContentUnits(status, unitText); }

  // The table's current row as stored: -1 and 15 without a table; 0 when it is below the
  // row count, else -205 (also for an index below -1).
  void getCurrentSizeIndex(int& status, int& index) const;
  // Empties the size list and makes a row from 0 to the row count minus one current;
  // another index changes no row: -205. 15 without a table.
  void setCurrentSizeIndex(int& status, int index);

  // The content holder and the text of its content object: 15 when it has none.
  PnDataPfTableRef& getContentHolder() { return m_tableRef; }
  const PnDataPfTableRef& getContentHolder() const { return m_tableRef; }
  void getContentPath(int& status, EvRmCString& path) const;
  // The text of the part id when it holds text, else empty.
  EvRmCString getFamilyId() const;

private:
  static PnPartCatalog* currentCatalog();
  void makeRules();
  // Whether the current catalog's hierarchy lists the subtype for the context's domain
  // and part type (without case); false when its content is missing or lists none.
  bool isKnownSubtype(const PnDataPfValidationContext& context, const EvRmCString& subtype) const;
  // The table's own size record, refilled by the current catalog's builder; null without one.
  PnDataRecord* refillSizeRecord(PnDataRawTable& table, bool evaluate, bool& built) const;
  // checkSizeRecordColumns, answering the record it built (null when it failed).
  const PnDataRecord* checkSizeRecordColumnsOf(int& status, PnDataPfValidationContext& context);
  // The required parameters against a size record built for them.
  void checkRequiredFieldsIn(const PnDataRecord& record, PnPartValidationErrorArray& errors);
  // The constants of the size list (buildSizeList's third step).
  void addSizeListConstants(int& status);
  // The size record's distance fields take the units.
  void applyUnitsToSizeRecord(const EvRmCString& units);

  PnDataPfCatInfo m_catInfo;
  PnDataPfPartCfg m_partCfg;
  PnDataPfTableRef m_tableRef;
  PnDataPfSizeData m_sizeData;
  PnDataPfTableEditor m_tableEditor;
  PnDataRawTable* m_table = nullptr;
  PnDataRawTable m_savedTable;
  std::unique_ptr<PnPartFamilyRulesBase> m_rules;
  PnDataPfValidationContext m_validation;
  EvRmCString m_unitsOverride;
  EvRmCString m_contentUnits;
  // The content-units flag; set with the resolver's flag.
  bool m_sizeDataFlag = false;
  bool m_ownsTable = true;
};
