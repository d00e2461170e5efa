// PnPartCatalogFamilies.cpp — the exported catalog members for part families, family tables and sizes.
#include "catalog/PnCatalogLastError.h"
#include "catalog/PnCatalogServiceSlots.h"
#include "catalog/PnCatalogSizeLookup.h"
#include "catalog/PnCatalogWritePath.h"
#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataPartFamily.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnPartCatalog.h"
#include "parts/PnPartDataIds.h"
#include "win/WinNoCase.h"

namespace {

// Finds part families, reads and writes their tables, and lists their sizes for a catalog that has
// one file for pipes and one for structures. Members given a domain first turn it into that
// catalog file and its folder, then hand over to the member that works on a file, the XML reader
// or the table handler. Table expansion and writing go through service slots, which may be empty.
// Results come as a bool plus a shared last error that nested calls reset, so a caller must read
// the code before calling another member. The family list of a domain is filled on first need and
// emptied when a family is added.
constexpr wchar_t kGeometryEngineCode[] = L"Geometry_Engine";

bool isCatalogDomain(std::int32_t domain) { return domain == PnDomain::ePipe || domain == PnDomain::eStructure; }

}  // namespace

// Scans the domain's family list and copies the first entry with this id. On a miss the answer is
// false and lookup keeps its previous content.
bool PnPartCatalog::findPartFamily(std::int32_t domain, const EvRmCString& partFamilyId, PnDataPartLookup& lookup) {
  setCatalogLastError(eCatErrNone);
  const EvRmCString file = getCatalogFileForDomain(domain);
  PnDataPartsList* families = getPartFamilies(domain);
  if (families == nullptr) return false;
  // A filled list is used as it is: the parts-list cache preference is not consulted here.
  if (families->getCount() == 0 && !fillPartFamilies(domain, file, *families)) return false;
  for (int i = 0; i < families->getCount(); ++i) {
    const PnDataPartLookup* family = families->getAt(i);
    if (family->getPartFamilyId() != partFamilyId) continue;
    lookup = *family;
    return true;
  }
  return false;
}

// Asks the reader about the given file directly and leaves the domain's family list alone, so the
// file need not be the one set for a domain.
bool PnPartCatalog::findPartFamilyById(const EvRmCString& catalogFile, const EvRmCString& partFamilyId,
                                       PnDataPartLookup& lookup) {
  setCatalogLastError(eCatErrNone);
  return m_xmlReader.readPartLookupFromFile(catalogFile, partFamilyId, lookup);
}

bool PnPartCatalog::readPartTable(const EvRmCString& familyFile, const EvRmCString& catalogFile, PnDataRawTable& table) {
  setCatalogLastError(eCatErrNone);
  const EvRmCString folder = PnCatalogUtils::splitCatalogFilePath(catalogFile);
  // The table handler gets the family file relative to the catalog folder, with the folder as a
  // separate argument.
  const EvRmCString relative = PnCatalogUtils::makeRelativeToFolder(folder, familyFile);
  EvRmCString catalogId;
  getCatalogFileId(catalogId, catalogFile);
  return m_tableHandler.readPartTable(relative, folder, table, catalogId);
}

bool PnPartCatalog::readDomainPartTable(const EvRmCString& familyFile, std::int32_t domain, PnDataRawTable& table) {
  setCatalogLastError(eCatErrNone);
  // The check must return here: readPartTable clears the last error again, so a code set before
  // calling it would be lost.
  if (!isCatalogDomain(domain)) {
    setCatalogLastError(eCatErrBadArgument);
    return false;
  }
  return readPartTable(familyFile, getCatalogFileForDomain(domain), table);
}

// Fills the family's own table in place and then lets the family initialize itself. The order
// matters: old content is dropped, the table is read, and only then does initialize run. When the
// read fails, the family stays emptied and does not get its former content back.
bool PnPartCatalog::loadPartFamily(const EvRmCString& familyFile, const EvRmCString& catalogFile,
                                   PnDataPartFamily& family) {
  setCatalogLastError(eCatErrNone);
  // A family without a table object reads nothing, not even the catalog's id.
  PnDataRawTable* table = family.getTable();
  if (table == nullptr) {
    setCatalogLastError(eCatErrNoFamilyTable);
    return false;
  }
  const EvRmCString folder = PnCatalogUtils::splitCatalogFilePath(catalogFile);
  const EvRmCString relative = PnCatalogUtils::makeRelativeToFolder(folder, familyFile);
  EvRmCString catalogId;
  getCatalogFileId(catalogId, catalogFile);
  // The table pointer fetched above is used after this call, so clear() must keep the family's
  // table object alive.
  family.clear();
  table->reset();
  if (!m_tableHandler.readPartTable(relative, folder, *table, catalogId)) {
    setCatalogLastError(eCatErrTableRead);
    return false;
  }
  int status = 0;
  family.initialize(status);
  if (status != 0) setCatalogLastError(eCatErrNoFamilyTable);
  // The answer follows the last error, not the status alone: a code recorded by a nested call
  // since the start also makes the result false.
  return getCatalogLastError() == eCatErrNone;
}

