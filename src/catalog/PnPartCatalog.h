// PnPartCatalog.h — a part catalog: the handle on one pair of pipe and structure catalog files.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "catalog/PnCatalogUtils.h"
#include "catalog/PnCatalogXmlReader.h"
#include "catalog/PnDataPartsList.h"
#include "catalog/PnPartCatalogId.h"
#include "catalog/PnPartTableCache.h"
#include "catalog/tools/PnuCatalogMaintenance.h"
#include "catalog/tools/PnuCatalogScriptEngine.h"
#include "catalog/tools/PnuCatalogValidate.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "ev/EvRmCString.h"

class PnDataExpandedTable;
class PnDataField;
class PnDataList;
class PnDataPartFamily;
class PnDataPartLookup;
class PnDataQuery;
class PnDataRawTable;
class PnDataRecord;
class PnDataRecordDfExt;
class PnvIdNameList;

// Made by the catalog registry for a catalog id; it finds its two catalog files through
// the user preferences named by the ids, takes its settings from the catalog
// configuration of the shared content folder, and owns the helpers that read and write
// the catalog files (among them the maintenance context that regenerates them), the
// cached family lists and raw tables of both domains and the chapter descriptions. Its
// file paths are those of the preferences read at construction until setCatalogFile or
// setCatalogFromHistory gives a domain another file (each remembered in the domain's
// catalog history); preferences changed later take effect through refreshPartCatalog or,
// for this catalog, refreshDomainFiles.
// Domains are 1 (pipe) and 2 (structure).
class PnPartCatalog {
public:
  explicit PnPartCatalog(const PnPartCatalogId& id);
  PnPartCatalog(const PnPartCatalog&) = delete;
  PnPartCatalog& operator=(const PnPartCatalog&) = delete;
  virtual ~PnPartCatalog();

  const EvRmCString& getStructureCatalogId() const { return m_structureCatalogId; }
  const EvRmCString& getPipeCatalogId() const { return m_pipeCatalogId; }
  // The current paths, without the missing-file report.
  const EvRmCString& getPipeCatalogFile() const { return m_pipeCatalogFile; }
  const EvRmCString& getStructureCatalogFile() const { return m_structureCatalogFile; }

  // Re-reads the catalog configuration (cache size, expansion mode, white-space format).
  void reloadConfiguration();
  // Last error 0; the pipe and structure catalog files become the network preferences
  // named by the two catalog ids again, each made a full path (an empty one stays empty).
  // A domain whose file changes empties its cached family list.
  void refreshDomainFiles();
  // Last error 0; releases the process-wide script host.
  void releaseScriptHost();
  // Applies the user's parts-list cache preference of the domain ("PipesListCache",
  // "StructuresListCache"): empty or "Enabled" true; "Disabled" empties the domain's family
  // list and answers true; "Clear" does the same and writes "Enabled" back; any other value
  // false. False for another domain and when the preferences key cannot be formed.
  bool isPartsListCacheEnabled(std::int32_t domain);

  // Files and folders. The first missing catalog file or shared content folder of this
  // catalog is reported on the command line; after that neither is reported again.
  // The pipe catalog file for 1, the structure catalog file for 2; empty and last error 1
  // for another domain.
  EvRmCString getCatalogFileForDomain(std::int32_t domain);
  // The "SharedContentPath" preference ending in a backslash (empty stays empty; last
  // error 21 then).
  EvRmCString getSharedContentPath();
  // The current profile's key; empty when the host gives no registry root or no profile.
  EvRmCString getProfileKey() const;
  // The network preferences key below it; empty when the profile key is empty.
  EvRmCString getPreferencesKey() const;
  // A value under the network preferences key; empty when the key cannot be formed.
  EvRmCString readPreference(const EvRmCString& valueName) const;
  // Writes a value there; false when the key cannot be formed or the write fails.
  bool setPreference(const EvRmCString& valueName, const EvRmCString& text) const;

  // Catalog identity: the root "id" of a catalog file, empty when it does not load as a
  // catalog document. Last error 0 (1 for a bad domain). All three answer `id`.
  EvRmCString& getCatalogFileId(EvRmCString& id, const EvRmCString& catalogFile);
  // The id of the domain's catalog file (1 pipes, 2 structures); empty with last error 1
  // for another domain. The part manager's catalog-file queries go through it.
  EvRmCString& queryDomainCatalog(EvRmCString& id, std::int32_t domain);
  EvRmCString& getDomainCatalogId(EvRmCString& id, std::int32_t domain) { return queryDomainCatalog(id, domain); }

