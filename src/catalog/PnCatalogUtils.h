// PnCatalogUtils.h — stateless path and configuration helpers of the part catalog.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ev/EvRmCString.h"

class ComXmlDocument;
class ComXmlNode;
class ComXmlNodeList;
class PnvIdNameList;

// Each catalog owns one; it holds no data, so every operation is a function of its
// arguments (static, callable through the object as the catalog does). Paths may use "\"
// or "/" alike.
class PnCatalogUtils {
public:
  // Drive and folder of the path, ending in the separator before the file name; empty
  // when the path has neither. splitCatalogFilePath gives the same.
  static EvRmCString getFolderOfFile(const EvRmCString& path);
  static EvRmCString splitCatalogFilePath(const EvRmCString& path) { return getFolderOfFile(path); }
  // The file name with its extension.
  static EvRmCString getFileNameOfPath(const EvRmCString& path);
  // The path without the folder when the path starts with it (case and the kind of
  // separator do not count; the rest comes with "\" separators); any other path (one that
  // holds the folder further on, lies in another folder, or is the folder itself) comes
  // back unchanged.
  static EvRmCString makeRelativeToFolder(const EvRmCString& folder, const EvRmCString& path);
  // As makeRelativeToFolder, for the folder itself too: true and `rest` the part after the
  // folder ("" for the folder itself) when the path starts with it; false otherwise.
  static bool removeFolderPrefix(const EvRmCString& folder, const EvRmCString& path, EvRmCString& rest);
  // Appends one entry (0, description, name) per chapter name of the chapter path: each
  // name ends at the next "/" or, when there is none, at the next "\"; the text after the
  // last separator is no chapter. The description is the one the current catalog holds
  // for the name, else the name. Answers the number of entries appended.
  static int splitChapterPath(const EvRmCString& chapterPath, PnvIdNameList& list);
  // The chapter names alone, split the same way, and the position where the text after the
  // last separator (the file name) begins.
  static std::size_t splitChapterNames(const EvRmCString& chapterPath, std::vector<EvRmCString>& names);

  // Creates a document and loads the file once.
  static bool loadXmlDocument(ComXmlDocument& document, const EvRmCString& path);

  // Appends (0, "", text) for each `valueName` child of the element's one `setName` child
  // (texts unchanged); false when the element has none or several.
  static bool readChildSet(const ComXmlNode& element, const wchar_t* setName, const wchar_t* valueName,
                           PnvIdNameList& list);
  // The part types the catalog configuration ("PnCatCfg.xml" directly after the folder
  // text) allows the domain: the PartTypeEnum texts of the domain's PnPartTypeSet. False
  // when the file, the domain's configuration or the set is missing.
  static bool readConfiguredPartTypes(const EvRmCString& folder, std::int32_t domain, PnvIdNameList& list);

  // The catalog configuration "PnCatCfg.xml" of the shared content folder. A missing
  // folder text, file or element gives the defaults named.
  // "PnuRawTableCacheSize": its leading decimal number; above 100 becomes 10; 0 without one.
  static std::int32_t getRawTableCacheSize(const EvRmCString& sharedContentPath);
  // "PnTableExpandMode" 0, 1, 2 or -1: that mode and true. A file that loads without such
  // a text: mode 0 and false. A file that does not load: false, `mode` untouched.
  static bool getTableExpandMode(const EvRmCString& sharedContentPath, std::int32_t& mode);
  // "PnXmlWhiteSpaceFormat" "1" or "True" (without case); false otherwise.
  static bool getXmlWhiteSpaceFormat(const EvRmCString& sharedContentPath);
};

// Appends (0, "", text) for each `valueName` child element of the one set of the list;
// false, appending nothing, when the list holds no set or several.
bool appendSetValueTexts(const ComXmlNodeList& sets, const wchar_t* valueName, PnvIdNameList& list);

// Copies the name with each of " * / : < > ? \ | replaced by "_" and white space trimmed
// from both ends; true only when the name was not empty and nothing had to change.
bool sanitizeCatalogName(const EvRmCString& name, EvRmCString& cleaned);
