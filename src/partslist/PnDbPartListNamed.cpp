// PnDbPartListNamed.cpp — parts lists by name: the default, the generic and the complete parts list.
#include "catalog/PnPartCatalog.h"
#include "ev/EvOpenScope.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnResourceModule.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbTransactionManager.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnApcCatalogFile.h"
#include "partslist/PnDbNetworkCatalogDef.h"
#include "partslist/PnDbPartList.h"
#include "partslist/PnPartsListCatalog.h"
#include "pnv/PnvNameRegistry.h"
#include "win/WinFile.h"

namespace {

// Finds or makes a drawing's parts lists by name. The paths that make a list take the same steps:
// copy the current catalog's ids and descriptions, name the list, add it under the catalog
// definition and give it its null structure. The default and the complete list both go through
// getPartsListId, and the complete one wraps that in a transaction so that a cancelled fill can be
// undone. In the public functions the out parameter is nulled first and is also the return value,
// so null means that no list was found or made.
constexpr int kCompleteListNameId = 2123;
// Of the fill's status values this one alone undoes the complete list; with any other the list is
// kept.
constexpr int kFillCancelled = 180;

// Gives the new list the catalog ids and descriptions of the catalog's domain files.
void takeCatalogOf(PnDbPartList& list, PnPartCatalog& catalog) {
  for (const std::int32_t domain : {std::int32_t{PnDomain::ePipe}, std::int32_t{PnDomain::eStructure}}) {
    const PnPartsListCatalog::Identity identity = PnPartsListCatalog::identity(catalog, domain);
    list.setCatalogId(domain, identity.catalogId);
    list.setCatalogDescription(domain, identity.description);
  }
}

// Adds the list (named already) under the open definition and gives it its null
// structure; the new list's id, null when the definition refused it (the list deleted).
OxDbObjectId addWithNullStructure(PnDbNetworkCatalogDef& definition, PnDbPartList* list,
                                  const OxDbObjectId& settingsNodeId) {
  OxDbObjectId id;
  // Until the definition takes the list it belongs to this function, which is why a refusal
  // deletes it.
  if (definition.addChild(id, list) != Oxad::eOk) {
    delete list;
    return OxDbObjectId::kNull;
  }
  // The list is opened again through its new id. Its id is returned even when that fails, and the
  // list is then left without a null structure.
  if (const EvWriteScope<PnDbPartList> added(id); added.isOpen())
    PnDbPartList::ensureNullStructure(*added.get(), settingsNodeId);
  return id;
}

// An id can be valid and still name an erased object, so both are tested.
bool isLive(const OxDbObjectId& id) { return id.isValid() && !id.isErased(); }

}  // namespace

OxDbObjectId PnDbPartList::getPartsListId(OxDbObjectId& id, std::int32_t nameId, OxDbDatabase* db, bool create,
                                          const OxDbObjectId& settingsNodeId) {
  id.setNull();
  const OxDbObjectId definitionId = getCatalogDefId(db, create);
  // The read scope ends with this statement, so the definition is closed again before it is opened
  // for write below.
  if (definitionId.isValid())
    if (const EvReadScope<PnDbNetworkCatalogDef> definition(definitionId); definition.isOpen())
      id = definition->findChild(nameId);
  // Without `create` the child's id goes back as found, even if erased; with it an erased child is
  // replaced by a new list.
  if (!create || isLive(id) || !definitionId.isValid()) return id;
  id.setNull();
  PnPartCatalog* catalog = PnPartsListCatalog::current();
  if (catalog == nullptr) return id;
  const EvWriteScope<PnDbNetworkCatalogDef> definition(definitionId);
  if (!definition.isOpen()) return id;
  auto* list = new PnDbPartList;
  takeCatalogOf(*list, *catalog);
  list->setNameId(nameId);
  id = addWithNullStructure(*definition.get(), list, settingsNodeId);
  return id;
}

OxDbObjectId PnDbPartList::getDefaultPartsListId(OxDbObjectId& id, OxDbDatabase* db, bool create) {
  return getPartsListId(id, kDefaultListNameId, db, create, OxDbObjectId::kNull);
}

OxDbObjectId PnDbPartList::createGenericPartList(OxDbObjectId& id, OxDbDatabase* db, bool createDefinition) {
  id.setNull();
  if (db == nullptr) return id;
  const OxDbObjectId definitionId = getCatalogDefId(db, createDefinition);
  PnPartCatalog* catalog = PnPartsListCatalog::current();
  if (catalog == nullptr) return id;
  // Catalog files the preferences do not name may be ".apc" catalogs beside the content.
  const EvRmCString folder = catalog->getSharedContentPath() + L"..";
  if (!winFileExists(catalog->getPipeCatalogFile())) findApcCatalogFile(folder, catalog->getPipeCatalogId());
  if (!winFileExists(catalog->getStructureCatalogFile())) findApcCatalogFile(folder, catalog->getStructureCatalogId());
  // Comes after both searches and before takeCatalogOf, so the new list takes its ids from the
  // refreshed catalog.
  catalog->refreshDomainFiles();
  const EvWriteScope<PnDbNetworkCatalogDef> definition(definitionId);
  if (!definition.isOpen()) return id;
  auto* list = new PnDbPartList;
  takeCatalogOf(*list, *catalog);
  list->setName(kGenericListName);
  // Read now because addWithNullStructure deletes the list when the definition refuses it.
  const std::int32_t nameId = list->getNameId();
  id = addWithNullStructure(*definition.get(), list, OxDbObjectId::kNull);
  // A refusal falls back to the child already filed under that name.
  if (id.isNull()) id = definition->findChild(nameId);
  return id;
}

OxDbObjectId PnDbPartList::createCompletePartsList(OxDbObjectId& id, OxDbDatabase* db, bool create,
                                                   const OxDbObjectId& settingsNodeId) {
  id.setNull();
  if (db == nullptr || db->transactionManager() == nullptr) return id;
  OxDbTransactionManager& transactions = *db->transactionManager();
  // From here on each way out must abort or end the transaction.
  transactions.startTransaction();
  const std::int32_t nameId = PnvNameRegistry::instance().idOf(loadModuleString(kCompleteListNameId));
  OxDbObjectId existing;
  // With `create` false this is a pure lookup, so a list made below is known to be new.
  getPartsListId(existing, nameId, db, false, OxDbObjectId::kNull);
  if (!existing.isNull() || !create) {
    transactions.abortTransaction();
    return id;
  }
  OxDbObjectId made;
  getPartsListId(made, nameId, db, true, settingsNodeId);
  int status = 0;
  if (!made.isNull()) PnNetworkUtils::fillPartsListWithAllSizes(status, made, settingsNodeId);
  if (made.isNull() || status == kFillCancelled) {
    transactions.abortTransaction();
    return id;
  }
  transactions.endTransaction();
  // Set only after the transaction has ended, so the aborted paths answer null.
  id = made;
  return id;
}

namespace {

// The frame's command-settings defaults reach this through its slot.
const bool g_frameDefaultSlotFilled = [] {
  // The wrapper supplies the out parameter that the slot's signature does not have.
  pnFrameCallbacks().getDefaultPartsListId = [](OxDbDatabase* db, bool create) {
    OxDbObjectId id;
    return PnDbPartList::getDefaultPartsListId(id, db, create);
  };
  return true;
}();

}  // namespace
