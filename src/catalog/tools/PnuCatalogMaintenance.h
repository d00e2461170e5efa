// PnuCatalogMaintenance.h — the catalog maintenance context: regenerating a catalog file from its table files.
#pragma once
#include <cstdint>
#include <vector>

#include "catalog/tools/PnuCatalogCIRules.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "ev/EvRmCString.h"
#include "win/WinTextFile.h"

class PnDataList;
class PnDataPartsList;
class PnDataRawTable;
class PnDataRecord;
class PnPartCatalog;

// Progress of a pass: phase 0 with the number of table files before the first, phase 1
// with the 1-based number of the file about to be handled, phase 2 with the number of
// files after the last. Cancel: true stops the pass before the next file. Either may be null.
using PnuRegenProgressCallback = void (*)(int phase, int value, void* context, const EvRmCString& catalogDescription);
using PnuRegenCancelCallback = bool (*)(void* context);

// Every part catalog owns one. A regeneration of catalog file N in folder F backs the
// catalog up (F + N's base name + ".bak": the catalog as loaded, in place before the
// catalog file is replaced, its sync overlapping the reading of the tables), empties its chapters, part
// entries and schema, adds one part entry per valid table file of the catalog's domain
// found in the sub-folders of F (at any depth, not F itself), merges the shared property
// values of the added tables, writes F + "Validate\Catalog_Regen_Summary.txt" (one line per
// file, then a closing line) and saves the catalog (rewritten indented when the white-space
// setting is on), then reports on the command line. A file that fails its check, has
// another domain, duplicates a part id or cannot be read or added is listed in the summary
// and does not stop the pass.
class PnuCatalogMaintenance {
public:
  PnuCatalogMaintenance() = default;
  PnuCatalogMaintenance(const PnuCatalogMaintenance&) = delete;
  PnuCatalogMaintenance& operator=(const PnuCatalogMaintenance&) = delete;

  // The catalog whose XML reader adds the part entries.
  void setCatalog(PnPartCatalog* catalog) { m_catalog = catalog; }
  void setWhiteSpaceFormat(bool on) { m_whiteSpaceFormat = on; }
  bool getWhiteSpaceFormat() const { return m_whiteSpaceFormat; }
  PnuCatalogXmlPart& getTableHandler() { return m_tableHandler; }
  const PnuCatalogCIRules& getCIRules() const { return m_ciRules; }
  std::int32_t getCatalogDomain() const { return m_catalogDomain; }
  const EvRmCString& getSummaryPath() const { return m_summaryPath; }

  // The pass. `sharedRecord` names the shared properties (one field per context), whose
  // values the added tables bring into `sharedTable`. A cancelled pass answers true and
  // leaves the catalog file as it was (its backup written). False, with resource string
  // 1228, a blank line and the folder on the command line, when the catalog does not load
  // or has no "id", the backup, the summary or the catalog cannot be written.
  bool regenerateCatalog(const EvRmCString& fileName, const EvRmCString& folder, const PnDataRecord& sharedRecord,
                         PnDataRawTable& sharedTable, PnuRegenProgressCallback progress, PnuRegenCancelCallback cancel,
                         void* context);
  // Appends the text and a line feed to the open summary; false when it is not open.
  bool writeSummaryLine(const EvRmCString& text);
  // Whether the catalog file's domain (its DomainSet) is the domain; false when it does not load.
  bool isCatalogOfDomain(std::int32_t domain, const EvRmCString& catalogPath) const;
  // One lookup per ".xml" file below the folder (table URL the full path, name the title),
  // a folder's files before its sub-folders, in name order; with `top` off the folder's own
  // files are left out. Linked folders are not entered. `anyLinks`, when given, tells
  // whether a collected file was listed as a symbolic link.
  static bool collectTableFiles(const EvRmCString& folder, PnDataPartsList& list, bool top, bool* anyLinks = nullptr);
  // For each shared property of the record, the values the part table holds for it as a
  // constant or a constant list are merged into the shared table's constant list of that
  // context, made when a value comes and there is none. Basic and range columns bring
  // nothing (and make no list). True.
  // The report's list of failed names: "  " + name + "\n" for each, stopping after the
  // tenth, which is followed by "  " + text 1234.
  static EvRmCString listFailedNames(const std::vector<EvRmCString>& names);
  static bool mergeSharedPropertyLists(const PnDataRecord& sharedRecord, PnDataRawTable& sharedTable,
                                       const PnDataRawTable& partTable);

private:
  PnPartCatalog* m_catalog = nullptr;
  EvRmCString m_summaryPath;
  WinTextFile m_summaryFile;
  PnuCatalogXmlPart m_tableHandler;
  PnuCatalogCIRules m_ciRules;
  std::int32_t m_catalogDomain = 0;
  bool m_whiteSpaceFormat = false;
};