  // Chapter descriptions by chapter name (exact case). A description equal to the name
  // (without case) or empty removes the name's entry; both empty do nothing.
  void setChapterDesc(const EvRmCString& chapterName, const EvRmCString& description);
  // The stored description, else the name itself. Answers `description`.
  EvRmCString& getChapterDesc(EvRmCString& description, const EvRmCString& chapterName) const;
  // The name of the first stored entry (in the map's order) whose description equals the
  // text without case; else the text itself. Answers `name`.
  EvRmCString& getChapterName(EvRmCString& name, const EvRmCString& description) const;

  // Content paths and catalog files. Members that take a domain fail with last error 1
  // (empty texts, false, 0) for a domain other than 1 and 2.
  // Writes the "SharedContentPath" preference; an empty text sets last error 1 and writes nothing.
  void setSharedContentPath(const EvRmCString& folder);
  // Writes the domain's catalog file into its content-path preference ("PipeContentPath",
  // "StructureContentPath"); last error 1 and false without a catalog file.
  bool storeDomainContentPath(std::int32_t domain);
  // Writes the catalog file into the named content-path preference; false for an empty
  // name or file, or when the write fails.
  bool resolveContentPath(const EvRmCString& settingName, const EvRmCString& catalogFile);
  // Last error 21 when the shared content folder is unset or missing, 20 when either
  // catalog file is missing; true otherwise.
  bool checkContentPresent();
  // The catalog's description (the root's Desc) of a file that loads as a catalog
  // document; true when it is not empty. An empty path sets last error 1.
  bool getCatalogFileDesc(const EvRmCString& catalogFile, EvRmCString& text);
  bool getDomainCatalogDesc(std::int32_t domain, EvRmCString& text);
  // The domain of the file's DomainSet; 0 when the file does not load or names none.
  std::int32_t getCatalogFileDomain(const EvRmCString& catalogFile);
  bool isCatalogFileOfDomain(const EvRmCString& catalogFile, std::int32_t domain);
  // 0 (paths relative to the table) or 1 (to the catalog, also for a file that does not load).
  int getCatalogFileRelativePathPreference(const EvRmCString& catalogFile);
  int getDomainRelativePathPreference(std::int32_t domain);
  // The folder of the domain's catalog file, and a sub-path below it. Answer `folder`.
  EvRmCString& getDomainCatalogFolder(EvRmCString& folder, std::int32_t domain);
  EvRmCString& getDomainCatalogSubfolder(EvRmCString& folder, std::int32_t domain, const EvRmCString& subPath);
  // Folder scans of PnCatalogXmlReader, from a folder or from the domain's catalog folder.
  bool listCatalogFolders(const EvRmCString& folder, PnvIdNameList& list);
  bool listDomainCatalogFolders(std::int32_t domain, PnvIdNameList& list);
  bool listDomainCatalogSubfolders(std::int32_t domain, PnvIdNameList& list);
  // The family files of the first folder holding XML files, searched from the start folder
  // (the base folder when empty) plus the subfolder, relative to the base folder.
  bool findPartFamilyFiles(const EvRmCString& baseFolder, const EvRmCString& startFolder,
                           const EvRmCString& subfolder, PnDataPartsList& list);
  bool findDomainPartFamilyFiles(std::int32_t domain, const EvRmCString& startFolder, const EvRmCString& subfolder,
                                 PnDataPartsList& list);
  // The supplier, image (relative to the file's folder) and link of a catalog file; true
  // when all three are read.
  bool getCatalogFileInfo(const EvRmCString& catalogFile, EvRmCString& supplierName, EvRmCString& supplierDesc,
                          EvRmCString& imagePath, EvRmCString& linkUrl);
  bool getDomainCatalogInfo(std::int32_t domain, EvRmCString& supplierName, EvRmCString& supplierDesc,
                            EvRmCString& imagePath, EvRmCString& linkUrl);
  // Sets the file's supplier name and link and saves it; an empty path sets last error 1.
  bool setSupplierLink(const EvRmCString& catalogFile, const EvRmCString& supplierName, const EvRmCString& linkUrl);
  // "Part Name" for the part-name context (203), "General" for any other. Answers `text`.
  static EvRmCString& getFieldCategoryName(EvRmCString& text, int contextId);

