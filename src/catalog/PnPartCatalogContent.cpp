// PnPartCatalogContent.cpp — the exported catalog members for content paths, catalog files, folders, part types and schema.
#include "catalog/PnCatalogLastError.h"
#include "catalog/PnCatalogPreferences.h"
#include "catalog/PnCatalogXmlDocuments.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataPartsList.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnPartCatalog.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnvIdNameList.h"

namespace {

// Answers questions about part catalogs, which are XML files found either by path or through a
// domain number, and stores the settings that point to them. A domain member first turns its
// number into a file name with getCatalogFileForDomain, then hands that name to the XML reader or
// to a path-based sibling. Lists of names are read from the rules element of the catalog document
// and are appended to the caller's list, after which only the new entries are completed. Failure
// details travel in a last-error code shared by these calls, so the point at which a member
// clears, saves or restores that code decides what its caller sees.
constexpr wchar_t kSharedContentPathName[] = L"SharedContentPath";

// Entries appended from `first` on become (PartType id, display name, name).
void completeTypeEntries(PnvIdNameList& list, int first) {
  // Starting at `first` leaves the caller's earlier entries alone. With 3 entries present and 2
  // appended, `first` is 3 and only indexes 3 and 4 are rewritten.
  for (int i = first; i < list.count(); ++i) {
    PnvIdNameEntry entry = list.getAt(i);
    // The id must be set before the display name, which is looked up by that id and not by the
    // name. The entry is a local copy, so nothing reaches the list until replaceAt.
    entry.id = PnNetworkPartEnumMapMgr::getPartTypeId(entry.name);
    entry.displayName = PnNetworkPartEnumMapMgr::getPartTypeDisplayName(entry.id);
    list.replaceAt(i, entry);
  }
}

// A catalog document's rules element handed to `read`; false when the file does not load.
template <typename Read>
bool withRules(const EvRmCString& catalogFile, Read&& read) {
  // The document and both elements live only for the duration of this call, so `read` must take
  // what it needs into its own output and keep no reference to `rules`. The && keeps `read` from
  // running on a document that did not load; a false result therefore means either a failed load
  // or a false from `read`.
  ComXmlDocument document;
  ComXmlElement root;
  ComXmlElement rules;
  return loadCatalogXmlDocument(document, root, rules, catalogFile) && read(rules);
}

using SetAdder = bool (PnCatalogXmlReader::*)(const EvRmCString&, const EvRmCString&) const;

// The set to extend is chosen by the member pointer, so one body serves the material, gauge,
// units, parameter and subtype adders. The error code is cleared first, so a code found afterwards
// does not stem from an earlier call.
bool addToFileSet(const PnCatalogXmlReader& reader, SetAdder add, const EvRmCString& catalogFile,
                  const EvRmCString& value) {
  setCatalogLastError(eCatErrNone);
  return (reader.*add)(catalogFile, value);
}

// The domain forms: without a catalog file last error 20; some adders stop there, the
// others run on the empty name, which reports and fails.
bool addToDomainSet(const PnCatalogXmlReader& reader, SetAdder add, const EvRmCString& catalogFile,
                    const EvRmCString& value, bool runsWithoutFile) {
  // The caller's domain lookup has already run as an argument, so this line replaces whatever code
  // that lookup left. It must precede the early return, which relies on it to report the missing
  // catalog.
  setCatalogLastError(catalogFile.isEmpty() ? eCatErrCatalogMissing : eCatErrNone);
  if (catalogFile.isEmpty() && !runsWithoutFile) return false;
  return (reader.*add)(catalogFile, value);
}

}  // namespace

void PnPartCatalog::setSharedContentPath(const EvRmCString& folder) {
  setCatalogLastError(eCatErrNone);
  if (folder.isEmpty()) {
    setCatalogLastError(eCatErrBadArgument);
    return;
  }
  setPreference(kSharedContentPathName, folder);
}

// The domain's current catalog file is written to the preference whose name belongs to that
// domain. A domain without a file gives eCatErrBadArgument and leaves the preference as it was.
bool PnPartCatalog::storeDomainContentPath(std::int32_t domain) {
  const EvRmCString file = getCatalogFileForDomain(domain);
  if (file.isEmpty()) {
    setCatalogLastError(eCatErrBadArgument);
    return false;
  }
  return resolveContentPath(getContentPathSettingName(domain), file);
}

