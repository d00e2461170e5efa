// PnuCatalogPartTableExpander.h — the expander of part-family tables into all their sizes.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataRecord.h"
#include "ev/EvRmCString.h"

class ComVariant;
class PnDataField;
class PnDataQuery;
class PnDataRawTable;
class PnuCalcProgram;
class PnuCatalogScriptEngine;

// Turns a family table, restricted by a query's search fields, into one size record per
// size. The columns that vary for the query (its search fields, the size validation tests
// and what their expressions reference) become the parameters of a recursion that fills
// each record level by level; the completion steps then add every other column. Each
// catalog's table handler owns one; one expansion runs at a time, as the parameter set
// and the level cache are members. The expansion leaves marks on the table's column
// headers (PnuHeaderState.h) and may add a fixed range value to the table's range items.
class PnuCatalogPartTableExpander {
public:
  PnuCatalogPartTableExpander();
  PnuCatalogPartTableExpander(const PnuCatalogPartTableExpander&) = delete;
  PnuCatalogPartTableExpander& operator=(const PnuCatalogPartTableExpander&) = delete;
  virtual ~PnuCatalogPartTableExpander();

  void setScriptEngine(PnuCatalogScriptEngine* engine) { m_scriptEngine = engine; }
  PnuCatalogScriptEngine* getScriptEngine() const { return m_scriptEngine; }
  // The diagnostic files of an expansion (expansion mode -1).
  void setMinusOneMode(bool on) { m_testOutput = on; }
  bool getMinusOneMode() const { return m_testOutput; }

  // Fills `result` with the table's size records that satisfy the query's search fields,
  // up to the result's row limit. With `existenceOnly` the limit is 1 for the call and the
  // completion steps are skipped: the record holds the parameter columns only. True when
  // the recursion left a record; false also when the completion failed (result cleared).
  bool expand(const PnDataQuery& query, PnDataRawTable& table, PnDataExpandedTable& result, bool existenceOnly);

  // The status the last expansion ended with: 0; -201 for a search field that names no
  // column; -204 for a fixed range value that cannot be compared with the range; -212 for
  // a calculated value that could not be stored; 15, -202 or -211 for a table or parameter
  // set out of step.
  int getLastStatus() const { return m_status; }
  // The parameters of the last expansion, in expansion order.
  const PnDataRecord& getParameterSet() const { return m_parameterSet; }
  // The running estimate of the number of size records.
  std::uint64_t getExpectedCount() const { return m_expectedCount; }

  // Status-returning value stores of calculated results: 0; 15 for a missing target;
  // -202 for a result type outside 1 to 4 or a variant that does not fit it; -212 for text
  // that does not parse as the type.
  static int storeCalcText(const EvRmCString& text, std::uint32_t resultType, PnDataField* target);
  static int storeCalcVariant(ComVariant& value, std::uint32_t resultType, PnDataField* target);

  // One calculated value: with `references` (resolved by position in `record`), the
  // substituted expression evaluated through the engine and stored by the result type;
  // when that gives nothing, the expression itself stored as a literal. Answers the
  // literal store's status when neither worked. With `program` (the expression parsed
  // once), the record's values go into its slots instead of into the text wherever that
  // gives the same value; callers evaluating one expression for many records keep one.
  static int evaluateExpression(const PnuCatalogScriptEngine* engine, const EvRmCString& expression, bool degreeMode,
                                const PnDataRecord* references, const PnDataRecord& record,
                                std::uint32_t resultType, PnDataField* target, PnuCalcProgram* program = nullptr);
  // The failure of an unstorable calculated value: resource string 1232 and the table's
  // part name (context 203) on the command line, every row of `result` deleted, the
  // catalog's last error 10.
  static void reportUnstorable(const PnDataRawTable& table, PnDataExpandedTable& result);

private:
  // One running expansion's inputs, handed down the recursion.
  struct Run {
    PnDataRawTable& table;
    PnDataExpandedTable& result;
    PnDataRecord& search;  // the local search record R
  };

  int buildParameterSet(const PnDataQuery& query, const PnDataRawTable& table, PnDataRecord& search);
  int indexTableColumns(PnDataRawTable& table);
  int addCalcInputs(const PnDataRawTable& table);
  int orderParameterSet(const PnDataRawTable& table);
  int expandLevel(Run& run, int level, bool& done);
  int expandBasicLevel(Run& run, int level, int last, bool& done);
  int matchBasicRow(const PnDataRecord& keys, const PnDataRawTable& table, int row, PnDataRecord* record, int last,
                    bool& done) const;
  int expandListLevel(Run& run, int level, bool& done);
  int expandConstLevel(Run& run, int level, bool& done);
  int expandCalcLevel(Run& run, int level, bool& done);

  // Completion of the records, in this order.
  int appendBasicColumns(const PnDataRawTable& table, PnDataExpandedTable& result) const;
  int multiplyListColumns(const PnDataRawTable& table, PnDataExpandedTable& result);
  int appendRangeDefaults(const PnDataRawTable& table, PnDataExpandedTable& result) const;
  int appendConstColumns(const PnDataRawTable& table, PnDataExpandedTable& result) const;
  int evaluateCalcColumns(const PnDataRawTable& table, PnDataExpandedTable& result) const;
  int appendCustomSizeFlag(PnDataExpandedTable& result) const;
  int completeRecords(const PnDataRawTable& table, PnDataExpandedTable& result);

  // The field that calculated level `level` stores into, made once per expansion so every
  // record's value shares one header of its own (never the column's: a stored result
  // type must not change the column's expression field).
  PnDataField* levelTarget(int level, const PnDataField& column);
  // The current record's dump, and the files written at the end of an expansion.
  void dumpCurrentRecord(const PnDataExpandedTable& result, const wchar_t* prefix, int level) const;
  void writeDiagnosticFiles(PnDataRawTable& table, const PnDataExpandedTable& result) const;

  bool m_testOutput = false;
  PnDataRecord m_parameterSet;
  PnDataExpandedTable m_levelCache;
  // The expression of each calculated level parsed once per expansion (null for others).
  std::vector<std::unique_ptr<PnuCalcProgram>> m_levelPrograms;
  std::vector<std::unique_ptr<PnDataField>> m_levelTargets;
  PnuCatalogScriptEngine* m_scriptEngine = nullptr;
  std::uint64_t m_expectedCount = 0;
  int m_status = 0;
};
