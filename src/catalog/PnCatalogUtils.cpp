// PnCatalogUtils.cpp — path cutting, chapter paths, names and the catalog configuration.
#include "catalog/PnCatalogUtils.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <cwctype>

#include "catalog/PnCatalogConstants.h"
#include "catalog/PnCatalogXmlDocuments.h"
#include "catalog/PnCatalogXmlPartCfg.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartCatalogMap.h"
#include "com/ComXmlDocument.h"
#include "com/ComXmlNodeList.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "pnv/PnvIdNameList.h"
#include "win/WinNoCase.h"

namespace {

constexpr std::int32_t kMaxRawTableCacheSize = 100;
constexpr std::int32_t kOversizedRawTableCacheSize = 10;

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// Replaces characters one for one in a copy, so the length stays the same and positions in the
// result also fit the original path.
EvRmCString withBackslashes(const EvRmCString& path) {
  EvRmCString out = path;
  for (wchar_t& c : out)
    if (c == L'/') c = L'\\';
  return out;
}

// Position just past the folder part of a path: after the last separator, else after a
// drive's colon, else 0.
std::size_t folderEnd(const EvRmCString& path) {
  // Counts down with i one past the character tested, so the unsigned index never wraps and an
  // empty path skips the loop. For "c:\a\b.xml" the last separator is at 4 and the answer is 5.
  for (std::size_t i = path.size(); i > 0; --i)
    if (isSeparator(path[i - 1])) return i;
  // A drive without any separator, such as "c:part.xml", is cut after the colon, at 2.
  if (path.size() >= 2 && path[1] == L':' && std::iswalpha(path[0])) return 2;
  return 0;
}

// The leading decimal number of a text as "%d" reads it: white space, a sign, digits.
// Out-of-range numbers saturate.
bool readLeadingInt(const std::wstring& text, std::int32_t& value) {
  std::size_t i = 0;
  while (i < text.size() && std::iswspace(text[i])) ++i;
  bool negative = false;
  // The increment inside the comparison steps over either sign; only a minus sets `negative`.
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  // A text without a digit here, such as "-" or "abc", fails and leaves `value` as it was.
  if (i >= text.size() || !std::iswdigit(text[i])) return false;
  long long number = 0;
  for (; i < text.size() && std::iswdigit(text[i]); ++i) {
    number = number * 10 + (text[i] - L'0');
    // Capping after each digit keeps long inputs from overflowing the 64-bit number. The cap is
    // one above INT_MAX so that "-2147483648" still reaches INT_MIN; the same digits without the
    // sign are clamped to 2147483647 below.
    if (number > INT_MAX) number = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) number = -number;
  value = static_cast<std::int32_t>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, number)));
  return true;
}

// The text of the first `element` of the configuration's "PnCatalogConfigSet"; false when
// the file does not load (with `loaded` false) or the set or the element is missing.
bool readConfigText(const EvRmCString& sharedContentPath, const wchar_t* element, std::wstring& text,
                    bool& loaded) {
  loaded = false;
  // Without a folder there is no configuration: the name alone would be looked up in the root.
  if (sharedContentPath.isEmpty()) return false;
  EvRmCString path = sharedContentPath;
  if (!isSeparator(path.back())) path += L'\\';
  ComXmlDocument document;
  if (!PnCatalogUtils::loadXmlDocument(document, path + PnCatalogText::kCatalogConfigFile)) return false;
  // Set before the elements are looked for, so getTableExpandMode can tell a file that did not
  // load from one that lacks the setting.
  loaded = true;
  const ComXmlNode set = document.selectSingleNode(PnCatalogText::kCatalogConfigSet);
  if (set.isNull()) return false;
  const ComXmlNode node = set.selectSingleNode(std::wstring(L"//") + element);
  if (node.isNull()) return false;
  text = node.typedValue();
  return true;
}

}  // namespace

// The folder keeps its trailing separator. Since getFileNameOfPath cuts at the same position,
// folder and file name joined give the path again.
EvRmCString PnCatalogUtils::getFolderOfFile(const EvRmCString& path) { return path.left(static_cast<int>(folderEnd(path))); }

