// PnPartCatalog.cpp — construction, configuration, preferences, files and chapters of a catalog.
#include "catalog/PnPartCatalog.h"

#include "catalog/PnCatalogLastError.h"
#include "catalog/PnCatalogConstants.h"
#include "catalog/PnCatalogPreferences.h"
#include "catalog/PnCatalogServiceSlots.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnFieldContextDictionary.h"
#include "frame/PnResourceModule.h"
#include "frame/PnUserPreferences.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnvOutputMode.h"
#include "win/WinNoCase.h"
#include "win/WinPath.h"

namespace {

// Message texts of the module's resource library.
constexpr int kMissingCatalogFileTextId = 1242;
constexpr int kMissingCatalogFileTailTextId = 1236;
constexpr int kMissingSharedContentTextId = 1241;

// A minimum handed to rehash, not a limit: the map still grows once its load factor is exceeded.
constexpr std::size_t kChapterBuckets = 541;
// Preset before the configuration is asked, so it stands when getTableExpandMode writes no mode.
constexpr std::int32_t kDefaultTableExpandMode = 1;

constexpr wchar_t kSharedContentPathName[] = L"SharedContentPath";
constexpr wchar_t kCacheEnabled[] = L"Enabled";
constexpr wchar_t kCacheDisabled[] = L"Disabled";
constexpr wchar_t kCacheClear[] = L"Clear";

}  // namespace

// Both file paths and the configuration are read here, so a missing shared content folder can
// already use up the catalog's single missing-content report. The helpers are then handed the
// address of this object and of its members, which stays valid only because the class can be
// neither copied nor moved.
PnPartCatalog::PnPartCatalog(const PnPartCatalogId& id)
    : m_structureCatalogId(id.getStructureCatalogId()), m_pipeCatalogId(id.getPipeCatalogId()) {
  setCatalogLastError(eCatErrNone);
  readNetworkPreference(PnPreferenceKind::eNetwork, m_pipeCatalogFile, m_pipeCatalogId);
  readNetworkPreference(PnPreferenceKind::eNetwork, m_structureCatalogFile, m_structureCatalogId);
  readConfiguration();
  m_xmlReader.setCatalog(this);
  m_maintenance.setCatalog(this);
  m_validator.setCatalogParts(&m_xmlReader, &m_tableHandler);
  // The validator hands the engine on to the reader's table handler and to the catalog's.
  m_validator.setScriptEngine(&m_scriptEngine);
  // Taken again for the catalog tools; it leaves the last error 0, or 21 without a path.
  rememberSharedContentPath(getSharedContentPath());
  // The bucket count also influences the map's iteration order, which getChapterName depends on
  // when descriptions repeat.
  m_chapterDescriptions.rehash(kChapterBuckets);
}

// Destroying a catalog resets the last error, which is not kept per catalog, so a caller that
// wants the code must fetch it first. The script host is released in the body, while the script
// engine member still exists, because members are destroyed only afterwards.
PnPartCatalog::~PnPartCatalog() {
  m_chapterDescriptions.clear();
  m_pipeFamilies.removeAll();
  m_structureFamilies.removeAll();
  m_pipeTableCache.reset();
  m_structureTableCache.reset();
  setCatalogLastError(eCatErrNone);
  releaseScriptHostObject();
}

void PnPartCatalog::readConfiguration() {
  buildFieldContextDictionary();
  const EvRmCString shared = getSharedContentPath();
  // Only stored here; obtainRawTableCache passes it on when it makes a cache, so a cache that
  // already exists keeps the capacity it was given.
  m_rawTableCacheSize = PnCatalogUtils::getRawTableCacheSize(shared);
  std::int32_t mode = kDefaultTableExpandMode;
  PnCatalogUtils::getTableExpandMode(shared, mode);
  m_tableHandler.setTableExpandMode(mode);
  // One setting goes to the reader, the maintenance context and the table handler, so a new helper
  // with its own format flag has to be added here to follow a reload.
  const bool whiteSpace = PnCatalogUtils::getXmlWhiteSpaceFormat(shared);
  m_xmlReader.setWhiteSpaceFormat(whiteSpace);
  m_maintenance.setWhiteSpaceFormat(whiteSpace);
  m_tableHandler.setWhiteSpaceFormat(whiteSpace);
}