bool PnPartCatalog::loadDomainPartFamily(const EvRmCString& familyFile, std::int32_t domain,
                                         PnDataPartFamily& family) {
  setCatalogLastError(eCatErrNone);
  if (!isCatalogDomain(domain)) {
    setCatalogLastError(eCatErrBadArgument);
    return false;
  }
  const EvRmCString file = getCatalogFileForDomain(domain);
  return loadPartFamily(PnCatalogUtils::makeRelativeToFolder(PnCatalogUtils::getFolderOfFile(file), familyFile), file,
                        family);
}

// Takes the domain from the query. An unsupported domain gives eCatErrBadArgument, while a
// supported one without a catalog folder gives eCatErrCatalogMissing, so the caller can tell the
// two apart.
bool PnPartCatalog::findPartSizes(const EvRmCString& familyFile, PnDataQuery& query, PnDataExpandedTable& sizes) {
  setCatalogLastError(eCatErrNone);
  const std::int32_t domain = query.getDomain();
  if (!isCatalogDomain(domain)) {
    setCatalogLastError(eCatErrBadArgument);
    return false;
  }
  const EvRmCString folder = PnCatalogUtils::getFolderOfFile(getCatalogFileForDomain(domain));
  if (folder.isEmpty()) {
    setCatalogLastError(eCatErrCatalogMissing);
    return false;
  }
  return PnCatalogSizeLookup::findPartSizes(*this, m_tableHandler, PnCatalogUtils::makeRelativeToFolder(folder, familyFile),
                                            folder, query, sizes);
}

bool PnPartCatalog::findDomainPartSizes(const EvRmCString& familyFile, std::int32_t domain,
                                        PnDataExpandedTable& sizes) {
  // Only the domain is set, so this wrapper adds no search condition of its own.
  PnDataQuery query;
  query.setDomain(domain);
  return findPartSizes(familyFile, query, sizes);
}

bool PnPartCatalog::getPartFamilyDescription(const EvRmCString& key, std::int32_t domain, PnDataPartFamily& family) {
  return loadDomainPartFamily(key, domain, family);
}

bool PnPartCatalog::findPartsForMatcher(const EvRmCString& key, std::int32_t domain, PnDataExpandedTable& sizes) {
  return findDomainPartSizes(key, domain, sizes);
}

bool PnPartCatalog::findPartsByTypeAndShape(const EvRmCString& key, PnDataQuery& query, PnDataExpandedTable& sizes) {
  // Here an empty result counts as a failure, unlike in findPartsForMatcher. False can therefore
  // come with no error recorded: the search succeeded but gave 0 rows.
  return findPartSizes(key, query, sizes) && sizes.getRowCount() > 0;
}

// Works on a table the caller already holds, so no domain is checked and no catalog file or folder
// is resolved.
bool PnPartCatalog::findPartsInTable(PnDataQuery& query, PnDataRawTable& table, PnDataExpandedTable& sizes) {
  setCatalogLastError(eCatErrNone);
  return PnCatalogSizeLookup::findPartsInTable(*this, query, table, sizes);
}

bool PnPartCatalog::getCurrentSizeRecord(PnDataRawTable& table, PnDataRecord*& record, bool evaluate) {
  setCatalogLastError(eCatErrNone);
  return m_tableHandler.getCurrentSizeRecord(table, record, evaluate);
}

bool PnPartCatalog::evaluateCalcForRecord(const PnDataField* column, PnDataField* target,
                                          const PnDataRecordDfExt* sizeRecord, const PnDataRawTable* table) {
  setCatalogLastError(eCatErrNone);
  return m_tableHandler.evaluateCalcForRecord(column, target, sizeRecord, table);
}

bool PnPartCatalog::expandPartTable(PnDataRawTable& table, PnDataRecord*& constants, bool flag) {
  setCatalogLastError(eCatErrNone);
  // With an empty slot the answer is false, no code is recorded and constants is not touched, so
  // callers should start it at null.
  const auto expand = pnCatalogServiceSlots().expandPartTable;
  return expand != nullptr && expand(*this, table, constants, flag);
}

bool PnPartCatalog::writePartTable(const EvRmCString& folder, const PnDataPartLookup& lookup, PnDataRawTable& table) {
  setCatalogLastError(eCatErrNone);
  const EvRmCString shared = getSharedContentPath();
  EvRmCString relative;
  EvRmCString file;
  // This is the gate for the target: a table URL that cannot be resolved against the folder ends
  // here, before the writer runs. writeDomainPartTable relies on this eCatErrBadArgument to
  // recognise a refused target.
  if (!PnCatalogWritePath::resolveFile(folder, lookup.getTableUrl(), relative, file)) {
    setCatalogLastError(eCatErrBadArgument);
    return false;
  }
  // A missing shared content path is recorded; the table is written all the same.
  setCatalogLastError(shared.isEmpty() ? eCatErrSharedContentMissing : eCatErrNone);
  const auto write = pnCatalogServiceSlots().writePartFamilyTableXml;
  return write != nullptr && write(*this, shared, folder, lookup, table);
}

