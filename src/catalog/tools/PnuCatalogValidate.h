// PnuCatalogValidate.h — the catalog validator: checks a catalog against its part and family rules.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "catalog/tools/PnuCatalogGuidRegistry.h"
#include "catalog/tools/PnuCatalogMaintenance.h"
#include "catalog/tools/PnuCatalogXmlValCfg.h"
#include "com/ComXmlDocument.h"
#include "ev/EvRmCString.h"

class PnCatalogXmlReader;
class PnDataExpandedTable;
class PnDataPartLookup;
class PnDataPartsList;
class PnDataQuery;
class PnDataRawTable;
class PnDataRecord;
class PnuCatalogScriptEngine;
class PnuCatalogXmlPart;
class WinTextFile;

// Progress and cancel of a validation run, as those of a regeneration: phase 0 with the
// number of families before the first, 1 with the 1-based number of the family about to
// be validated, 2 with the number of families after the pass.
using PnuValidationProgressCallback = PnuRegenProgressCallback;
using PnuValidationCancelCallback = PnuRegenCancelCallback;

// Every part catalog owns one and gives it, before each run, its XML reader, its family
// table handler and its maintenance context; without the table handler or the
// maintenance context nothing is checked or written. A run validates every family of one
// domain catalog and writes, into the catalog folder's "Validate" folder, one results file
// per family ("<name>_Validation_Results.txt"), the HTML summary
// "Catalog_Validation_Summary.htm" and, in Level2 and Level3, a dump of each family's
// expanded sizes ("ExpTableOutput <name>.txt") and the catalog-wide name, calculated-column
// and (structures) DuoPart summaries; it keeps the GUID registry of the shared content
// folder and reports on the command line. Family names become one sanitised file-name
// component and every report file must lie inside the Validate folder; the HTML is UTF-8
// with every text escaped.
class PnuCatalogValidate {
public:
  using ValidationMode = PnuValidationSettings::ValidationMode;
  using WritebackMode = PnuValidationSettings::WritebackMode;

  PnuCatalogValidate() = default;
  PnuCatalogValidate(const PnuCatalogValidate&) = delete;
  PnuCatalogValidate& operator=(const PnuCatalogValidate&) = delete;
  virtual ~PnuCatalogValidate() = default;

  // Links to the catalog's helpers (not owned).
  void setCatalogParts(PnCatalogXmlReader* xmlReader, PnuCatalogXmlPart* tableHandler);
  void setMaintenance(PnuCatalogMaintenance* maintenance) { m_maintenance = maintenance; }
  // Stores the engine and hands it on to the XML reader's table handler and to the table
  // handler it was given.
  void setScriptEngine(PnuCatalogScriptEngine* engine);
  PnCatalogXmlReader* getXmlReader() const { return m_xmlReader; }
  PnuCatalogXmlPart* getTableHandler() const { return m_tableHandler; }
  PnuCatalogMaintenance* getMaintenance() const { return m_maintenance; }
  PnuCatalogScriptEngine* getScriptEngine() const { return m_scriptEngine; }
  // Both the table handler and the maintenance context are set.
  bool hasCatalogLinks() const { return m_tableHandler != nullptr && m_maintenance != nullptr; }

  // The settings of the run (read from the shared content folder at its start).
  std::int32_t getValidationMode() const { return m_settings.validationMode; }
  void setValidationMode(std::int32_t mode) { m_settings.validationMode = mode; }
  std::int32_t getWritebackMode() const { return m_settings.writebackMode; }
  void setWritebackMode(std::int32_t mode) { m_settings.writebackMode = mode; }
  const PnuCatalogXmlValCfg& getConfigReader() const { return m_configReader; }
  // Set when the header checks corrected a value of the table under check.
  bool isTableChanged() const { return m_tableChanged; }
  void setTableChanged(bool changed) { m_tableChanged = changed; }
  // The registry's pairs during a run; the header checks register accepted families here.
  PnuCatalogGuidRegistry& getRegistry() { return m_registry; }