// Despite its name this writes a preference: the file name is stored under the setting name. An
// empty argument returns false without touching the error code, so callers that want a reason must
// set it themselves.
bool PnPartCatalog::resolveContentPath(const EvRmCString& settingName, const EvRmCString& catalogFile) {
  if (settingName.isEmpty() || catalogFile.isEmpty()) return false;
  return setPreference(settingName, catalogFile);
}

bool PnPartCatalog::checkContentPresent() {
  setCatalogLastError(eCatErrNone);
  const EvRmCString shared = getSharedContentPath();
  // The shared folder is checked before the catalogs, so when both are absent the caller gets
  // eCatErrSharedContentMissing. eCatErrCatalogMissing therefore implies that the shared folder
  // was found.
  if (shared.isEmpty() || !fileExists(shared)) {
    setCatalogLastError(eCatErrSharedContentMissing);
    return false;
  }
  if (!fileExists(m_pipeCatalogFile) || !fileExists(m_structureCatalogFile)) {
    setCatalogLastError(eCatErrCatalogMissing);
    return false;
  }
  return true;
}

bool PnPartCatalog::getCatalogFileDesc(const EvRmCString& catalogFile, EvRmCString& text) {
  setCatalogLastError(eCatErrNone);
  if (catalogFile.isEmpty()) {
    setCatalogLastError(eCatErrBadArgument);
    return false;
  }
  // From here `text` is overwritten even when the result is false, whereas the empty-path exit
  // above leaves it unchanged. A catalog with no description counts as failure.
  text = m_xmlReader.readCatalogDescription(catalogFile);
  return !text.isEmpty();
}

// The lookup runs before getCatalogFileDesc clears the error code, so a domain without a file is
// reported as eCatErrBadArgument, whatever the lookup recorded.
bool PnPartCatalog::getDomainCatalogDesc(std::int32_t domain, EvRmCString& text) {
  return getCatalogFileDesc(getCatalogFileForDomain(domain), text);
}

std::int32_t PnPartCatalog::getCatalogFileDomain(const EvRmCString& catalogFile) {
  setCatalogLastError(eCatErrNone);
  int domain = 0;
  // Zero stands for "no domain": an unreadable file and a negative stored value both end up there,
  // so callers have one value to test.
  if (!m_xmlReader.readCatalogFileDomain(catalogFile, domain) || domain < 0) return 0;
  return domain;
}

bool PnPartCatalog::isCatalogFileOfDomain(const EvRmCString& catalogFile, std::int32_t domain) {
  const std::int32_t found = getCatalogFileDomain(catalogFile);
  // The test against 0 matters when the caller passes domain 0. An unreadable file also yields 0,
  // and without the test the two would compare equal.
  return found != 0 && found == domain;
}

int PnPartCatalog::getCatalogFileRelativePathPreference(const EvRmCString& catalogFile) {
  setCatalogLastError(eCatErrNone);
  return m_xmlReader.readRelativePathPreference(catalogFile);
}

// Unlike the path form, this does not clear the error code, so a code set by the domain lookup is
// not wiped here.
int PnPartCatalog::getDomainRelativePathPreference(std::int32_t domain) {
  return m_xmlReader.readRelativePathPreference(getCatalogFileForDomain(domain));
}

// The result is written to `folder` and the same reference is returned, which lets the listing
// members below use the call directly as an argument.
EvRmCString& PnPartCatalog::getDomainCatalogFolder(EvRmCString& folder, std::int32_t domain) {
  folder = PnCatalogUtils::getFolderOfFile(getCatalogFileForDomain(domain));
  return folder;
}

EvRmCString& PnPartCatalog::getDomainCatalogSubfolder(EvRmCString& folder, std::int32_t domain,
                                                      const EvRmCString& subPath) {
  // `folder` is overwritten before `subPath` is read, so the two must not be the same string. The
  // sub path is appended as given, with no separator added here.
  getDomainCatalogFolder(folder, domain);
  folder += subPath;
  return folder;
}

bool PnPartCatalog::listCatalogFolders(const EvRmCString& folder, PnvIdNameList& list) {
  setCatalogLastError(eCatErrNone);
  return m_xmlReader.listFoldersRecursive(folder, list);
}