  // Part types and subtypes, each entry completed to (PartType id, display name, name),
  // subtypes to (position, name, name).
  // The part types of the file's type set (TypeSet); last error 20 for an empty path.
  bool getPartTypeNames(const EvRmCString& catalogFile, PnvIdNameList& list);
  // The same for the domain's catalog file; without a type set there, the part types the
  // catalog configuration allows the domain. Last error 20 without a catalog file.
  bool getDomainPartTypeNames(std::int32_t domain, PnvIdNameList& list);
  // The subtypes of the query's part type in the hierarchy of its domain's catalog file;
  // last error 1 without query or list.
  bool getDomainPartSubTypeNames(const PnDataQuery* query, PnvIdNameList* list);
  // The part types the domain's hierarchy lists; built-in pipe-like types only with `includeBuiltIns`.
  bool getDomainHierarchyTypeNames(std::int32_t domain, PnvIdNameList& list, bool includeBuiltIns);

  // The consistency-rule sets of a catalog file, each through the reader's set readers; false,
  // the list untouched, when the file does not load as a catalog document.
  bool readMaterialNames(const EvRmCString& catalogFile, PnvIdNameList& list);
  bool readConnectionTypeNames(const EvRmCString& catalogFile, PnvIdNameList& list);
  bool readSubTypeNames(const EvRmCString& catalogFile, PnvIdNameList& list);
  bool readTypeNames(const EvRmCString& catalogFile, PnvIdNameList& list);
  bool readTypeSubTypeNames(const EvRmCString& catalogFile, const PnDataQuery& query, PnvIdNameList& list);
  bool readCatalogTypeNames(const EvRmCString& catalogFile, std::int32_t domain, PnvIdNameList& list,
                            bool includeBuiltIns);

  // The domain hierarchy of the domain's catalog file (PnCatalogXmlReader). The verifiers
  // set last error 20 when the domain has no catalog file.
  bool addToDomainHierarchy(std::int32_t domain, const PnDataQuery& query);
  bool verifyDomainType(std::int32_t domain, std::int32_t partType);
  bool verifyDomainTypeSubType(std::int32_t domain, std::int32_t partType, const EvRmCString& subtype);
  // Empties the domain's cached family list and removes the hit's part entry from the
  // domain's catalog file; whether it was removed and the file saved.
  bool removePartFromCatalog(std::int32_t domain, const PnDataPartLookup& lookup);
  // The set adders of PnCatalogXmlReader on a file, or on the domain's catalog file (last
  // error 20 without one: material and gauge then answer false at once, the others run on
  // the empty name and report).
  bool addToMaterialSet(const EvRmCString& catalogFile, const EvRmCString& value);
  bool addToGaugeSet(const EvRmCString& catalogFile, const EvRmCString& value);
  bool addToUnitsSet(const EvRmCString& catalogFile, const EvRmCString& value);
  bool addToParameterSet(const EvRmCString& catalogFile, const EvRmCString& value);
  bool addToSubTypeSet(const EvRmCString& catalogFile, const EvRmCString& value);
  bool addToMaterialSet(std::int32_t domain, const EvRmCString& value);
  bool addToGaugeSet(std::int32_t domain, const EvRmCString& value);
  bool addToUnitsSet(std::int32_t domain, const EvRmCString& value);
  bool addToParameterSet(std::int32_t domain, const EvRmCString& value);
  bool addToSubTypeSet(std::int32_t domain, const EvRmCString& value);
  // The default linear units of the domain's catalog file (31, inches, for every missing piece).
  std::uint32_t getDefaultLinearUnits(std::int32_t domain);

  // Regeneration (PnuCatalogMaintenance) of the domain's catalog file, or of a file named
  // in a folder (ending with its separator): last error 20 and false for an empty name or
  // folder. The domain's cached family list is emptied first; after the pass (also a
  // cancelled one) the merged shared property lists are written to the folder's
  // "PnSharedPropertyLists.xml", whose write result is the answer.
  bool regenerateDomainCatalog(std::int32_t domain, PnuRegenProgressCallback progress, PnuRegenCancelCallback cancel,
                               void* context);
  bool regenerateCatalog(const EvRmCString& fileName, const EvRmCString& folder, PnuRegenProgressCallback progress,
                         PnuRegenCancelCallback cancel, void* context);