// The bool and the last error answer different questions. With the shared content path missing,
// the table can still be written: the result is then true while the code is
// eCatErrSharedContentMissing.
bool PnPartCatalog::writeDomainPartTable(std::int32_t domain, const PnDataPartLookup& lookup, PnDataRawTable& table,
                                         bool applyPreference) {
  setCatalogLastError(eCatErrNone);
  const EvRmCString file = getCatalogFileForDomain(domain);
  const EvRmCString folder = PnCatalogUtils::getFolderOfFile(file);
  const EvRmCString shared = getSharedContentPath();
  // Each problem found replaces the one before; the last stays set.
  std::int32_t error = eCatErrNone;
  if (domain == PnDomain::eUndefined) error = eCatErrBadArgument;
  else if (folder.isEmpty()) error = eCatErrCatalogMissing;
  // Not an else branch, so it overrides the checks above: an undefined domain gives
  // eCatErrBadArgument when the shared path is set, but eCatErrSharedContentMissing when it is
  // empty.
  if (shared.isEmpty()) error = eCatErrSharedContentMissing;
  // Without a catalog folder there is nowhere inside the catalog to write to.
  if (folder.isEmpty()) {
    setCatalogLastError(error);
    return false;
  }
  // Must come before the write, so that the writer sees the preference stored in the catalog file.
  if (applyPreference) table.setRelativePathPreference(m_xmlReader.readRelativePathPreference(file) != 0);
  const bool written = writePartTable(folder, lookup, table);
  // A refused target keeps its own code; otherwise the code the checks above left.
  if (getCatalogLastError() != eCatErrBadArgument) setCatalogLastError(error);
  return written;
}

// Reduces the image and recipe paths to bare file names and switches the relative path preference
// off with them; the three changes belong together.
void PnPartCatalog::setTablePathsRelativeToTable(PnDataRawTable& table) {
  table.setImagePath(PnCatalogUtils::getFileNameOfPath(table.getImagePath()));
  table.setRecipePath(PnCatalogUtils::getFileNameOfPath(table.getRecipePath()));
  table.setRelativePathPreference(false);
}

bool PnPartCatalog::addPartFamilyToDomainCatalog(std::int32_t domain, const EvRmCString& chapterPath,
                                                 PnDataRawTable& table) {
  if (chapterPath.isEmpty()) {
    setCatalogLastError(eCatErrBadArgument);
    return false;
  }
  setCatalogLastError(eCatErrNone);
  const EvRmCString file = getCatalogFileForDomain(domain);
  PnDataPartsList* families = getPartFamilies(domain);
  EvRmCString relative;
  if (families == nullptr ||
      !PnCatalogWritePath::resolveChapterPath(PnCatalogUtils::getFolderOfFile(file), chapterPath, relative)) {
    setCatalogLastError(eCatErrBadArgument);
    return false;
  }
  // The list is emptied before the file changes. An empty list is what makes the next search read
  // the catalog file again, so the new family will be found; if adding fails, the cost is one
  // extra read.
  families->removeAll();
  return m_xmlReader.addPartToCatalogFile(file, PnCatalogUtils::getFolderOfFile(file), relative, table);
}

bool PnPartCatalog::updateCatalogHeader(const EvRmCString& catalogFile, const EvRmCString& name, const EvRmCString& id,
                                        const EvRmCString& description, const EvRmCString& imagePath) {
  setCatalogLastError(catalogFile.isEmpty() ? eCatErrBadArgument : eCatErrNone);
  return m_xmlReader.writeCatalogHeader(catalogFile, name, id, description, imagePath);
}

bool PnPartCatalog::usesGeometryEngine(std::int32_t domain) {
  PnDataQuery query;
  query.setDomain(domain);
  PnDataPartsList families;
  setCatalogLastError(eCatErrNone);
  const EvRmCString file = getCatalogFileForDomain(domain);
  isPartsListCacheEnabled(domain);
  if (!findParts(file, &query, &families)) return false;
  const EvRmCString folder = PnCatalogUtils::getFolderOfFile(file);
  for (int i = 0; i < families.getCount(); ++i) {
    PnDataPartFamily family;
    if (!loadPartFamily(PnCatalogUtils::makeRelativeToFolder(folder, families.getAt(i)->getTableUrl()), file, family) ||
        family.getTable() == nullptr)
      continue;
    // Starts at null because expandPartTable leaves it alone when its slot is empty.
    PnDataRecord* constants = nullptr;
    if (!expandPartTable(*family.getTable(), constants, true) || constants == nullptr) continue;
    for (const PnDataField* field : constants->fields())
      if (field != nullptr && field->getHeader() != nullptr &&
          WinNoCase::equals(field->getHeader()->getCode(), kGeometryEngineCode))
        return true;
    // The first family that loads and expands decides for the whole catalog. If families 0 and 1
    // fail to load and family 2 expands without the code, the answer is false and family 3 is not
    // read.
    return false;
  }
  return false;
}
