// PnuCatalogXmlPart.h — the part-family table handler: reader, expander and writer of family tables.
#pragma once
#include <cstdint>

#include "catalog/tools/PnuCatalogPartTableExpander.h"
#include "ev/EvRmCString.h"

class ComVariant;
class ComXmlDocument;
class ComXmlElement;
class PnDataExpandedTable;
class PnDataField;
class PnDataQuery;
class PnDataRawTable;
class PnDataRecord;
class PnDataRecordDfExt;
class PnuCatalogScriptEngine;

// Every part catalog and every catalog XML reader owns one. It keeps what the catalog
// hands it from the catalog configuration (expansion mode, white-space format) and the
// catalog's script engine, which it passes on to its expander. It reads part-family table
// files into raw tables, looks up the sizes of a table that match a query, and evaluates
// calculated columns for size records; the reader uses none of its data.
class PnuCatalogXmlPart {
public:
  // How lookupSize finds sizes: 0 (and any other value) builds them step by step from the
  // column kinds; 1 expands the whole table; 2 expands tables that have a size validation
  // test (context 219) and builds the others; -1 expands and writes the diagnostic files.
  enum TableExpandMode : std::int32_t { eConstructive = 0, eExpand = 1, eExpandWithSizeTest = 2, eExpandAndDump = -1 };

  // Modes 0, 1, 2 or -1; -1 also sets the expander's flag (and another mode clears it, so
  // a reloaded configuration leaves no stale flag).
  void setTableExpandMode(std::int32_t mode);
  std::int32_t getTableExpandMode() const { return m_tableExpandMode; }
  void setWhiteSpaceFormat(bool on) { m_whiteSpaceFormat = on; }
  bool getWhiteSpaceFormat() const { return m_whiteSpaceFormat; }
  // Also hands the engine to the expander. Null: calculated columns are not evaluated
  // and hold their expression texts as literals.
  void setScriptEngine(PnuCatalogScriptEngine* engine);
  PnuCatalogScriptEngine* getScriptEngine() const { return m_scriptEngine; }
  PnuCatalogPartTableExpander& getExpander() { return m_expander; }
  const PnuCatalogPartTableExpander& getExpander() const { return m_expander; }

  // Reading a part-family table file. The file is the catalog folder (ending in a
  // separator) followed directly by the relative name. False, with the table untouched,
  // when the file does not load; otherwise the table is cleared and filled section by
  // section (basic rows and columns, constant lists, ranges, constants, calculated
  // columns, then image and recipe), and the first failing section makes the result false
  // with what was read so far kept. The custom-sizing flag is set in either case.
  bool readPartFamilyTable(const EvRmCString& relativeName, const EvRmCString& catalogFolder,
                           PnDataRawTable& table) const;
  // The same read from the table file already loaded into `document` (texts in elements,
  // as createXmlDomDocument loads them with `textsInElements`); the relative name places
  // the image and recipe. A null document leaves the table untouched and answers false.
  bool readPartFamilyTable(const ComXmlDocument& document, const EvRmCString& relativeName,
                           const EvRmCString& catalogFolder, PnDataRawTable& table) const;
  // The catalog's table read: readPartFamilyTable, then, when that succeeds and the
  // catalog id is not empty, addCatalogIdColumn.
  bool readPartTable(const EvRmCString& relativeName, const EvRmCString& catalogFolder, PnDataRawTable& table,
                     const EvRmCString& catalogId) const;
  // The same from the table file already loaded into `document` (as readPartFamilyTable's
  // document form takes it).
  bool readPartTable(const ComXmlDocument& document, const EvRmCString& relativeName, const EvRmCString& catalogFolder,
                     PnDataRawTable& table, const EvRmCString& catalogId) const;
  // Adds a constant column of context 206 ("CatID", text, data usage 4) holding the catalog
  // id, unless the table has a column of that context already.
  static void addCatalogIdColumn(PnDataRawTable& table, const EvRmCString& catalogId);
  // The sections, each on a loaded document. readBasicColumns reads the row ids first;
  // the k-th "Row" of a "Column" is the value of row k, and a row beyond the row ids fails.
  bool readUniqueRows(const ComXmlDocument& document, PnDataRawTable& table) const;
  bool readBasicColumns(const ComXmlDocument& document, PnDataRawTable& table) const;
  bool readConstListColumns(const ComXmlDocument& document, PnDataRawTable& table) const;
  // A range column must be double or integer; items other than "Min", "Max" and "Default"
  // (without case) are dropped; with all three the default is the column's one value.
  bool readRangeColumns(const ComXmlDocument& document, PnDataRawTable& table) const;
  bool readConstantColumns(const ComXmlDocument& document, PnDataRawTable& table) const;
  // The expression as a text field; the declared data type becomes the result type.
  bool readCalcColumns(const ComXmlDocument& document, PnDataRawTable& table) const;
  // Image and recipe of the "ColumnConstView": each made a full path from the catalog
  // folder, or from the table file's folder when "pathsRelativeTo" is "Table" (without
  // case); an empty reference gives an empty path. False without the view, without an
  // image URL carrying "xlink:href", or without a "Recipe".
  bool readTableImage(const ComXmlDocument& document, const EvRmCString& catalogFolder, const EvRmCString& tablePath,
                      PnDataRawTable& table) const;
  bool readTableRecipe(const ComXmlDocument& document, const EvRmCString& catalogFolder, const EvRmCString& tablePath,
                       PnDataRawTable& table) const;

