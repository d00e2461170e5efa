// PnCatalogXmlReader.h — the catalog XML reader: catalog ids, rule settings and folder scans of a catalog.
#pragma once
#include "catalog/tools/PnuCatalogCIRules.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "ev/EvRmCString.h"

class PnDataPartsList;
class PnuCatalogScriptEngine;
class PnvIdNameList;

// Every part catalog reads its files through one of these. It owns a part-family table
// handler of its own (separate from the catalog's) and the catalog's consistency rules;
// the catalog search and the schema and content readers and writers are further members
// that later work adds. Folder scans never follow symbolic links: a linked folder is
// listed but not entered, so a link loop ends the scan instead of recursing forever.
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

private:
  PnuCatalogXmlPart m_tableHandler;
  PnuCatalogCIRules m_ciRules;
  bool m_whiteSpaceFormat = false;
};
