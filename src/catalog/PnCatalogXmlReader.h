// PnCatalogXmlReader.h — the catalog XML reader: catalog ids, rule settings, folder scans, the search of a catalog.
#pragma once
#include "catalog/tools/PnuCatalogCIRules.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "ev/EvRmCString.h"

class ComVariant;
class ComXmlDocument;
class ComXmlNode;
class PnDataPartLookup;
class PnDataPartsList;
class PnDataQuery;
class PnDataRawTable;
class PnPartCatalog;
class PnuCatalogScriptEngine;
class PnvIdNameList;

// Every part catalog reads its files through one of these. It owns a part-family table
// handler of its own (separate from the catalog's) and the catalog's consistency rules,
// and answers catalog searches by search attributes; the schema readers and writers are
// further members that later work adds. Folder scans never follow symbolic links: a
// linked folder is listed but not entered, so a link loop ends the scan instead of
// recursing forever. Values a search or a part lookup compares with (domain, part type,
// subtype, part id) are bound into the selection patterns, never written into them.
class PnCatalogXmlReader {
public:
  PnCatalogXmlReader() = default;
  PnCatalogXmlReader(const PnCatalogXmlReader&) = delete;
  PnCatalogXmlReader& operator=(const PnCatalogXmlReader&) = delete;

  void setWhiteSpaceFormat(bool on) { m_whiteSpaceFormat = on; }
  bool getWhiteSpaceFormat() const { return m_whiteSpaceFormat; }
  // Hands the catalog's script engine to this reader's table handler.
  void setScriptEngine(PnuCatalogScriptEngine* engine) { m_tableHandler.setScriptEngine(engine); }
  PnuCatalogXmlPart& getTableHandler() { return m_tableHandler; }
  const PnuCatalogXmlPart& getTableHandler() const { return m_tableHandler; }
  const PnuCatalogCIRules& getCIRules() const { return m_ciRules; }

  // The root's "id" of a file that loads as a catalog document; empty otherwise. Answers `id`.
  EvRmCString& readCatalogId(EvRmCString& id, const EvRmCString& path) const;
  // 1 when the file does not load as a catalog document; otherwise its rules' relative-path
  // preference (0 relative to the table file, 1 to the catalog).
  int readRelativePathPreference(const EvRmCString& path) const;

  // Appends (0, name, full path) for every folder below `folder`, depth first, a folder
  // before its contents, in name order. False when `folder` has no entries or cannot be read.
  bool listFoldersRecursive(const EvRmCString& folder, PnvIdNameList& list) const;
  // Appends (0, "", name) for every folder directly in `folder`; false as above.
  bool listSubfolders(const EvRmCString& folder, PnvIdNameList& list) const;
  // Replaces the list's hits by the part-family files of the first folder, depth first
  // from `folder` + `subfolder`, that holds XML files: one hit per file, its name the file
  // name without extension and its table URL the file's path relative to `baseFolder`.
  // A folder without XML files passes the search on to the same `subfolder` below each of
  // its own sub-folders in name order. False when no such folder is found.
  bool findPartFamilyFiles(const EvRmCString& folder, const EvRmCString& subfolder, PnDataPartsList& list,
                           const EvRmCString& baseFolder) const;

  // The catalog that owns this reader; the size stage of a search looks sizes up through
  // it. Null for a reader of its own, whose size stage then fails.
  void setCatalog(PnPartCatalog* catalog) { m_catalog = catalog; }
  PnPartCatalog* getCatalog() const { return m_catalog; }

  // Catalog search. Every operation appends its hits to `list`.
  // Empties the list, then takes the hits from the cached list of all families of the
  // domain when one is given (no file is read), else from the catalog file. A part family
  // id in the query keeps only that family's hits (case counts; false, with the list
  // emptied, when the file has no such family); a search record with fields keeps only
  // the families with a matching size. True when hits remain.
  bool searchParts(const ComVariant& catalogFile, const EvRmCString& catalogFolder, PnDataQuery& query,
                   PnDataPartsList& list, const PnDataPartsList* cache);
  // One hit per search-attribute list of the document that matches the query's domain
  // (0 answers false), part type, subtype (exactly), placeholder and hidden-part filters,
  // and that sits three levels below a part entry holding a table reference.
  bool searchCatalogFile(const ComXmlDocument& document, const PnDataQuery& query, PnDataPartsList& list);
  // Copies of the cached hits that match the query's domain, part type, subtype (without
  // case), connection types and filters. A hit without connection-type text is not
  // tested on connection types: the catalog files carry none for their families.
  bool filterCachedParts(const PnDataQuery& query, PnDataPartsList& list, const PnDataPartsList& cache) const;
  // Removes the hits whose family table (relative to the folder) cannot be read or has no
  // size matching the query's search record. False, with the list untouched, when the
  // size lookup is not available; otherwise whether hits remain.
  bool filterPartsBySize(const EvRmCString& catalogFolder, PnDataQuery& query, PnDataPartsList& list);
  // The ConnectionType names of the query's set slots in slot order, each name once
  // (whole names are compared), joined by ";". Empty for null.
  static EvRmCString getConnectionTypesText(const PnDataQuery* query);

  // Part entries by id. Fills name, id, domain, part type, shape and table URL of the
  // lookup from the first "Part" of the document whose "id" is `partId`; false when there
  // is none, it has no "name", or it has no table reference (the members read before stay set).
  bool readPartLookup(const ComXmlNode& node, const EvRmCString& partId, PnDataPartLookup& lookup) const;
  // The same on the root of a catalog file; false when it does not load.
  bool readPartLookupFromFile(const EvRmCString& catalogFile, const EvRmCString& partId,
                              PnDataPartLookup& lookup) const;

  // Content readers and writers that later work supplies through PnCatalogContentSlots;
  // each answers false while its slot is empty.
  // Chapter descriptions of a loaded catalog document into the current catalog.
  bool loadChapterDescriptions(const ComXmlDocument& document);
  // Files the family table under the chapters of the path (relative to the folder) and saves the catalog file.
  bool addPartToCatalogFile(const EvRmCString& catalogFile, const EvRmCString& catalogFolder,
                            const EvRmCString& chapterPath, PnDataRawTable& table);
  // Sets the catalog root's name, id, description and image reference and saves the file.
  bool writeCatalogHeader(const EvRmCString& catalogFile, const EvRmCString& name, const EvRmCString& id,
                          const EvRmCString& description, const EvRmCString& imagePath);

private:
  PnPartCatalog* m_catalog = nullptr;
  PnuCatalogXmlPart m_tableHandler;
  PnuCatalogCIRules m_ciRules;
  bool m_whiteSpaceFormat = false;
};