  // Table templates. A family table file is written by filling one of two templates of
  // the shared content folder: "PnPartTemplate_RelCat.xml" for references relative to the
  // catalog folder (`relativeToCatalog`), "PnPartTemplate_RelPart.xml" for references
  // relative to the table file. The template is loaded into a new document keeping its
  // white space (a second time without validation when the first load fails); false for
  // an empty folder, and false with resource string 1231, a blank line and the path on the
  // command line when neither load succeeds. The folder text is used as it is: it ends
  // with its separator.
  static bool loadTableTemplate(ComXmlDocument& templateDocument, const EvRmCString& folder, bool relativeToCatalog);
  // The template's recipe view: the first "ColumnConstView" whose "viewName" is
  // "PnPartRecipe", else "PnuPartRecipe"; false when there is neither.
  static bool readRecipeView(const ComXmlDocument& templateDocument, ComXmlElement& view);
  // Sets the "xlink:href" of the first URL carrying one below the recipe view's first
  // "Image" to the table's image path: relative to the catalog folder when the table's
  // paths are relative to the catalog (unchanged when it lies outside), else its bare file
  // name. `partFile` is not used. False, changing nothing, without view, Image or URL.
  static bool setRecipeImageHref(ComXmlDocument& templateDocument, const EvRmCString& catalogFolder,
                                 const EvRmCString& partFile, const PnDataRawTable& table);

  // The size lookup: the records of the table's sizes whose fields match the query's search
  // fields (by context id and index; field value equality) go to `result`, up to its row
  // limit, and the result takes the table's picture and recipe paths, table attribute and
  // custom-sizing flag. False, with the result's rows deleted, when nothing matches or a
  // step fails. With `existenceOnly` it answers true with no rows as soon as every search
  // field is satisfied. A catalog last error present before a step of the constructive
  // lookup ends it (callers clear it first). The search fields' headers keep the lookup's
  // marks (PnuHeaderState.h).
  bool lookupSize(PnDataQuery& query, PnDataRawTable& table, PnDataExpandedTable& result, bool existenceOnly);
  // The steps of the constructive lookup, in calling order.
  bool matchBasicRows(PnDataQuery& query, const PnDataRawTable& table, PnDataExpandedTable& result,
                      bool existenceOnly) const;
  bool crossConstLists(PnDataQuery& query, const PnDataRawTable& table, PnDataExpandedTable& result,
                       bool existenceOnly) const;
  bool applyConstColumns(PnDataQuery& query, const PnDataRawTable& table, PnDataExpandedTable& result) const;
  // Before the calculated columns, for pipe and structure queries: in every record, a
  // material text (context 300, index 0 or more, of the identities the first record holds)
  // that contains the "Undefined" text (resource 1140) is emptied, and one of a constant
  // column is made not visible. The containment test searches from position -1, which the
  // framework's string find answers with -1 (not found), so with it no text is changed.
  // Always true.
  bool clearUndefinedMaterialTexts(const PnDataQuery& query, PnDataExpandedTable& result) const;
  bool applyCalcColumns(PnDataQuery& query, const PnDataRawTable& table, PnDataExpandedTable& result,
                        bool existenceOnly) const;
  // Search field marks: every satisfied mark cleared; whether every search field is
  // satisfied (true for none); and the classification of the search fields by the column
  // each names (false when one names no column, or a constant other than its value).
  static void resetSearchSatisfied(PnDataQuery& query);
  static bool allSearchSatisfied(const PnDataQuery& query);
  static bool classifySearchFields(PnDataQuery& query, const PnDataRawTable& table);