bool PnPartCatalog::listDomainCatalogFolders(std::int32_t domain, PnvIdNameList& list) {
  EvRmCString folder;
  return m_xmlReader.listFoldersRecursive(getDomainCatalogFolder(folder, domain), list);
}

bool PnPartCatalog::listDomainCatalogSubfolders(std::int32_t domain, PnvIdNameList& list) {
  EvRmCString folder;
  // This uses listSubfolders, where listDomainCatalogFolders uses the recursive listing on the
  // same folder.
  return m_xmlReader.listSubfolders(getDomainCatalogFolder(folder, domain), list);
}

bool PnPartCatalog::findPartFamilyFiles(const EvRmCString& baseFolder, const EvRmCString& startFolder,
                                        const EvRmCString& subfolder, PnDataPartsList& list) {
  setCatalogLastError(eCatErrNone);
  // An empty start folder makes the search begin at the base folder. The base folder is passed
  // separately as well, so the reader knows it even when the search starts elsewhere.
  return m_xmlReader.findPartFamilyFiles(startFolder.isEmpty() ? baseFolder : startFolder, subfolder, list, baseFolder);
}

bool PnPartCatalog::findDomainPartFamilyFiles(std::int32_t domain, const EvRmCString& startFolder,
                                              const EvRmCString& subfolder, PnDataPartsList& list) {
  EvRmCString folder;
  getDomainCatalogFolder(folder, domain);
  // findPartFamilyFiles clears the error code, so the code from the domain lookup is saved here
  // and put back after the search. The caller then sees the lookup's outcome, and learns the
  // search's outcome from the return value alone.
  const std::int32_t lookup = getCatalogLastError();
  const bool found = findPartFamilyFiles(folder, startFolder, subfolder, list);
  setCatalogLastError(lookup);
  return found;
}

bool PnPartCatalog::getCatalogFileInfo(const EvRmCString& catalogFile, EvRmCString& supplierName,
                                       EvRmCString& supplierDesc, EvRmCString& imagePath, EvRmCString& linkUrl) {
  setCatalogLastError(eCatErrNone);
  EvRmCString folder = PnCatalogUtils::getFolderOfFile(catalogFile);
  return m_xmlReader.readCatalogInfo(catalogFile, folder, supplierName, supplierDesc, imagePath, linkUrl);
}

bool PnPartCatalog::getDomainCatalogInfo(std::int32_t domain, EvRmCString& supplierName, EvRmCString& supplierDesc,
                                         EvRmCString& imagePath, EvRmCString& linkUrl) {
  const EvRmCString file = getCatalogFileForDomain(domain);
  // Same save and restore as in findDomainPartFamilyFiles: getCatalogFileInfo resets the code, and
  // without this the result of the domain lookup would be lost.
  const std::int32_t lookup = getCatalogLastError();
  const bool read = getCatalogFileInfo(file, supplierName, supplierDesc, imagePath, linkUrl);
  setCatalogLastError(lookup);
  return read;
}

bool PnPartCatalog::setSupplierLink(const EvRmCString& catalogFile, const EvRmCString& supplierName,
                                    const EvRmCString& linkUrl) {
  // An empty path is recorded; the writer still runs and fails with its message.
  setCatalogLastError(catalogFile.isEmpty() ? eCatErrBadArgument : eCatErrNone);
  return m_xmlReader.writeCatalogSupplier(catalogFile, supplierName, linkUrl);
}

EvRmCString& PnPartCatalog::getFieldCategoryName(EvRmCString& text, int contextId) {
  text = contextId == PnContextId::eCatalogPartName ? L"Part Name" : L"General";
  return text;
}

bool PnPartCatalog::getPartTypeNames(const EvRmCString& catalogFile, PnvIdNameList& list) {
  setCatalogLastError(eCatErrNone);
  if (catalogFile.isEmpty()) {
    setCatalogLastError(eCatErrCatalogMissing);
    return false;
  }
  // The count is taken before reading because the reader appends; it marks where the entries still
  // lacking a type id and display name begin.
  const int first = list.count();
  if (!readTypeNames(catalogFile, list)) return false;
  completeTypeEntries(list, first);
  return true;
}