  // The run over `families`, all of the domain's catalog file `catalogFile` (ids, names,
  // table references relative to its folder, descriptions). Outcomes are the files, the
  // command-line messages and the progress calls.
  void validate(const EvRmCString& catalogFile, const EvRmCString& sharedContentFolder, std::int32_t domain,
                const EvRmCString& catalogId, const EvRmCString& catalogDescription, const PnDataPartsList& families,
                PnuValidationProgressCallback progress, PnuValidationCancelCallback cancel, void* context);
  // The registry file's pairs (PnuCatalogGuidRegistry::read).
  bool readGuidList(const EvRmCString& path) { return m_registry.read(path); }
  // Creates the file, writes "Delete this file" and deletes it; false, with 1230 and the
  // path on the command line, when it cannot be created.
  bool clearSummaryFile(const EvRmCString& path);
  // Writes the text, escaped for HTML, and "<br>\n".
  static bool writeHtmlLine(WinTextFile& html, const EvRmCString& text);

  // The family pass: per family its results file and HTML lines, in Level2 and Level3 its
  // expanded-size dump, after the pass the summaries and the command-line report. False
  // when a results file could not be made or a link is missing; true also when cancelled.
  bool validateFamilies(const EvRmCString& catalogFile, const EvRmCString& sharedContentFolder, std::int32_t domain,
                        const EvRmCString& catalogId, const EvRmCString& catalogDescription,
                        const PnDataPartsList& families, WinTextFile& html, PnuValidationProgressCallback progress,
                        PnuValidationCancelCallback cancel, void* context);
  // Whether the catalog file lists the family: a search with the query (which the family
  // checks filled) has a hit whose table reference is the family's (case counts). Lines
  // 1124 or, for a query of another domain, 1070.
  bool checkFamilyInCatalog(const EvRmCString& catalogFile, const EvRmCString& catalogFolder, std::int32_t domain,
                            const EvRmCString& tableReference, PnDataQuery& query, WinTextFile& results);
  // R + 3 lines for R sizes of C fields (of size 0): descriptions, codes, column kinds,
  // then each size's values, every cell followed by ";". False for no size or no field,
  // or when the file cannot be written (1230 and the path on the command line).
  bool writeExpandedTable(const EvRmCString& catalogFile, const EvRmCString& familyName,
                          const PnDataExpandedTable& table);
  // The name summary (one line per family), then, unless Basic, the calculated-column
  // summary (one line per calculated column), both appended to.
  bool writeNameSummaries(const EvRmCString& catalogFolder, const PnDataPartsList& families);
  // The size name's value and formula: from a calculated column its expression and its
  // evaluated value, from another column its value and text 1111, without one text 1039.
  bool getSizeNameInfo(const EvRmCString& catalogFile, const PnDataPartLookup& family, EvRmCString& value,
                       EvRmCString& formula);
  // One block per family: name, description, table, part type, subtype and size names.
  bool writeDuoPartSummary(const EvRmCString& catalogFolder, const PnDataPartsList& families);
  // The subtype (context 202) and, for a size name held per row, each row's size name.
  // False when the table cannot be read, has no size name or a row lacks it.
  bool getSubtypeAndSizeNames(const EvRmCString& catalogFile, const PnDataPartLookup& family, EvRmCString& subtype,
                              EvRmCString& second, std::vector<EvRmCString>& sizeNames);

  // One family's table: file check, read, family checks, header checks, duplicate columns,
  // calculated columns, the file names of structures and the part type line of pipes;
  // then the write-back the mode asks for. True when everything passed.
  bool checkFamilyTable(std::int32_t domain, const EvRmCString& catalogFile, const EvRmCString& sharedContentFolder,
                        const PnDataPartLookup& entry, PnDataQuery& query, WinTextFile& results);
  // The family's own validation (PnDataPartFamily::validate) of a copy of the table: its
  // entries as lines (severity 4 ones in Level2 and Level3 only); true for summary 0.
  bool checkPartFamily(const PnDataRawTable& table, WinTextFile& results);
  // The text and "\n".
  static bool writeLine(WinTextFile& results, const EvRmCString& text);

  // The catalog columns against the entry and the catalog; one line per step, values
  // corrected in memory when the write-back mode is not None. Records domain, part type,
  // subtype and placeholder flag in the query and accepted families in the registry.
  bool checkTableHeader(std::int32_t domain, const PnDataPartLookup& entry, PnDataRawTable& table, PnDataQuery& query,
                        WinTextFile& results);
  // Every row has a row id and none repeats; `message` says what failed (text 1094 and
  // last error 9 for a missing one, the id for a repeated one).
  bool checkTableRowIds(const PnDataRawTable& table, WinTextFile& results, EvRmCString& message);
  // No two fields of the size record share a name, description or context key; an index
  // above 200 is reported but passes.
  bool checkDuplicateColumns(PnDataRawTable& table, WinTextFile& results);
  // Each calculated column with the outcome of the reference-column test (evaluated when
  // strict); a path-angle column always passes.
  bool reportCalculatedColumns(PnDataRawTable& table, WinTextFile& results, bool strict);

private:
  // What the catalog-wide summaries print of a family table: its size name's value and
  // formula, recipe and image titles, each calculated column's line after the family name
  // and, for the DuoPart summary, subtype and size names.
  struct TableSummary {
    EvRmCString sizeName;
    EvRmCString formula;
    EvRmCString recipe;
    EvRmCString image;
    std::vector<EvRmCString> calcLines;
    EvRmCString subtype;
    std::vector<EvRmCString> sizeNames;
  };