void PnPartCatalog::reloadConfiguration() { readConfiguration(); }

void PnPartCatalog::refreshDomainFiles() {
  setCatalogLastError(eCatErrNone);
  // A domain given another file forgets the families it cached from the old one.
  const auto refresh = [](EvRmCString& file, const EvRmCString& id, PnDataPartsList& families) {
    EvRmCString path;
    readNetworkPreference(PnPreferenceKind::eNetwork, path, id);
    if (!path.isEmpty()) path = EvRmCString(winPathMakeAbsolute(path));
    // The comparison is between path texts, not files, so another spelling of the same file
    // empties the list too. It has to come before the assignment, which overwrites the old path.
    if (path != file) families.removeAll();
    file = path;
  };
  refresh(m_structureCatalogFile, m_structureCatalogId, m_structureFamilies);
  refresh(m_pipeCatalogFile, m_pipeCatalogId, m_pipeFamilies);
}

void PnPartCatalog::releaseScriptHost() {
  setCatalogLastError(eCatErrNone);
  releaseScriptHostObject();
}

bool PnPartCatalog::isPartsListCacheEnabled(std::int32_t domain) {
  // Rejecting other domains first lets the name below treat everything that is not a pipe as a
  // structure.
  PnDataPartsList* families = getPartFamilies(domain);
  if (families == nullptr) return false;
  const EvRmCString name = EvRmCString(domain == PnDomain::ePipe ? L"Pipe" : L"Structure") + L"sListCache";
  // readPreference answers empty both for a key that cannot be formed and for an empty value.
  // Without this test the first case would pass as enabled below.
  if (getPreferencesKey().isEmpty()) return false;
  const EvRmCString value = readPreference(name);
  if (value.isEmpty() || value.equalsNoCase(kCacheEnabled)) return true;
  // The answer is true here as well; the setting works by emptying the list on each call, so the
  // next search has to fill it again.
  if (value.equalsNoCase(kCacheDisabled)) {
    families->removeAll();
    return true;
  }
  if (value.equalsNoCase(kCacheClear)) {
    families->removeAll();
    // Writing the enabled value back makes the clearing happen once. The write result is ignored:
    // if it fails, the next call finds the same value and empties the list again.
    setPreference(name, kCacheEnabled);
    return true;
  }
  return false;
}

EvRmCString PnPartCatalog::getCatalogFileForDomain(std::int32_t domain) {
  setCatalogLastError(eCatErrNone);
  EvRmCString path;
  if (domain == PnDomain::ePipe) {
    path = m_pipeCatalogFile;
  } else if (domain == PnDomain::eStructure) {
    path = m_structureCatalogFile;
  } else {
    setCatalogLastError(eCatErrBadArgument);
  }
  // A missing file is only reported: the path is still returned and the last error stays 0 for a
  // valid domain, so callers must test the file themselves.
  if (!fileExists(path) && !m_missingContentReported) {
    // The path is literal text of the message, never a format.
    OxEdCommandLine::print(loadModuleString(kMissingCatalogFileTextId) + path +
                           loadModuleString(kMissingCatalogFileTailTextId) + L"\n");
    m_missingContentReported = true;
  }
  return path;
}

EvRmCString PnPartCatalog::getSharedContentPath() {
  setCatalogLastError(eCatErrNone);
  EvRmCString path = readPreference(kSharedContentPathName);
  if (!fileExists(path) && !m_missingContentReported) {
    if (PnvOutputMode::printsMessages()) OxEdCommandLine::print(loadModuleString(kMissingSharedContentTextId) + L"\n");
    m_missingContentReported = true;
  }
  // Only an empty preference counts as an error here. A folder that is set but does not exist is
  // returned with last error 0.
  if (path.isEmpty()) {
    setCatalogLastError(eCatErrSharedContentMissing);
    return path;
  }
  // Callers can append a file name directly: "C:\Content" becomes "C:\Content\", and a path
  // already ending that way is unchanged. The empty case has returned above, so back() has a
  // character to read.
  if (path.back() != L'\\') path += L'\\';
  return path;
}

