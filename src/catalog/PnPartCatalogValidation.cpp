// PnPartCatalogValidation.cpp — a catalog's validation run and the subtype names its family checks compare with.
#include "catalog/PnCatalogLastError.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnPartCatalog.h"
#include "com/ComVariant.h"
#include "pnv/PnvIdNameList.h"

// Runs the validation of one catalog file and reads the subtype names of a part type. The overload
// without a file looks up the domain's own catalog file and passes it to the overload that does
// the work. That one searches the families through the XML reader and hands them, with the file's
// id and description, to the validator. Subtype names come either from the domain's catalog or
// from a file the caller names.
void PnPartCatalog::validateCatalog(std::int32_t domain, PnuValidationProgressCallback progress,
                                    PnuValidationCancelCallback cancel, void* context) {
  setCatalogLastError(eCatErrNone);
  validateCatalog(getCatalogFileForDomain(domain), domain, progress, cancel, context);
}

void PnPartCatalog::validateCatalog(const EvRmCString& catalogFile, std::int32_t domain,
                                    PnuValidationProgressCallback progress, PnuValidationCancelCallback cancel,
                                    void* context) {
  setCatalogLastError(eCatErrNone);
  const EvRmCString sharedContentFolder = getSharedContentPath();
  // The id of the file under validation: the registry pairs it with that file's title.
  EvRmCString catalogId;
  getCatalogFileId(catalogId, catalogFile);
  PnDataPartsList* cached = getPartFamilies(domain);
  // Emptied before the search and again after the run, so the domain's cached list keeps no family
  // from before or during the validation.
  if (cached != nullptr) cached->removeAll();

  // Every family of the domain, hidden and placeholder ones too.
  PnDataQuery all;
  all.setDomain(domain);
  all.setHiddenFilter(PnDataQuery::eEither);
  PnDataPartsList families;
  m_xmlReader.searchParts(ComVariant::fromText(catalogFile), PnCatalogUtils::getFolderOfFile(catalogFile), all,
                          families, nullptr);
  EvRmCString description;
  getCatalogFileDesc(catalogFile, description);

  // The validator works on this catalog's own reader, table handler and maintenance object, so
  // they must be set before validate is called.
  m_validator.setCatalogParts(&m_xmlReader, &m_tableHandler);
  m_validator.setMaintenance(&m_maintenance);
  m_validator.validate(catalogFile, sharedContentFolder, domain, catalogId, description, families, progress, cancel,
                       context);
  if (cached != nullptr) cached->removeAll();
}

bool PnPartCatalog::getSubtypeNames(std::int32_t domain, std::int32_t partType, PnvIdNameList& list) {
  setCatalogLastError(eCatErrNone);
  PnDataQuery query;
  query.setDomain(domain);
  query.setPartType(partType);
  return getDomainPartSubTypeNames(&query, &list);
}

// Unlike getSubtypeNames, this leaves the last error as it stands before reading and takes the
// names from the given file.
bool PnPartCatalog::readSubtypeNames(const EvRmCString& catalogFile, std::int32_t domain, std::int32_t partType,
                                     PnvIdNameList& list) {
  PnDataQuery query;
  query.setDomain(domain);
  query.setPartType(partType);
  return readTypeSubTypeNames(catalogFile, query, list);
}
