// PnPartCatalogHistory.cpp — the per-domain history of catalog files: which catalog id was seen in which file.
#include <string>

#include "catalog/PnCatalogLastError.h"
#include "catalog/PnCatalogPreferences.h"
#include "catalog/PnCatalogXmlDocuments.h"
#include "catalog/PnPartCatalog.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnvIdNameList.h"
#include "win/WinFile.h"
#include "win/WinNoCase.h"
#include "win/WinText.h"
#include "win/WinTextFile.h"

namespace {

// A line: the 36-character id in columns 0 to 35, a separator, the file from column 37.
constexpr std::size_t kIdLength = 36;
constexpr std::size_t kFileColumn = 37;

// A text kept on its own line: line breaks in it become blanks.
EvRmCString oneLine(EvRmCString text) {
  // Each break becomes exactly one blank, so the length stays the same and an id of 36 characters
  // still ends at column 35.
  for (wchar_t& c : text)
    if (c == L'\r' || c == L'\n') c = L' ';
  return text;
}

// The first entry of the id (without case); -1 when there is none.
int findEntry(const PnvIdNameList& history, const EvRmCString& catalogId) {
  // In a history entry displayName holds the catalog id and name holds the file.
  for (int i = 0; i < history.count(); ++i)
    if (WinNoCase::equals(history.getAt(i).displayName, catalogId)) return i;
  return -1;
}

}  // namespace

// Answers true even when the file cannot be read, and then leaves the list as it was. The result
// does not tell whether a history exists.
bool readCatalogHistory(const EvRmCString& path, PnvIdNameList& list) {
  std::vector<std::wstring> lines;
  if (!WinTextFile::readLines(path, lines)) return true;
  list.removeAll();
  // A line of 37 characters has room for id and separator but no file, so it is skipped; 38
  // characters give a file of one character. The separator itself is not checked.
  for (const std::wstring& line : lines)
    if (line.size() > kFileColumn) list.append(0, line.substr(0, kIdLength), line.substr(kFileColumn));
  return true;
}

EvRmCString PnPartCatalog::getCatalogHistoryFile(std::int32_t domain) {
  const wchar_t* name = domain == PnDomain::ePipe        ? L"PnCatPipeHistory.txt"
                        : domain == PnDomain::eStructure ? L"PnCatStructHistory.txt"
                                                         : nullptr;
  // Saved and put back so that a code recorded while fetching the shared path does not replace the
  // caller's.
  const std::int32_t lastError = getCatalogLastError();
  const EvRmCString folder = getSharedContentPath();
  setCatalogLastError(lastError);
  if (name == nullptr || folder.isEmpty()) return {};
  // No separator is added, so the shared content path has to end with one.
  return folder + name;
}

// Reads the whole history, changes or appends one entry and writes everything back. Lines too
// short to be read are gone after that. Ids are written without padding, so they must have 36
// characters to be read back from the right columns.
bool PnPartCatalog::updateCatalogHistory(std::int32_t domain, const EvRmCString& catalogId,
                                         const EvRmCString& catalogFile) {
  const EvRmCString path = getCatalogHistoryFile(domain);
  if (path.isEmpty()) return false;
  PnvIdNameList history;
  readCatalogHistory(path, history);
  const int at = findEntry(history, catalogId);
  // The entry keeps its place and the spelling of the id already in the history; only the file
  // changes.
  if (at >= 0) history.replaceAt(at, PnvIdNameEntry{0, history.getAt(at).displayName, catalogFile});
  else history.append(0, catalogId, catalogFile);
  // One entry, one line: ids and files come from catalog data and may hold line breaks.
  std::string bytes;
  for (const PnvIdNameEntry& entry : history)
    winAppendUtf8(bytes, oneLine(entry.displayName) + L";" + oneLine(entry.name) + L"\n");
  return winWriteFile(path, bytes) == Win::eSuccess;
}

bool PnPartCatalog::setCatalogFile(std::int32_t domain, const EvRmCString& catalogFile) {
  setCatalogLastError(eCatErrNone);
  if (domain == PnDomain::ePipe) {
    // The listed families came from the previous file. Emptying the list makes the next search
    // fill it from the new one.
    m_pipeFamilies.removeAll();
    m_pipeCatalogFile = catalogFile;
  } else if (domain == PnDomain::eStructure) {
    m_structureFamilies.removeAll();
    m_structureCatalogFile = catalogFile;
  } else {
    setCatalogLastError(eCatErrBadArgument);
    return false;
  }
  const EvRmCString id = readCatalogFileId(catalogFile);
  // The history is a side record: a file without an id is not entered, and a failed history write
  // does not change the result.
  if (!id.isEmpty()) updateCatalogHistory(domain, id, catalogFile);
  return true;
}

bool PnPartCatalog::setCatalogFromHistory(std::int32_t domain, const EvRmCString& catalogId) {
  EvRmCString currentId;
  const EvRmCString currentFile = getCatalogFileForDomain(domain);
  // The current catalog is recorded before the switch, so it can be chosen again later. For a
  // domain without a history file this does nothing.
  updateCatalogHistory(domain, getCatalogFileId(currentId, currentFile), currentFile);
  if (domain != PnDomain::ePipe && domain != PnDomain::eStructure) return false;
  PnvIdNameList history;
  readCatalogHistory(getCatalogHistoryFile(domain), history);
  const int at = findEntry(history, catalogId);
  if (at < 0) return false;
  if (!setCatalogFile(domain, history.getAt(at).name)) return false;
  setCatalogLastError(eCatErrNone);
  const EvRmCString file = getCatalogFileForDomain(domain);
  if (file.isEmpty()) {
    setCatalogLastError(eCatErrBadArgument);
    return false;
  }
  // The new file is already set at this point, so a false from here on does not bring the previous
  // catalog back.
  const EvRmCString setting = getContentPathSettingName(domain);
  if (setting.isEmpty()) {
    setCatalogLastError(eCatErrNoContentPathName);
    return false;
  }
  return resolveContentPath(setting, file);
}