EvRmCString PnPartCatalog::getProfileKey() const {
  EvRmCString key;
  buildProfileRegistryPath(PnPreferenceKind::eNetwork, EvRmCString(), key);
  return key;
}

EvRmCString PnPartCatalog::getPreferencesKey() const {
  const EvRmCString profile = getProfileKey();
  // Appending the suffix to an empty profile would give a non-empty key, and the isEmpty tests in
  // readPreference and setPreference would no longer catch the failure.
  if (profile.isEmpty()) return profile;
  return profile + preferenceKeySuffix(PnPreferenceKind::eNetwork);
}

EvRmCString PnPartCatalog::readPreference(const EvRmCString& valueName) const {
  const EvRmCString key = getPreferencesKey();
  if (key.isEmpty()) return key;
  return readRegistryString(kWinHKeyCurrentUser, key, valueName);
}

bool PnPartCatalog::setPreference(const EvRmCString& valueName, const EvRmCString& text) const {
  const EvRmCString key = getPreferencesKey();
  if (key.isEmpty()) return false;
  return writeRegistryString(kWinHKeyCurrentUser, key, valueName, text);
}

EvRmCString& PnPartCatalog::getCatalogFileId(EvRmCString& id, const EvRmCString& catalogFile) {
  setCatalogLastError(eCatErrNone);
  return m_xmlReader.readCatalogId(id, catalogFile);
}

EvRmCString& PnPartCatalog::queryDomainCatalog(EvRmCString& id, std::int32_t domain) {
  const EvRmCString file = getCatalogFileForDomain(domain);
  // Saved now because getCatalogFileId resets the last error. For domain 3 the lookup leaves 1,
  // the id read sets 0, and the line after it puts 1 back.
  const std::int32_t lookup = getCatalogLastError();
  getCatalogFileId(id, file);
  // A bad domain keeps its code; the id read itself cannot fail loudly.
  setCatalogLastError(lookup);
  return id;
}

void PnPartCatalog::setChapterDesc(const EvRmCString& chapterName, const EvRmCString& description) {
  if (chapterName.isEmpty() && description.isEmpty()) return;
  // Only descriptions that differ from the name are stored, since getChapterDesc falls back to the
  // name. Setting "PIPES" for chapter "Pipes" therefore removes the entry, and the description
  // reads "Pipes" afterwards.
  if (description.isEmpty() || WinNoCase::equals(description, chapterName)) {
    m_chapterDescriptions.erase(chapterName);
    return;
  }
  m_chapterDescriptions[chapterName] = description;
}

EvRmCString& PnPartCatalog::getChapterDesc(EvRmCString& description, const EvRmCString& chapterName) const {
  const auto it = m_chapterDescriptions.find(chapterName);
  description = it == m_chapterDescriptions.end() ? chapterName : it->second;
  return description;
}

EvRmCString& PnPartCatalog::getChapterName(EvRmCString& name, const EvRmCString& description) const {
  // A linear search, as the map is keyed by name. Nothing keeps descriptions unique, so when two
  // chapters share one, the name found depends on the map's order and may change as the map grows.
  for (const auto& [chapter, text] : m_chapterDescriptions) {
    if (!WinNoCase::equals(text, description)) continue;
    name = chapter;
    return name;
  }
  name = description;
  return name;
}

// The pointer refers to a member and must not be deleted or outlive the catalog. The list behind
// it can be emptied by other calls, such as refreshDomainFiles.
PnDataPartsList* PnPartCatalog::getPartFamilies(std::int32_t domain) {
  if (domain == PnDomain::ePipe) return &m_pipeFamilies;
  if (domain == PnDomain::eStructure) return &m_structureFamilies;
  return nullptr;
}

PnPartTableCache* PnPartCatalog::getRawTableCache(std::int32_t domain) const {
  if (domain == PnDomain::ePipe) return m_pipeTableCache.get();
  if (domain == PnDomain::eStructure) return m_structureTableCache.get();
  return nullptr;
}