  // The table's current size record (its own record, rebuilt): the current row, the current
  // item of every list and range, the constants and the calculated columns, evaluated with
  // `evaluate` (else holding their expressions). False when an evaluated column can be
  // stored neither as a result nor as a literal; the record keeps what was appended.
  bool getCurrentSizeRecord(PnDataRawTable& table, PnDataRecord*& record, bool evaluate) const;

  // Storing a calculated result into a field by its result type (1 double, 2 integer,
  // 3 boolean, 4 text); the target's data type becomes that type. Text: "%lf" and "%d"
  // numbers, "true"/"false" in any case or one digit for booleans, non-empty text for
  // texts. A variant: reals and integers for doubles, integers only for integers, any value
  // read as a truth value for booleans, any value converted to text for texts; the variant
  // is cleared whatever happens. False for a null target, another result type, or a value
  // those rules refuse.
  static bool storeTextValue(const EvRmCString& text, std::uint32_t resultType, PnDataField* target);
  static bool storeVariantValue(ComVariant& value, std::uint32_t resultType, PnDataField* target);

  // Evaluates a calculated column for a size record whose fields are bound by position;
  // the result, a field with a copy of the column's header, is appended to the record.
  // An expression that does not evaluate is stored as a literal; false, with nothing
  // appended, when that fails too or the column holds no text.
  bool evaluateCalcIntoRecord(const PnDataField* column, PnDataRecord& sizeRecord) const;
  // As evaluateCalcIntoRecord, binding references by name (the record's fields, else the
  // table's constant columns) and filling `target` instead of appending.
  bool evaluateCalcForRecord(const PnDataField* column, PnDataField* target, const PnDataRecordDfExt* sizeRecord,
                             const PnDataRawTable* table) const;
  // True when the calculated column is one reference to a column of the table ("$Code"
  // with no further "$"); `name` receives the code. A name that is no column of the table
  // sets the catalog's last error 1. With `evaluate`, the column must also give back the
  // referenced column's value.
  bool isSingleReferenceCalc(const PnDataField* column, const PnDataRawTable& table, EvRmCString& name,
                             bool evaluate) const;
  // The catalog check of path-angle (101) and material (300) columns. Without
  // `calculatedOnly`: whether the field is of one of those contexts. With it: a field that
  // is not calculated passes; a calculated one of those contexts must be a single reference.
  // A null field or context 0 fails.
  bool checkReferenceColumn(const PnDataField* field, const PnDataRawTable& table, bool calculatedOnly,
                            bool evaluate) const;

private:
  // Evaluates a prepared text and stores a produced value; false when nothing was stored.
  bool evaluateAndStore(const EvRmCString& prepared, std::uint32_t resultType, PnDataField* target) const;
  // Whether lookupSize expands this table.
  bool expandsTable(const PnDataRawTable& table) const;

  PnuCatalogScriptEngine* m_scriptEngine = nullptr;
  std::int32_t m_tableExpandMode = eConstructive;
  bool m_whiteSpaceFormat = false;
  PnuCatalogPartTableExpander m_expander;
};
