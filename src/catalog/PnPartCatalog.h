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
#include "catalog/tools/PnuCatalogScriptEngine.h"
#include "catalog/tools/PnuCatalogValidate.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "ev/EvRmCString.h"

class PnDataField;
class PnDataList;

// Made by the catalog registry for a catalog id; it finds its two catalog files through
// the user preferences named by the ids, takes its settings from the catalog
// configuration of the shared content folder, and owns the helpers that read and write
// the catalog files, the cached family lists and raw tables of both domains and the
// chapter descriptions. Its file paths are fixed for its life: preferences changed later
// take effect through refreshPartCatalog. Domains are 1 (pipe) and 2 (structure).
class PnPartCatalog {
public:
  explicit PnPartCatalog(const PnPartCatalogId& id);
  PnPartCatalog(const PnPartCatalog&) = delete;
  PnPartCatalog& operator=(const PnPartCatalog&) = delete;
  virtual ~PnPartCatalog();

  const EvRmCString& getStructureCatalogId() const { return m_structureCatalogId; }
  const EvRmCString& getPipeCatalogId() const { return m_pipeCatalogId; }
  // The paths read at construction, without the missing-file report.
  const EvRmCString& getPipeCatalogFile() const { return m_pipeCatalogFile; }
  const EvRmCString& getStructureCatalogFile() const { return m_structureCatalogFile; }

  // Re-reads the catalog configuration (cache size, expansion mode, white-space format).
  void reloadConfiguration();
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
  // catalog document. Last error 0 (1 for a bad domain). Both answer `id`.
  EvRmCString& getCatalogFileId(EvRmCString& id, const EvRmCString& catalogFile);
  EvRmCString& getDomainCatalogId(EvRmCString& id, std::int32_t domain);

  // Chapter descriptions by chapter name (exact case). A description equal to the name
  // (without case) or empty removes the name's entry; both empty do nothing.
  void setChapterDesc(const EvRmCString& chapterName, const EvRmCString& description);
  // The stored description, else the name itself. Answers `description`.
  EvRmCString& getChapterDesc(EvRmCString& description, const EvRmCString& chapterName) const;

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

  PnuCatalogScriptEngine& getScriptEngine() { return m_scriptEngine; }
  PnCatalogXmlReader& getXmlReader() { return m_xmlReader; }
  PnuCatalogXmlPart& getTableHandler() { return m_tableHandler; }
  const PnCatalogUtils& getUtils() const { return m_utils; }
  PnuCatalogValidate& getValidator() { return m_validator; }

private:
  void readConfiguration();

  std::unordered_map<EvRmCString, EvRmCString, std::hash<std::wstring>> m_chapterDescriptions;
  EvRmCString m_structureCatalogId;
  EvRmCString m_pipeCatalogId;
  PnuCatalogScriptEngine m_scriptEngine;
  PnCatalogXmlReader m_xmlReader;
  PnuCatalogXmlPart m_tableHandler;
  PnCatalogUtils m_utils;
  PnuCatalogValidate m_validator;
  EvRmCString m_pipeCatalogFile;
  EvRmCString m_structureCatalogFile;
  PnDataPartsList m_pipeFamilies;
  PnDataPartsList m_structureFamilies;
  std::unique_ptr<PnPartTableCache> m_pipeTableCache;
  std::unique_ptr<PnPartTableCache> m_structureTableCache;
  std::int32_t m_rawTableCacheSize = 0;
  bool m_missingContentReported = false;
};
