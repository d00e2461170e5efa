// PnPartCatalogRegeneration.cpp — the exported regeneration of a catalog file and its shared property lists.
#include "catalog/PnCatalogConstants.h"
#include "catalog/PnCatalogLastError.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/PnCatalogServiceSlots.h"
#include "win/WinFile.h"
#include "win/WinPath.h"

bool PnPartCatalog::regenerateDomainCatalog(std::int32_t domain, PnuRegenProgressCallback progress,
                                            PnuRegenCancelCallback cancel, void* context) {
  setCatalogLastError(eCatErrNone);
  const EvRmCString file = getCatalogFileForDomain(domain);
  const EvRmCString name = PnCatalogUtils::getFileNameOfPath(file);
  const EvRmCString folder = PnCatalogUtils::getFolderOfFile(file);
  if (name.isEmpty() || folder.isEmpty()) {
    setCatalogLastError(eCatErrCatalogMissing);
    return false;
  }
  return regenerateCatalog(name, folder, progress, cancel, context);
}

bool PnPartCatalog::regenerateCatalog(const EvRmCString& fileName, const EvRmCString& folder,
                                      PnuRegenProgressCallback progress, PnuRegenCancelCallback cancel, void* context) {
  setCatalogLastError(eCatErrNone);
  if (fileName.isEmpty() || folder.isEmpty()) {
    setCatalogLastError(eCatErrCatalogMissing);
    return false;
  }
  winCreateFolder(folder + L"Validate");
  // The pass empties the cached families of the domain it reads from the catalog file.

  PnDataRecord sharedRecord;
  getSharedDefinitionFields(sharedRecord);
  // The lists of the folder being regenerated; a missing file gives an empty table.
  PnDataRawTable sharedTable;
  m_tableHandler.readPartFamilyTable(PnCatalogText::kSharedPropertyListsFile, folder, sharedTable);
  if (!m_maintenance.regenerateCatalog(fileName, folder, sharedRecord, sharedTable, progress, cancel, context))
    return false;
  const auto write = pnCatalogServiceSlots().writePartTableFromTemplate;
  return write != nullptr &&
         write(*this, getSharedContentPath(), folder + PnCatalogText::kSharedPropertyListsFile, sharedTable);
}