EvRmCString PnCatalogUtils::getFileNameOfPath(const EvRmCString& path) { return path.mid(static_cast<int>(folderEnd(path))); }

// Compares without regard to case or to the kind of slash, and hands back the remainder with
// backslashes: folder "C:/Cat" and path "c:\cat\pipes/a.xml" give "pipes\a.xml". When it answers
// false, `rest` is left untouched.
bool PnCatalogUtils::removeFolderPrefix(const EvRmCString& folder, const EvRmCString& path, EvRmCString& rest) {
  if (folder.isEmpty()) return false;
  EvRmCString prefix = withBackslashes(folder);
  // The closing separator makes the match end at a folder boundary; without it "c:\cat" would also
  // match "c:\catalog\a.xml".
  if (prefix.back() != L'\\') prefix += L'\\';
  const EvRmCString working = withBackslashes(path);
  // The folder itself, with or without its trailing separator.
  if (WinNoCase::equals(working, prefix) || WinNoCase::equals(working + L"\\", prefix)) {
    rest.clear();
    return true;
  }
  // A path equal to the prefix was answered above, so from here on a match leaves at least one
  // character in `rest`.
  if (working.size() <= prefix.size()) return false;
  if (!WinNoCase::equals(std::wstring_view(working).substr(0, prefix.size()), prefix)) return false;
  rest = working.mid(static_cast<int>(prefix.size()));
  return true;
}

// A path outside the folder, or the folder itself, comes back unchanged with its own slashes;
// otherwise the result has backslashes only.
EvRmCString PnCatalogUtils::makeRelativeToFolder(const EvRmCString& folder, const EvRmCString& path) {
  EvRmCString rest;
  if (!removeFolderPrefix(folder, path, rest) || rest.isEmpty()) return path;
  return rest;
}

int PnCatalogUtils::splitChapterPath(const EvRmCString& chapterPath, PnvIdNameList& list) {
  // Descriptions come from a catalog that has read its chapters, which is registered by
  // then: look it up without constructing one.
  PnPartCatalogId id;
  const PnPartCatalog* catalog = getPartCatalogMap().find(getCurrentPartCatalogId(id));
  std::vector<EvRmCString> names;
  splitChapterNames(chapterPath, names);
  for (const EvRmCString& name : names) {
    // Preset with the name, which is what the entry carries when no catalog is registered.
    EvRmCString description = name;
    if (catalog != nullptr) catalog->getChapterDesc(description, name);
    list.append(0, description, name);
  }
  return static_cast<int>(names.size());
}

// Only names closed by a separator are collected; the answer is the position where the unclosed
// remainder starts. "Pipes/Concrete/" gives both names and 15, its full length, while
// "Pipes/Concrete" gives only "Pipes" and 6. An empty path gives no names and 0, and a leading
// separator gives an empty name.
std::size_t PnCatalogUtils::splitChapterNames(const EvRmCString& chapterPath, std::vector<EvRmCString>& names) {
  int position = 0;
  for (;;) {
    int separator = chapterPath.findChar(L'/', position);
    // A backslash counts only once no forward slash is left in the remainder, so "a\b/c/" splits
    // into "a\b" and "c".
    if (separator < 0) separator = chapterPath.findChar(L'\\', position);
    if (separator < 0) return static_cast<std::size_t>(position);
    names.push_back(chapterPath.mid(position, separator - position));
    position = separator + 1;
  }
}

bool PnCatalogUtils::loadXmlDocument(ComXmlDocument& document, const EvRmCString& path) {
  // Starting from a fresh document drops the content of an earlier load even when this load fails.
  document = ComXmlDocument();
  return document.load(path);
}

bool PnCatalogUtils::readChildSet(const ComXmlNode& element, const wchar_t* setName, const wchar_t* valueName,
                                  PnvIdNameList& list) {
  if (element.isNull()) return false;
  return appendSetValueTexts(selectXmlNodes(element, std::wstring(L"./") + setName), valueName, list);
}