  // What a family pass keeps for the families it has read: the loaded catalog document
  // (the catalog checks search it), what each kind of search found, and each family's
  // table, read once and reused by the dump and the summaries.
  struct PassState {
    // What one kind of catalog search found: whether it ran, and the table references.
    struct Search {
      bool found = false;
      std::unordered_set<std::wstring> references;
    };
    bool active = false;
    EvRmCString catalogFile;
    ComXmlDocument catalogDocument;
    bool catalogLoaded = false;
    std::unordered_map<std::wstring, Search> searches;
    // The Validate folder the reports went to last, and its canonical form.
    std::wstring validateFolder;
    std::wstring canonicalValidateFolder;
    // Whether a report named plainly in that folder, no link, was found inside it.
    bool plainReportInside = false;
    std::unordered_map<std::wstring, std::unique_ptr<PnDataRawTable>> tables;
    // The summaries' texts of each table, taken when the last family naming it is done
    // (its table is no longer kept then), and the families yet to come per table.
    std::unordered_map<std::wstring, TableSummary> summaries;
    std::unordered_map<std::wstring, int> familiesLeft;
  };

  // The summaries' texts of the family's table as the table is now (with the DuoPart
  // texts when asked); the pass's, once taken.
  TableSummary summarizeTable(const EvRmCString& catalogFolder, const PnDataPartLookup& family, bool withDuoPart);
  TableSummary tableSummary(const EvRmCString& catalogFolder, const PnDataPartLookup& family);

  // The family's table as a read of the file gives it (with the catalog id column when
  // `catalogId` is not empty): the pass's table, else read now (into `own` outside a
  // pass, kept by the pass within one). Null when it cannot be read.
  PnDataRawTable* familyTable(const EvRmCString& catalogFolder, const PnDataPartLookup& family,
                              const EvRmCString& catalogId, std::unique_ptr<PnDataRawTable>& own);
  bool sizeNameInfo(const EvRmCString& catalogFolder, const PnDataPartLookup& family, EvRmCString& value,
                    EvRmCString& formula);
  bool subtypeAndSizeNames(const EvRmCString& catalogFolder, const PnDataPartLookup& family, EvRmCString& subtype,
                           std::vector<EvRmCString>& sizeNames);
  // Opens a report file for writing or appending; 1230 and the path on the command line
  // when it fails. The second form opens the file of that name in the catalog folder's
  // Validate folder, and only when its canonical path lies inside that folder.
  static bool openReportFile(WinTextFile& file, const EvRmCString& path, bool append);
  bool openReport(WinTextFile& file, const EvRmCString& catalogFolder, const EvRmCString& fileName, bool append,
                  EvRmCString& path);
  // The command-line report after a pass.
  void reportPass(const EvRmCString& catalogFile, const EvRmCString& description,
                  const std::vector<EvRmCString>& failed) const;
  // Sets a text field's value, its data type text, and the changed flag.
  void correctValue(PnDataField& field, const EvRmCString& value);
  // The duplicate column check over a size record built for it.
  bool checkDuplicateColumnsIn(const PnDataRecord& record, WinTextFile& results);

  PnuValidationSettings m_settings;
  PnuCatalogXmlValCfg m_configReader;
  PnCatalogXmlReader* m_xmlReader = nullptr;
  PnuCatalogXmlPart* m_tableHandler = nullptr;
  PnuCatalogMaintenance* m_maintenance = nullptr;
  PnuCatalogScriptEngine* m_scriptEngine = nullptr;
  PnuCatalogGuidRegistry m_registry;
  bool m_tableChanged = false;
  // The evaluated size record the header checks built last (the table's own), for the
  // duplicate check that follows them.
  const PnDataRecord* m_headerSizeRecord = nullptr;
  PassState m_pass;
};