  // Catalog validation (PnuCatalogValidate) of every family of the domain's catalog file
  // (1 pipes, 2 structures), or of a given catalog file of the domain: the domain's cached
  // family list is emptied before and after, the validator given the catalog's helpers.
  // Last error 0 first. The outcome is in the files of the catalog folder's "Validate"
  // folder, on the command line and in the progress calls.
  void validateCatalog(std::int32_t domain, PnuValidationProgressCallback progress, PnuValidationCancelCallback cancel,
                       void* context);
  void validateCatalog(const EvRmCString& catalogFile, std::int32_t domain, PnuValidationProgressCallback progress,
                       PnuValidationCancelCallback cancel, void* context);
  // The subtype names the domain's catalog file lists under the part type in its domain
  // hierarchy, numbered 0, 1, 2... in order. Last error 0 first; false when the file does
  // not load or lists the part type other than once under the domain.
  bool getSubtypeNames(std::int32_t domain, std::int32_t partType, PnvIdNameList& list);
  // The same from a given catalog file, unnumbered.
  bool readSubtypeNames(const EvRmCString& catalogFile, std::int32_t domain, std::int32_t partType, PnvIdNameList& list);

  // Catalog history: per domain, which catalog id was last seen in which catalog file, in
  // "PnCatPipeHistory.txt" or "PnCatStructHistory.txt" of the shared content folder (lines
  // of the 36-character id, ";" and the file).
  // Gives the id (found without case) the file, or appends it, and rewrites the file
  // (through a temporary file); false for another domain or when it cannot be written.
  bool updateCatalogHistory(std::int32_t domain, const EvRmCString& catalogId, const EvRmCString& catalogFile);
  // Makes the file the domain's catalog file (its cached family list emptied) and records
  // its id in the history. Last error 0; 1 and false for another domain.
  bool setCatalogFile(std::int32_t domain, const EvRmCString& catalogFile);
  // Records the current file, then makes the history's file of the id the domain's catalog
  // file and its content-path preference. False for another domain, an id the history
  // lacks, or (last error 1) no catalog file after all; last error 19 without a
  // content-path preference name.
  bool setCatalogFromHistory(std::int32_t domain, const EvRmCString& catalogId);
  // The history file of the domain; empty for another domain or without a shared folder.
  EvRmCString getCatalogHistoryFile(std::int32_t domain);

  // Cached lists of all families of domain 1 or 2 (null for another domain).
  PnDataPartsList* getPartFamilies(std::int32_t domain);
  // The raw-table cache of domain 1 or 2 (null for another domain). Null until the cached
  // family-table lookup makes it; `obtainRawTableCache` makes it with the configured
  // capacity.
  PnPartTableCache* getRawTableCache(std::int32_t domain) const;
  PnPartTableCache* obtainRawTableCache(std::int32_t domain);
  // Below 1 the raw-table caches are off.
  std::int32_t getRawTableCacheSize() const { return m_rawTableCacheSize; }
  bool isMissingContentReported() const { return m_missingContentReported; }

  // Shared property lists: value lists that several families of a domain share, kept as
  // constant-list columns (one per field context) in the table file
  // "PnSharedPropertyLists.xml" in the folder of the domain's catalog file. Reading and
  // writing go through the catalog tools' table reader and writer; without them both
  // operations answer false.
  // The file's path; empty when the domain has no catalog folder.
  EvRmCString getSharedPropertyListFile(std::int32_t domain);
  // Empties `values`, then copies the context's list into it; whether the file was read,
  // the list found and a value copied.
  bool getSharedPropertyList(std::int32_t domain, int contextId, PnDataList& values);
  // Adds the value of a field whose header is marked shared to its context's list
  // (creating the list) and writes the file; false, leaving the file untouched, for a
  // field not marked shared, an unreadable file or a value the list already holds, and
  // false when the write fails.
  bool addSharedPropertyValue(std::int32_t domain, const PnDataField* field);

