// PnCatalogXmlReader.cpp — catalog ids, relative-path preference, folder scans and the content slots.
#include "catalog/PnCatalogXmlReader.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "catalog/PnCatalogContentSlots.h"
#include "catalog/PnCatalogUtils.h"
#include "catalog/PnCatalogXmlDocuments.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataPartsList.h"
#include "pnv/PnvIdNameList.h"
#include "win/WinFile.h"
#include "win/WinPath.h"

namespace {

// The ids of catalog files read so far, with the bytes the files held.
struct KnownId {
  std::string bytes;
  EvRmCString id;
};
std::unordered_map<std::wstring, KnownId>& catalogIds() {
  static std::unordered_map<std::wstring, KnownId> ids;
  return ids;
}

constexpr wchar_t kAllEntries[] = L"*.*";
constexpr wchar_t kXmlFiles[] = L"*.xml";

EvRmCString withTrailingBackslash(const EvRmCString& folder) {
  if (folder.isEmpty() || folder.back() == L'\\' || folder.back() == L'/') return folder;
  return folder + L"\\";
}

// The table URL of a part-family file: the search folder relative to the base folder (with
// "\" separators; the whole search folder when it lies elsewhere), then the file name.
EvRmCString relativeFilePath(const EvRmCString& searchFolder, const EvRmCString& baseFolder,
                             const std::wstring& fileName) {
  EvRmCString folder;
  if (!PnCatalogUtils::removeFolderPrefix(baseFolder, searchFolder, folder)) {
    folder = searchFolder;
    folder.replaceAll(L"/", L"\\");
  }
  if (!folder.isEmpty() && folder.back() != L'\\') folder += L'\\';
  return folder + fileName;
}

}  // namespace

EvRmCString& PnCatalogXmlReader::readCatalogId(EvRmCString& id, const EvRmCString& path) const {
  id.clear();
  // Every family table read asks for its catalog's id: a file holding the same bytes as
  // when its id was last read is not parsed again.
  std::string bytes;
  const bool read = winReadFile(std::wstring_view(path), bytes) == Win::eSuccess;
  if (read) {
    if (const auto known = catalogIds().find(path); known != catalogIds().end() && known->second.bytes == bytes) {
      id = known->second.id;
      return id;
    }
  }
  ComXmlDocument document;
  ComXmlElement root;
  ComXmlElement rules;
  if (!loadCatalogXmlDocument(document, root, rules, path)) return id;
  getXmlAttributeText(root, L"id", id);
  if (read) catalogIds()[path] = {std::move(bytes), id};
  return id;
}

int PnCatalogXmlReader::readRelativePathPreference(const EvRmCString& path) const {
  ComXmlDocument document;
  ComXmlElement root;
  ComXmlElement rules;
  if (!loadCatalogXmlDocument(document, root, rules, path)) return 1;
  return m_ciRules.readRelativePathPreference(document);
}

bool PnCatalogXmlReader::listFoldersRecursive(const EvRmCString& folder, PnvIdNameList& list) const {
  // Depth first without recursion: each level keeps its listing and the next entry to visit.
  struct Level {
    EvRmCString folder;
    std::vector<WinFindEntry> entries;
    std::size_t next = 0;
  };
  Level top{withTrailingBackslash(folder), {}, 0};
  if (!winFindFiles(top.folder, kAllEntries, top.entries) || top.entries.empty()) return false;
  std::vector<Level> stack;
  stack.push_back(std::move(top));
  while (!stack.empty()) {
    Level& level = stack.back();
    if (level.next == level.entries.size()) {
      stack.pop_back();
      continue;
    }
    const WinFindEntry& entry = level.entries[level.next++];
    if (!entry.isFolder()) continue;
    const EvRmCString path = level.folder + entry.name;
    list.append(0, entry.name, path);
    if (entry.isLink()) continue;
    Level below{withTrailingBackslash(path), {}, 0};
    if (winFindFiles(below.folder, kAllEntries, below.entries) && !below.entries.empty())
      stack.push_back(std::move(below));
  }
  return true;
}

bool PnCatalogXmlReader::listSubfolders(const EvRmCString& folder, PnvIdNameList& list) const {
  std::vector<WinFindEntry> entries;
  if (!winFindFiles(withTrailingBackslash(folder), kAllEntries, entries) || entries.empty()) return false;
  for (const WinFindEntry& entry : entries)
    if (entry.isFolder()) list.append(0, EvRmCString(), entry.name);
  return true;
}

bool PnCatalogXmlReader::findPartFamilyFiles(const EvRmCString& folder, const EvRmCString& subfolder,
                                             PnDataPartsList& list, const EvRmCString& baseFolder) const {
  const EvRmCString searchFolder = withTrailingBackslash(folder + subfolder);
  list.removeAll();
  std::vector<WinFindEntry> searchEntries;
  winFindFiles(searchFolder, L"*", searchEntries);
  bool anyXml = false;
  for (const WinFindEntry& entry : searchEntries) {
    if (!winMatchWildcard(kXmlFiles, entry.name)) continue;
    anyXml = true;
    if (entry.isFolder()) continue;
    auto* hit = new PnDataPartLookup;
    hit->setName(winPathRemoveExtension(entry.name));
    hit->setTableUrl(relativeFilePath(searchFolder, baseFolder, entry.name));
    list.add(hit);
  }
  if (anyXml) return true;

  // The search goes on below `folder` itself; without a subfolder that is the listing
  // already read, so each folder is read once.
  std::vector<WinFindEntry> folderEntries;
  const std::vector<WinFindEntry>* entries = &searchEntries;
  if (!subfolder.isEmpty()) {
    winFindFiles(withTrailingBackslash(folder), L"*", folderEntries);
    entries = &folderEntries;
  }
  const EvRmCString parent = withTrailingBackslash(folder);
  for (const WinFindEntry& entry : *entries) {
    if (!entry.isFolder() || entry.isLink()) continue;
    if (findPartFamilyFiles(withTrailingBackslash(parent + entry.name), subfolder, list, baseFolder)) return true;
  }
  return false;
}

bool PnCatalogXmlReader::loadChapterDescriptions(const ComXmlDocument& document) {
  const auto load = pnCatalogContentSlots().loadChapterDescriptions;
  return load != nullptr && load(*this, document);
}

bool PnCatalogXmlReader::addPartToCatalogFile(const EvRmCString& catalogFile, const EvRmCString& catalogFolder,
                                              const EvRmCString& chapterPath, PnDataRawTable& table) {
  const auto add = pnCatalogContentSlots().addPartToCatalogFile;
  return add != nullptr && add(*this, catalogFile, catalogFolder, chapterPath, table);
}

bool PnCatalogXmlReader::writeCatalogHeader(const EvRmCString& catalogFile, const EvRmCString& name,
                                            const EvRmCString& id, const EvRmCString& description,
                                            const EvRmCString& imagePath) {
  const auto write = pnCatalogContentSlots().writeCatalogHeader;
  return write != nullptr && write(*this, catalogFile, name, id, description, imagePath);
}