PnPartTableCache* PnPartCatalog::obtainRawTableCache(std::int32_t domain) {
  // Points at the member that owns the cache, so the creation code below serves both domains and
  // the catalog keeps ownership of the result.
  std::unique_ptr<PnPartTableCache>* cache = nullptr;
  if (domain == PnDomain::ePipe) cache = &m_pipeTableCache;
  else if (domain == PnDomain::eStructure) cache = &m_structureTableCache;
  else return nullptr;
  // The cache is made even when the configured size is below 1; callers check getRawTableCacheSize
  // to see whether caching is on.
  if (!*cache) {
    *cache = std::make_unique<PnPartTableCache>();
    (*cache)->setCapacity(m_rawTableCacheSize);
  }
  return cache->get();
}

EvRmCString PnPartCatalog::getSharedPropertyListFile(std::int32_t domain) {
  const EvRmCString folder = PnCatalogUtils::getFolderOfFile(getCatalogFileForDomain(domain));
  if (folder.isEmpty()) return {};
  // No separator is inserted, so the folder text has to end with one already.
  return folder + PnCatalogText::kSharedPropertyListsFile;
}

bool PnPartCatalog::getSharedPropertyList(std::int32_t domain, int contextId, PnDataList& values) {
  values.clear();
  const auto read = pnCatalogServiceSlots().readPartTable;
  const EvRmCString file = getSharedPropertyListFile(domain);
  PnDataRawTable table;
  // The order matters: the reader slot is tested before it is called, and an empty path stops the
  // read.
  if (read == nullptr || file.isEmpty() || !read(*this, file, getCatalogFileForDomain(domain), table)) return false;
  PnDataList* list = nullptr;
  if (!table.findConstListColumn(contextId, list)) return false;
  // Header-sharing copies of the values, deep copies of the limits.
  for (const PnDataField* element : list->elements()) {
    if (element == nullptr) continue;
    values.appendElement(new PnDataField(*element));
  }
  auto deepCopy = [](const PnDataField* source) -> PnDataField* {
    // A limit or default the list lacks stays null in the copy.
    if (source == nullptr) return nullptr;
    auto* copy = new PnDataField;
    source->copyTo(copy);
    return copy;
  };
  values.setMinField(deepCopy(list->getMinField()));
  values.setMaxField(deepCopy(list->getMaxField()));
  values.setDefaultField(deepCopy(list->getDefaultField()));
  // A list with limits but no values answers false, although the limits have been copied by then.
  return values.getElementCount() > 0;
}

bool PnPartCatalog::addSharedPropertyValue(std::int32_t domain, const PnDataField* field) {
  if (field == nullptr || field->getHeader() == nullptr || !field->getHeader()->isShared()) return false;
  const PnCatalogServiceSlots& slots = pnCatalogServiceSlots();
  const EvRmCString file = getSharedPropertyListFile(domain);
  PnDataRawTable table;
  if (slots.readPartTable == nullptr || slots.writePartTableFromTemplate == nullptr || file.isEmpty() ||
      !slots.readPartTable(*this, file, getCatalogFileForDomain(domain), table))
    return false;

  PnDataList* list = nullptr;
  if (!table.findConstListColumn(field->getContextId(), list)) {
    // The new list joins the table while still empty; the value is added through the same pointer
    // further down.
    list = new PnDataList;
    table.appendConstListColumn(list);
  }
  // A later value shares the given field's header; the first one is a copy of its own.
  auto* candidate = list->getElementCount() > 0 ? new PnDataField(*field) : new PnDataField;
  // The count still has to be 0 here, so this must run before appendElement. Copying the first
  // value in full keeps the stored list from sharing a header with the caller's field.
  if (list->getElementCount() == 0) field->copyTo(candidate);
  if (list->containsValue(candidate)) {
    // The candidate has not been given to the list yet, so it must be freed here; returning now
    // also skips the write.
    delete candidate;
    return false;
  }
  list->appendElement(candidate);
  // The whole table is written back, not just the added value.
  return slots.writePartTableFromTemplate(*this, getSharedContentPath(), file, table);
}