bool PnPartCatalog::getDomainPartTypeNames(std::int32_t domain, PnvIdNameList& list) {
  setCatalogLastError(eCatErrNone);
  const EvRmCString file = getCatalogFileForDomain(domain);
  if (file.isEmpty()) {
    setCatalogLastError(eCatErrCatalogMissing);
    return false;
  }
  const std::int32_t lookup = getCatalogLastError();
  // Taken once, ahead of both sources, so the names are completed the same way whether they come
  // from the catalog file or from the configuration.
  const int first = list.count();
  if (!readTypeNames(file, list)) {
    // Without a type set, the part types the catalog configuration allows the domain.
    const EvRmCString shared = getSharedContentPath();
    // The code goes back to its value from before the failed read, so a successful fallback does
    // not leave that read's error behind. The shared path is fetched first so that any code it
    // sets is undone too.
    setCatalogLastError(lookup);
    if (!PnCatalogUtils::readConfiguredPartTypes(shared, domain, list)) return false;
  }
  completeTypeEntries(list, first);
  return true;
}

bool PnPartCatalog::getDomainPartSubTypeNames(const PnDataQuery* query, PnvIdNameList* list) {
  setCatalogLastError(eCatErrNone);
  if (query == nullptr || list == nullptr) {
    setCatalogLastError(eCatErrBadArgument);
    return false;
  }
  const int first = list->count();
  if (!readTypeSubTypeNames(getCatalogFileForDomain(query->getDomain()), *query, *list)) return false;
  for (int i = first; i < list->count(); ++i) {
    PnvIdNameEntry entry = list->getAt(i);
    // Subtypes get running numbers instead of type ids, counted from the first appended entry. If
    // the list held 4 entries and 3 were added, indexes 4 to 6 receive ids 0, 1 and 2, so ids may
    // repeat those of earlier entries.
    entry.id = i - first;
    entry.displayName = entry.name;
    list->replaceAt(i, entry);
  }
  return true;
}

bool PnPartCatalog::getDomainHierarchyTypeNames(std::int32_t domain, PnvIdNameList& list, bool includeBuiltIns) {
  const int first = list.count();
  if (!readCatalogTypeNames(getCatalogFileForDomain(domain), domain, list, includeBuiltIns)) return false;
  completeTypeEntries(list, first);
  return true;
}

bool PnPartCatalog::readMaterialNames(const EvRmCString& catalogFile, PnvIdNameList& list) {
  return withRules(catalogFile, [&](const ComXmlElement& rules) { return PnCatalogXmlReader::readMaterialSet(rules, list); });
}

bool PnPartCatalog::readConnectionTypeNames(const EvRmCString& catalogFile, PnvIdNameList& list) {
  return withRules(catalogFile,
                   [&](const ComXmlElement& rules) { return PnCatalogXmlReader::readConnectionTypeSet(rules, list); });
}

bool PnPartCatalog::readSubTypeNames(const EvRmCString& catalogFile, PnvIdNameList& list) {
  return withRules(catalogFile, [&](const ComXmlElement& rules) { return PnCatalogXmlReader::readSubTypeSet(rules, list); });
}

bool PnPartCatalog::readTypeNames(const EvRmCString& catalogFile, PnvIdNameList& list) {
  return withRules(catalogFile, [&](const ComXmlElement& rules) { return PnCatalogXmlReader::readTypeSet(rules, list); });
}

bool PnPartCatalog::readTypeSubTypeNames(const EvRmCString& catalogFile, const PnDataQuery& query,
                                         PnvIdNameList& list) {
  return withRules(catalogFile,
                   [&](const ComXmlElement& rules) { return m_xmlReader.getCIRules().readTypeSubTypes(rules, query, list); });
}

bool PnPartCatalog::readCatalogTypeNames(const EvRmCString& catalogFile, std::int32_t domain, PnvIdNameList& list,
                                         bool includeBuiltIns) {
  // The names come from the rules object of m_maintenance, while readTypeSubTypeNames uses the one
  // held by m_xmlReader. The domain and the built-ins flag are passed through unchanged.
  return withRules(catalogFile, [&](const ComXmlElement& rules) {
    return m_maintenance.getCIRules().getTypeNames(rules, domain, list, includeBuiltIns);
  });
}

bool PnPartCatalog::addToDomainHierarchy(std::int32_t domain, const PnDataQuery& query) {
  return m_xmlReader.addToDomainHierarchy(getCatalogFileForDomain(domain), query);
}