bool PnCatalogUtils::readConfiguredPartTypes(const EvRmCString& folder, std::int32_t domain, PnvIdNameList& list) {
  ComXmlDocument document;
  // The file name is appended as is, so `folder` must end with a separator; readConfigText, in
  // contrast, adds a missing one.
  if (!loadXmlDocument(document, folder + PnCatalogText::kCatalogConfigFile)) return false;
  ComXmlElement element;
  if (!PnCatalogXmlPartCfg::findDomainPartConfigNode(document, PnNetworkPartEnumMapMgr::getDomainName(domain), element))
    return false;
  return readChildSet(element, L"PnPartTypeSet", L"PartTypeEnum", list);
}

std::int32_t PnCatalogUtils::getRawTableCacheSize(const EvRmCString& sharedContentPath) {
  std::wstring text;
  bool loaded = false;
  std::int32_t size = 0;
  if (!readConfigText(sharedContentPath, L"PnuRawTableCacheSize", text, loaded) || !readLeadingInt(text, size))
    return 0;
  // A size above the limit is not clamped to it but replaced by the smaller value: 100 stays 100,
  // 101 becomes 10. Negative numbers pass through unchanged.
  return size > kMaxRawTableCacheSize ? kOversizedRawTableCacheSize : size;
}

bool PnCatalogUtils::getTableExpandMode(const EvRmCString& sharedContentPath, std::int32_t& mode) {
  std::wstring text;
  bool loaded = false;
  const bool found = readConfigText(sharedContentPath, L"PnTableExpandMode", text, loaded);
  // `mode` keeps the caller's value when the file does not load. Once it has loaded, a missing or
  // unknown setting also answers false, but with `mode` set to 0.
  if (!loaded) return false;
  mode = 0;
  if (!found) return false;
  for (const std::int32_t candidate : {0, 1, 2, -1}) {
    // The whole text has to match, so "01" or " 1" is not accepted, unlike the cache size, which
    // is read by its leading number.
    if (!WinNoCase::equals(text, std::to_wstring(candidate))) continue;
    mode = candidate;
    return true;
  }
  return false;
}

bool PnCatalogUtils::getXmlWhiteSpaceFormat(const EvRmCString& sharedContentPath) {
  std::wstring text;
  bool loaded = false;
  if (!readConfigText(sharedContentPath, L"PnXmlWhiteSpaceFormat", text, loaded)) return false;
  return WinNoCase::equals(text, L"1") || WinNoCase::equals(text, L"True");
}

bool appendSetValueTexts(const ComXmlNodeList& sets, const wchar_t* valueName, PnvIdNameList& list) {
  // No set, or more than one, is refused before anything is appended; a single set without
  // matching children still answers true.
  if (sets.length() != 1) return false;
  for (ComXmlNode child = sets.item(0).firstChild(); !child.isNull(); child = child.nextSibling())
    if (child.nodeType() == ComXmlNodeType::eElement && child.nodeName() == valueName)
      list.append(0, EvRmCString(), child.typedValue());
  return true;
}

// Answers true only when the name could be used exactly as given, but fills `cleaned` either way:
// "A/B" yields "A_B" and " Pipe " yields "Pipe", both with false.
bool sanitizeCatalogName(const EvRmCString& name, EvRmCString& cleaned) {
  static constexpr wchar_t kForbidden[] = L"\"*/:<>?\\|";
  cleaned = name;
  bool replaced = false;
  for (wchar_t& c : cleaned) {
    // The null character is tested first because wcschr also finds the terminator of the list and
    // would report it as forbidden.
    if (c == L'\0' || std::wcschr(kForbidden, c) == nullptr) continue;
    c = L'_';
    replaced = true;
  }
  // Replacing characters keeps the length, so a difference after the trim means that characters
  // were cut from the ends.
  const std::size_t before = cleaned.size();
  cleaned.trim();
  return !name.isEmpty() && !replaced && cleaned.size() == before;
}
