// PnuCatalogGuidRegistry.cpp — reading, searching and rewriting the GUID registry of catalog validation.
#include "catalog/tools/PnuCatalogGuidRegistry.h"

#include "win/WinFile.h"
#include "win/WinText.h"
#include "win/WinTextFile.h"

namespace {

constexpr std::size_t kIdLength = 36;
constexpr std::size_t kNameColumn = 37;

// A text kept on its own line of the file.
std::wstring oneLine(std::wstring text) {
  for (wchar_t& c : text)
    if (c == L'\r' || c == L'\n') c = L' ';
  return text;
}

}  // namespace

bool PnuCatalogGuidRegistry::read(const EvRmCString& path) {
  clear();
  if (!winFileExists(path)) return true;
  std::vector<std::wstring> lines;
  if (!WinTextFile::readLines(path, lines)) return false;
  for (const std::wstring& line : lines)
    if (line.size() > kNameColumn) add(line.substr(0, kIdLength), line.substr(kNameColumn));
  return true;
}

bool PnuCatalogGuidRegistry::write(const EvRmCString& path) const {
  std::string bytes;
  for (const Entry& entry : m_entries) winAppendUtf8(bytes, oneLine(entry.id) + L";" + oneLine(entry.name) + L"\n");
  return winWriteFile(path, bytes) == Win::eSuccess;
}

PnuCatalogGuidRegistry::Match PnuCatalogGuidRegistry::find(const EvRmCString& id, const EvRmCString& name) const {
  const auto byId = m_firstById.find(id);
  const auto byName = m_firstByName.find(name);
  const std::size_t none = m_entries.size();
  const std::size_t idAt = byId == m_firstById.end() ? none : byId->second;
  const std::size_t nameAt = byName == m_firstByName.end() ? none : byName->second;
  // The earlier of the two is the first pair of either; when both are one pair it has both.
  if (idAt == none && nameAt == none) return Match::eNone;
  if (idAt == nameAt) return Match::eBoth;
  return nameAt < idAt ? Match::eNameOnly : Match::eIdOnly;
}

void PnuCatalogGuidRegistry::add(const EvRmCString& id, const EvRmCString& name) {
  const std::size_t at = m_entries.size();
  m_entries.push_back(Entry{id, name});
  m_firstById.emplace(id, at);
  m_firstByName.emplace(name, at);
}

void PnuCatalogGuidRegistry::clear() {
  m_entries.clear();
  m_firstById.clear();
  m_firstByName.clear();
}