  // Catalog search. Both replace the list's hits; last error 0, or 23 for a missing query
  // or list. The families of domain 1 and 2 come from the domain's cached family list,
  // which the first search of the domain fills from the catalog file (every family,
  // placeholders and hidden ones included); later searches read no file unless the query
  // names a part family id or the cache was emptied. True when hits were found.
  // The query's domain's catalog file, after applying the parts-list cache preference.
  bool runQuery(PnDataQuery* query, PnDataPartsList* list);
  // The same over a given catalog file.
  bool findParts(const EvRmCString& catalogFile, PnDataQuery* query, PnDataPartsList* list);
  // Whether the family table has a size matching the query's search record (through the
  // size lookup of the catalog tools; false without it). Last error 0.
  bool hasMatchingSize(PnDataQuery& query, PnDataRawTable& table);
  // Whether no other family of the domain has the part subtype (without case): the first
  // family of the domain's cached family list (filled from the catalog file while it is
  // empty, hidden and placeholder families included) with that subtype decides: unique
  // when it is the own entry's family (ids without case), taken without an own entry.
  // No such family, or a domain other than 1 and 2: unique. Last error 0 first.
  bool isSubtypeUnique(std::int32_t domain, const EvRmCString& subtype, const PnDataPartLookup* ownEntry);
  // The same over the families of a given catalog file, read for the call.
  bool isSubtypeUniqueInFile(const EvRmCString& catalogFile, std::int32_t domain, const EvRmCString& subtype,
                             const PnDataPartLookup* ownEntry);
  // Appends a deep copy of every definition of the catalog definition marked shared;
  // false when the definition holds no fields.
  bool getSharedDefinitionFields(PnDataRecord& record);

  // Part families, tables and sizes. Family files are relative to the folder of their
  // catalog file (a full path inside it is made relative first). The domain members fail
  // with last error 1 for a domain other than 1 and 2.
  // The first cached family of the domain whose id equals `partFamilyId` (case counts);
  // the domain's list is filled once from the catalog file. Last error 0 or 1.
  bool findPartFamily(std::int32_t domain, const EvRmCString& partFamilyId, PnDataPartLookup& lookup);
  // The catalog file's part entry of that id. Last error 0.
  bool findPartFamilyById(const EvRmCString& catalogFile, const EvRmCString& partFamilyId, PnDataPartLookup& lookup);
  // The whole family table with a catalog-id column holding the catalog file's id. Last error 0.
  bool readPartTable(const EvRmCString& familyFile, const EvRmCString& catalogFile, PnDataRawTable& table);
  bool readDomainPartTable(const EvRmCString& familyFile, std::int32_t domain, PnDataRawTable& table);
  // Replaces everything the family held by the table read from the file and the views
  // derived from it. Last error 24 when the family has no table object (nothing is read)
  // or the derivation fails, 7 when the table cannot be read; the family then stays
  // cleared. True exactly when the last error is 0.
  bool loadPartFamily(const EvRmCString& familyFile, const EvRmCString& catalogFile, PnDataPartFamily& family);
  bool loadDomainPartFamily(const EvRmCString& familyFile, std::int32_t domain, PnDataPartFamily& family);
  // The sizes of the family table that match the query's search record (the query's
  // domain gives the catalog file). Last error 20 when that file has no folder.
  bool findPartSizes(const EvRmCString& familyFile, PnDataQuery& query, PnDataExpandedTable& sizes);
  bool findDomainPartSizes(const EvRmCString& familyFile, std::int32_t domain, PnDataExpandedTable& sizes);
  // The size lookup over a table in memory. Last error 0.
  bool findPartsInTable(PnDataQuery& query, PnDataRawTable& table, PnDataExpandedTable& sizes);
  // The content matchers' reads, by a family's catalog key (its table reference in the
  // domain's catalog file). The family's description (identity, configuration, search
  // attributes and table), loaded as loadDomainPartFamily does.
  bool getPartFamilyDescription(const EvRmCString& key, std::int32_t domain, PnDataPartFamily& family);
  // Every size row of the family (a search without search fields).
  bool findPartsForMatcher(const EvRmCString& key, std::int32_t domain, PnDataExpandedTable& sizes);
  // The family's sizes satisfying the query's search record (the query's domain gives the
  // catalog file); true when there is at least one.
  bool findPartsByTypeAndShape(const EvRmCString& key, PnDataQuery& query, PnDataExpandedTable& sizes);
  // The table handler's current size record and its evaluation of a calculated column
  // for a size record (PnuCatalogXmlPart); last error 0 first.
  bool getCurrentSizeRecord(PnDataRawTable& table, PnDataRecord*& record, bool evaluate);
  bool evaluateCalcForRecord(const PnDataField* column, PnDataField* target, const PnDataRecordDfExt* sizeRecord,
                             const PnDataRawTable* table);
  // The expansion of the table; `constants` names its record of constant columns. Last error 0.
  bool expandPartTable(PnDataRawTable& table, PnDataRecord*& constants, bool flag);
  // Writers of family tables into the lookup's family file below the folder. A target
  // that is not strictly inside the folder (see PnCatalogWritePath) is refused: false,
  // last error 1, nothing written. Otherwise the write runs even when the shared content
  // path is missing (last error 21) and its result is answered.
  bool writePartTable(const EvRmCString& folder, const PnDataPartLookup& lookup, PnDataRawTable& table);
  // The same below the domain's catalog folder, optionally storing the catalog's
  // relative-path preference in the table first. Domain 0 sets last error 1, another
  // domain without a catalog folder 20, a missing shared content path then 21 over either;
  // without a folder nothing is written (false).
  bool writeDomainPartTable(std::int32_t domain, const PnDataPartLookup& lookup, PnDataRawTable& table,
                            bool applyPreference);
  // Image and recipe links become bare file names, relative to the table.
  void setTablePathsRelativeToTable(PnDataRawTable& table);
  // Files the table under the chapter path of the domain's catalog file and empties the
  // domain's family list, so the next search reads the file again. Last error 1, nothing
  // changed, for an empty chapter path or one that leaves the catalog folder.
  bool addPartFamilyToDomainCatalog(std::int32_t domain, const EvRmCString& chapterPath, PnDataRawTable& table);
  // Last error 1 for an empty path (the header writer is still asked and fails).
  bool updateCatalogHeader(const EvRmCString& catalogFile, const EvRmCString& name, const EvRmCString& id,
                           const EvRmCString& description, const EvRmCString& imagePath);
  // Whether the first family of the domain that loads and expands has a "Geometry_Engine"
  // field (code without case) among its constants.
  bool usesGeometryEngine(std::int32_t domain);

