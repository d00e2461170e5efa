// PnCatalogXmlReader.h — the catalog XML reader: catalog ids, rule settings, folder scans, the search of a catalog.
#pragma once
#include <cstdint>

#include "catalog/tools/PnuCatalogCIRules.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "ev/EvRmCString.h"

class ComVariant;
class ComXmlDocument;
class ComXmlElement;
class ComXmlNode;
class PnCatalogAddPass;
class PnDataPartLookup;
class PnDataPartsList;
class PnDataQuery;
class PnDataRawTable;
class PnPartCatalog;
class PnuCatalogScriptEngine;
class PnvIdNameList;

// Every part catalog reads and writes its files through one of these. It owns a
// part-family table handler of its own (separate from the catalog's) and the catalog's
// consistency rules, answers catalog searches by search attributes, and reads and writes
// the schema (domain hierarchy, enumeration sets), the chapters and part entries, the
// header and the part extrinsics of catalog files. A writer that takes a file loads it,
// changes the document and saves it only when every step succeeded; documents are saved
// through a temporary file renamed into place. Folder scans never follow symbolic links: a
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

  // Content readers and writers reached through PnCatalogContentSlots (filled when the
  // module loads); each answers false while its slot is empty.
  // Chapter descriptions of a loaded catalog document into the current catalog: for each
  // chapter name, the first "Desc" in document order of a chapter of that name (through
  // PnPartCatalog::setChapterDesc). False without a current catalog or document; true for
  // a document without chapters.
  bool loadChapterDescriptions(const ComXmlDocument& document);
  // Loads the catalog file, files the family table under the chapters of the path
  // (relative to the folder; see addPartUnderChapterPath) and saves the file. On failure
  // resource string 1230, three line feeds and the file go to the command line, and the
  // file is left as it was.
  bool addPartToCatalogFile(const EvRmCString& catalogFile, const EvRmCString& catalogFolder,
                            const EvRmCString& chapterPath, PnDataRawTable& table);
  // Sets the catalog root's "name" and "id", the text of its "Desc" and the "xlink:href" of
  // its "Images/Image/URL" (made relative to the file's folder), clears the file's
  // read-only attribute and saves it. A missing piece, load or save: message 1230 as
  // above, false, the file unchanged.
  bool writeCatalogHeader(const EvRmCString& catalogFile, const EvRmCString& name, const EvRmCString& id,
                          const EvRmCString& description, const EvRmCString& imagePath);

  // Domain hierarchy of catalog files. The file forms load the file (false when it does
  // not load as a catalog document) and run the rules' document form on its PnCIRules.
  bool hasDomainType(const EvRmCString& catalogFile, int domain, int partType) const;
  bool hasTypeSubType(const EvRmCString& catalogFile, int domain, int partType, const EvRmCString& subtype) const;
  bool readCatalogFileDomain(const EvRmCString& catalogFile, int& domain) const;
  // Adds to the first "DomainHierarchy" below the rules what it lacks of the query's domain,
  // part type, subtype (none for an empty one) and connection-type text (none when no slot
  // is set): a Domain, a Type, a SubType, a ConnectionTypeEnum, each appended last. A
  // missing hierarchy is never created (false). What was appended stays when a later step
  // fails; the caller saves. A pass adding many families keeps the entries it met.
  static bool addToDomainHierarchy(ComXmlDocument& document, const ComXmlNode& rules, const PnDataQuery& query,
                                   PnCatalogAddPass* pass = nullptr);
  // Load, add, save (the read-only attribute is left as it is, so a read-only file is not
  // written). On failure message 1230 as above and false.
  bool addToDomainHierarchy(const EvRmCString& catalogFile, const PnDataQuery& query) const;
  // Empties the schema: the Domain children of the rules' "DomainHierarchy" (which stays),
  // then the values of SubTypeSet, ParameterSet, UnitsSet (not its UnitsEnum) and
  // MaterialSet in that order; the first set that is missing ends it with false.
  static bool clearCatalogSchema(const ComXmlNode& rules);
  // Removes every `valueName` child of the rules' `setName` child; false without the set.
  static bool clearSchemaSet(const ComXmlNode& rules, const wchar_t* setName, const wchar_t* valueName);
  // An outer element appended last to the parent (handed out) holding one inner element
  // with the name as text: Domain/DomainEnum, Type/TypeEnum, SubType/SubTypeString. False
  // for an empty name or a failed append.
  static bool appendDomainEntry(ComXmlDocument& document, const EvRmCString& name, const ComXmlNode& parent,
                                ComXmlNode& entry);
  static bool appendTypeEntry(ComXmlDocument& document, const EvRmCString& name, const ComXmlNode& parent,
                              ComXmlNode& entry);
  static bool appendSubTypeEntry(ComXmlDocument& document, const EvRmCString& name, const ComXmlNode& parent,
                                 ComXmlNode& entry);

  // Enumeration sets: set elements of the rules (MaterialSet, GaugeSet, UnitsSet,
  // ParameterSet, SubTypeSet, ...) holding value elements whose texts are the values,
  // matched exactly. An empty value counts as present and is never added.
  // Whether the first `setName` below the rules has a `valueName` child of that text.
  static bool hasSetValue(const ComXmlNode& rules, const wchar_t* setName, const wchar_t* valueName,
                          const EvRmCString& value);
  // Appends the value element to the first `setName` below the rules unless it is there;
  // false when there is no such set (it is never created) or the append fails.
  static bool ensureSetValue(ComXmlDocument& document, const ComXmlNode& rules, const wchar_t* setName,
                             const wchar_t* valueName, const EvRmCString& value);
  // Appends (0, "", text) for each `valueName` child of the document's one `setName`
  // (anywhere in the document); false when there is none or more than one.
  static bool readSchemaSet(const ComXmlNode& rules, const wchar_t* setName, const wchar_t* valueName,
                            PnvIdNameList& list);
  static bool readSubTypeSet(const ComXmlNode& rules, PnvIdNameList& list);
  static bool readMaterialSet(const ComXmlNode& rules, PnvIdNameList& list);
  static bool readConnectionTypeSet(const ComXmlNode& rules, PnvIdNameList& list);
  static bool readTypeSet(const ComXmlNode& rules, PnvIdNameList& list);
  // Adds a family table's values to the sets: every column's code to ParameterSet, its
  // units to UnitsSet unless UnitsSet lists them as a UnitsEnum, string subtypes (context
  // 202) to SubTypeSet, string materials (context 300) to MaterialSet, and, when the
  // table's material column is a constant list, every string item of its material lists.
  // The columns come from the table's current size record (through this reader's table
  // handler). The first failing addition ends it with false, keeping what was added.
  // A pass adding many families keeps the sets and their values it met.
  bool addTableToCatalogSchema(ComXmlDocument& document, const ComXmlNode& rules, PnDataRawTable& table,
                               PnCatalogAddPass* pass = nullptr);
  // File forms: load, add the value (nothing for an empty or present one), clear the
  // file's read-only attribute and save, also when nothing was added. A file that does not
  // load, a missing set or a failed save: message 1230 as above, false, nothing written.
  bool addToMaterialSet(const EvRmCString& catalogFile, const EvRmCString& value) const;
  bool addToGaugeSet(const EvRmCString& catalogFile, const EvRmCString& value) const;
  bool addToUnitsSet(const EvRmCString& catalogFile, const EvRmCString& value) const;
  bool addToParameterSet(const EvRmCString& catalogFile, const EvRmCString& value) const;
  bool addToSubTypeSet(const EvRmCString& catalogFile, const EvRmCString& value) const;
  // The unit code of the first "//pXML/DefaultLinearUnits" (0 for a text naming no unit);
  // inches (31) for every missing piece: file, element, text.
  std::uint32_t readDefaultLinearUnits(const EvRmCString& catalogFile) const;

  // Chapters and part entries.
  // Files the table under the chapters named by the folders of `partPath` (relative to
  // `catalogFolder`), from the root down: a chapter missing below the current node is
  // added (with its chapter spec file, if any), and each chapter's folder is made when
  // missing. Refused before anything changes (false, no folder made) when the path is
  // empty, absolute or drive-qualified, has an empty, "." or ".." component, a chapter
  // or file name that fails sanitizeCatalogName, or lies outside the catalog folder
  // (PnCatalogWritePath). When the table file exists but its recipe does not, the recipe
  // (and a missing image) is looked for beside the table file and the table file
  // rewritten first (false when it is read-only or the write fails). Then addPartEntry. A
  // failed addition takes back the chapters it made. A pass adding many families to one
  // document keeps what they share in a PnCatalogAddPass.
  bool addPartUnderChapterPath(ComXmlDocument& document, const ComXmlNode& root, const ComXmlNode& rules,
                               const EvRmCString& catalogFolder, const EvRmCString& partPath, PnDataRawTable& table,
                               PnCatalogAddPass* pass = nullptr);
  // A "Chapter" appended last to the parent: its text and "name" the name, then a "Desc"
  // with the current catalog's description of the name (the name itself without one).
  static bool addChapter(ComXmlDocument& document, const EvRmCString& name, const ComXmlNode& parent,
                         ComXmlNode& chapter);
  // Section "ChapterSpec" of the INI file: "id" sets the chapter's "id", "desc" its Desc,
  // "url" a Link/URL "xlink:href" titled by "urlname" ("???" when empty). Always true.
  static bool applyChapterSpec(ComXmlDocument& document, const ComXmlNode& chapter, const EvRmCString& specFile);
  // Replaces the chapter's entry of the table's part id (and name) by a new "Part" appended
  // last, with its Desc, Images, TableRef and Extrinsics, and adds the table to the
  // schema (domain hierarchy, sets). False at the first step that fails.
  bool addPartEntry(ComXmlDocument& document, const ComXmlNode& chapter, const ComXmlNode& rules,
                    const EvRmCString& catalogFolder, const EvRmCString& partPath, PnDataRawTable& table,
                    PnCatalogAddPass* pass = nullptr);
  // A "Part" appended to the chapter with "name" (a string column of context 203 passing
  // sanitizeCatalogName) and "id" (context 208), and its "Desc" (context 205). False when
  // a column is missing or not a string; what was appended stays.
  static bool addPartElement(ComXmlDocument& document, const ComXmlNode& chapter, ComXmlNode& part,
                             const PnDataRawTable& table);
  // Removes the node's first "Part" child of the id (and, when `name` is not empty, the
  // name); whether one was removed.
  static bool removePartEntry(const ComXmlNode& node, const EvRmCString& id, const EvRmCString& name);
  // The same for the first "Part" of the id anywhere in the document.
  static bool removePartById(const ComXmlNode& root, const EvRmCString& id);
  // Loads the file, removes the lookup's part family entry and saves; false, the file
  // unchanged, when it does not load, holds no such entry or does not save. No message.
  bool removePartFromCatalogFile(const EvRmCString& catalogFile, const EvRmCString& catalogFolder,
                                 const PnDataPartLookup& lookup) const;
  // Removes the root's Chapter and then Part children, then empties the schema
  // (clearCatalogSchema, whose answer it gives).
  static bool clearCatalogContent(const ComXmlNode& root, const ComXmlNode& rules);

  // Header, images and links.
  // Appends "Images/Image/URL" (title the table's part description, context 205, which must
  // be a string; href its image path relative to the catalog folder; show "embed", actuate
  // "onLoad") and "TableRef/URL" (href the part path) to the part.
  static bool addPartImagesAndTableRef(ComXmlDocument& document, const ComXmlNode& part,
                                       const EvRmCString& catalogFolder, const EvRmCString& partPath,
                                       const PnDataRawTable& table);
  // Loads the file and reads supplier, image (against `folder`, which it changes) and link
  // in this order; false at the first that fails. Outputs not reached keep their values.
  bool readCatalogInfo(const EvRmCString& catalogFile, EvRmCString& folder, EvRmCString& supplierName,
                       EvRmCString& supplierDesc, EvRmCString& imagePath, EvRmCString& linkUrl) const;
  // The first "Supplier": its "name" (needed) and the text of its "Desc", else the name.
  static bool readCatalogSupplier(const ComXmlNode& document, EvRmCString& name, EvRmCString& desc);
  // The "xlink:href" of the first URL of the first "Image", resolved against the folder:
  // "/" read as "\", each leading "..\" climbs one folder (a "..\" later in the
  // reference stays as written), and folder, "\" and the rest are joined.
  static bool readCatalogImage(const ComXmlNode& document, EvRmCString& folder, EvRmCString& imagePath);
  // The "xlink:href" of the first URL of the first "Link".
  static bool readCatalogLink(const ComXmlNode& document, EvRmCString& url);
  // Sets the first Supplier's "name" and its Link/URL "xlink:href", clears the file's
  // read-only attribute and saves; message 1230 as above and false on any failure.
  bool writeCatalogSupplier(const EvRmCString& catalogFile, const EvRmCString& name, const EvRmCString& url) const;
  // The text of "//SitePart/Desc", else "//pXML/Desc"; empty when the file does not load.
  EvRmCString readCatalogDescription(const EvRmCString& catalogFile) const;

  // Part extrinsics: the search attributes of a part entry.
  // Resets the query and fills domain, part type (both required string columns), subtype,
  // shape (bounding shape for structures, swept shape for pipes) and the placeholder and
  // hidden-part filters (1 for a true boolean column, else 2) from the table. False for a
  // missing or mistyped required column or a mistyped optional one.
  static bool fillQueryFromTable(const PnDataRawTable& table, PnDataQuery& query);
  // Appends Extrinsics/Extrinsic(name "PnPartSearchAttribList")/PnPartSearchAttribList to
  // the part with "domain", "part_type", then "part_subtype" (not empty), "part_shape"
  // (a shape id above 0 of domain 1 or 2), "placeholder" and "hidepart" (filters other
  // than 0: "True" for 1, else "False").
  static bool addPartExtrinsics(ComXmlDocument& document, const ComXmlNode& part, const PnDataQuery& query);

private:
  PnPartCatalog* m_catalog = nullptr;
  PnuCatalogXmlPart m_tableHandler;
  PnuCatalogCIRules m_ciRules;
  bool m_whiteSpaceFormat = false;
};