bool PnPartCatalog::verifyDomainType(std::int32_t domain, std::int32_t partType) {
  setCatalogLastError(eCatErrNone);
  const EvRmCString file = getCatalogFileForDomain(domain);
  // The lookup's own code is replaced, so a domain without a file always reads as
  // eCatErrCatalogMissing. A false with no such code comes from the type check itself.
  if (file.isEmpty()) {
    setCatalogLastError(eCatErrCatalogMissing);
    return false;
  }
  return m_xmlReader.hasDomainType(file, domain, partType);
}

bool PnPartCatalog::verifyDomainTypeSubType(std::int32_t domain, std::int32_t partType, const EvRmCString& subtype) {
  setCatalogLastError(eCatErrNone);
  const EvRmCString file = getCatalogFileForDomain(domain);
  if (file.isEmpty()) {
    setCatalogLastError(eCatErrCatalogMissing);
    return false;
  }
  return m_xmlReader.hasTypeSubType(file, domain, partType, subtype);
}

bool PnPartCatalog::removePartFromCatalog(std::int32_t domain, const PnDataPartLookup& lookup) {
  const EvRmCString file = getCatalogFileForDomain(domain);
  // Cleared after the lookup, so a code left by the lookup does not survive into the removal.
  setCatalogLastError(eCatErrNone);
  // The next search of the domain reads the file again.
  if (PnDataPartsList* families = getPartFamilies(domain)) families->removeAll();
  return m_xmlReader.removePartFromCatalogFile(file, PnCatalogUtils::getFolderOfFile(file), lookup);
}

bool PnPartCatalog::addToMaterialSet(const EvRmCString& catalogFile, const EvRmCString& value) {
  return addToFileSet(m_xmlReader, &PnCatalogXmlReader::addToMaterialSet, catalogFile, value);
}

bool PnPartCatalog::addToGaugeSet(const EvRmCString& catalogFile, const EvRmCString& value) {
  return addToFileSet(m_xmlReader, &PnCatalogXmlReader::addToGaugeSet, catalogFile, value);
}

bool PnPartCatalog::addToUnitsSet(const EvRmCString& catalogFile, const EvRmCString& value) {
  return addToFileSet(m_xmlReader, &PnCatalogXmlReader::addToUnitsSet, catalogFile, value);
}

bool PnPartCatalog::addToParameterSet(const EvRmCString& catalogFile, const EvRmCString& value) {
  return addToFileSet(m_xmlReader, &PnCatalogXmlReader::addToParameterSet, catalogFile, value);
}

bool PnPartCatalog::addToSubTypeSet(const EvRmCString& catalogFile, const EvRmCString& value) {
  return addToFileSet(m_xmlReader, &PnCatalogXmlReader::addToSubTypeSet, catalogFile, value);
}

bool PnPartCatalog::addToMaterialSet(std::int32_t domain, const EvRmCString& value) {
  // The final false stops a domain without a catalog file before the reader is called, as for
  // gauges; the units, parameter and subtype forms pass true and still call it with the empty
  // name.
  return addToDomainSet(m_xmlReader, &PnCatalogXmlReader::addToMaterialSet, getCatalogFileForDomain(domain), value, false);
}

bool PnPartCatalog::addToGaugeSet(std::int32_t domain, const EvRmCString& value) {
  return addToDomainSet(m_xmlReader, &PnCatalogXmlReader::addToGaugeSet, getCatalogFileForDomain(domain), value, false);
}

bool PnPartCatalog::addToUnitsSet(std::int32_t domain, const EvRmCString& value) {
  return addToDomainSet(m_xmlReader, &PnCatalogXmlReader::addToUnitsSet, getCatalogFileForDomain(domain), value, true);
}

bool PnPartCatalog::addToParameterSet(std::int32_t domain, const EvRmCString& value) {
  return addToDomainSet(m_xmlReader, &PnCatalogXmlReader::addToParameterSet, getCatalogFileForDomain(domain), value,
                        true);
}

bool PnPartCatalog::addToSubTypeSet(std::int32_t domain, const EvRmCString& value) {
  return addToDomainSet(m_xmlReader, &PnCatalogXmlReader::addToSubTypeSet, getCatalogFileForDomain(domain), value, true);
}

std::uint32_t PnPartCatalog::getDefaultLinearUnits(std::int32_t domain) {
  return m_xmlReader.readDefaultLinearUnits(getCatalogFileForDomain(domain));
}