  PnuCatalogScriptEngine& getScriptEngine() { return m_scriptEngine; }
  PnCatalogXmlReader& getXmlReader() { return m_xmlReader; }
  PnuCatalogXmlPart& getTableHandler() { return m_tableHandler; }
  const PnCatalogUtils& getUtils() const { return m_utils; }
  PnuCatalogValidate& getValidator() { return m_validator; }
  PnuCatalogMaintenance& getMaintenance() { return m_maintenance; }

private:
  void readConfiguration();
  // Fills the domain's empty family list with every family of the catalog file.
  bool fillPartFamilies(std::int32_t domain, const EvRmCString& catalogFile, PnDataPartsList& families);

  std::unordered_map<EvRmCString, EvRmCString, std::hash<std::wstring>> m_chapterDescriptions;
  EvRmCString m_structureCatalogId;
  EvRmCString m_pipeCatalogId;
  PnuCatalogScriptEngine m_scriptEngine;
  PnCatalogXmlReader m_xmlReader;
  PnuCatalogXmlPart m_tableHandler;
  PnCatalogUtils m_utils;
  PnuCatalogValidate m_validator;
  PnuCatalogMaintenance m_maintenance;
  EvRmCString m_pipeCatalogFile;
  EvRmCString m_structureCatalogFile;
  PnDataPartsList m_pipeFamilies;
  PnDataPartsList m_structureFamilies;
  std::unique_ptr<PnPartTableCache> m_pipeTableCache;
  std::unique_ptr<PnPartTableCache> m_structureTableCache;
  std::int32_t m_rawTableCacheSize = 0;
  bool m_missingContentReported = false;
};

// Fills the list with a catalog history file's entries, (0, catalog id, catalog file) for
// each line longer than 37 characters (the id in columns 0 to 35, the file from column 37),
// the list emptied first; a missing or unreadable file leaves the list as it was. True.
bool readCatalogHistory(const EvRmCString& path, PnvIdNameList& list);
