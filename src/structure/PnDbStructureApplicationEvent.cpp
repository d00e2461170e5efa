// PnDbStructureApplicationEvent.cpp — what structures answer the land module's application event for their class.
#include "frame/PnResourceModule.h"
#include "land/PnDbLandCollection.h"
#include "ox/OxDbHostApplicationServices.h"
#include "parts/PnOpenedObject.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvEntityServices.h"
#include "structure/PnDbStructure.h"
#include "pipe/PnLandCollectionNaming.h"

namespace {

constexpr std::uint32_t kClassNameAttr = 0x0400101A;
constexpr std::uint32_t kEventStateAttr = 0x0D00B020;
constexpr std::uint32_t kItemKindAttr = 0x0D00B02E;
constexpr std::uint32_t kItemKey = 0x0800B200;
constexpr int kItemDisplayText = 2142;

}  // namespace

// Finds the land collection by its class name in the working database and passes its id on. A null
// record, or one whose first word is not kStructureClassContext, is ignored before the database is
// touched.
void PnDbStructure::onApplicationEvent(void*, const std::uint32_t* record) {
  if (record == nullptr || record[0] != kStructureClassContext) return;
  try {
    OxDbDatabase* db = oxdbHostApplicationServices()->workingDatabase();
    const OxDbObjectId id =
        PnvEntityServices::findObjectByAttribute(db, PnDbLandCollection::desc(), kClassNameAttr, kClassName);
    createApplicationEventObject(id, record);
  } catch (...) {
    // The land module's callback never lets an exception through.
  }
}

// Opens the same collection twice: first to set the event state to 1, then to add one item. The
// state is written before the record is checked, so a null record or one of another class still
// updates the collection and returns eOk without an item.
Oxad::ErrorStatus PnDbStructure::createApplicationEventObject(const OxDbObjectId& id, const std::uint32_t* record) {
  if (id.isNull()) return Oxad::eInvalidInput;
  Oxad::ErrorStatus status = Oxad::eOk;
  {
    // The braces end this holder's life before the second one below opens the same id for write.
    PnOpenedObject<PnDbLandCollection> collection(id, OxDb::kForWrite);
    if (!collection) return collection.status();
    PnAttribute state(kEventStateAttr);
    state.setIntValue(1);
    collection->setAttribute(state, nullptr);
    collection->update();
  }
  if (record == nullptr || record[0] != kStructureClassContext) return status;
  auto item = std::make_unique<PnLandCollectionItem>();
  item->setDisplayText(loadModuleString(kItemDisplayText));
  PnAttribute kind(kItemKindAttr);
  kind.setIntValue(4);
  item->setAttribute(kind, nullptr);
  PnOpenedObject<PnDbLandCollection> collection(id, OxDb::kForWrite);
  if (!collection) return collection.status();
  // Naming needs the open collection and has to come before addItem, which may take the item out
  // of its holder.
  PnLandCollectionNaming::nameItem(*collection, *item, kItemDisplayText);
  // A refused item is dropped with the holder.
  collection->addItem(item, kItemKey);
  return collection.status();
}
