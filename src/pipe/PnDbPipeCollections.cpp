// PnDbPipeCollections.cpp — the default item the pipe class and its view parts give a land-module collection.
#include "land/PnDbLandCollection.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnLandCollectionNaming.h"
#include "pnv/PnAttribute.h"

namespace {

constexpr std::uint32_t kShownAttr = 0x0300B023;
constexpr std::uint32_t kItemKindAttr = 0x0D00B02E;
constexpr std::uint32_t kOffsetAttr = 0x0200B031;
constexpr std::uint32_t kPipeAnchor = 0x0800B174;
constexpr std::uint32_t kSectionAnchor = 0x0800B200;
constexpr int kPipeItemKind = 7;
constexpr int kViewPartItemKind = 4;

// Selects both the item's contents and its anchor. ePipe gives kind 7 with the shown and offset
// attributes, while eProfile and eSection give kind 4 without them. eProfile still shares
// kPipeAnchor with ePipe; only eSection uses kSectionAnchor.
enum class Filler { ePipe, eProfile, eSection };

Oxad::ErrorStatus fillCollection(const OxDbObjectId& collectionId, Filler filler) {
  if (collectionId.isNull()) return Oxad::eInvalidInput;
  try {
    {
      // The inner block ends this holder's lifetime before the collection is opened for write a
      // second time below.
      PnOpenedObject<PnDbLandCollection> collection(collectionId, OxDb::kForWrite);
      if (!collection) return collection.status();
      collection->prepare();
    }
    auto item = std::make_unique<PnLandCollectionItem>();
    item->initialize();
    if (filler == Filler::ePipe) {
      PnAttribute shown(kShownAttr);
      shown.setBoolValue(true);
      item->setAttribute(shown, nullptr);
    }
    PnAttribute kind(kItemKindAttr);
    kind.setIntValue(filler == Filler::ePipe ? kPipeItemKind : kViewPartItemKind);
    item->setAttribute(kind, nullptr);
    if (filler == Filler::ePipe) {
      PnAttribute offset(kOffsetAttr);
      offset.setRealValue(0.0);
      item->setAttribute(offset, nullptr);
    }
    // The item is complete before this second open, so a failure here only drops the unshared
    // item. Naming needs both the open collection and the item, and it comes before addItem takes
    // the holder.
    PnOpenedObject<PnDbLandCollection> collection(collectionId, OxDb::kForWrite);
    if (!collection) return collection.status();
    PnLandCollectionNaming::nameItem(*collection, *item);
    // A refused item goes with its holder; the filler still answers the open's status.
    collection->addItem(item, filler == Filler::eSection ? kSectionAnchor : kPipeAnchor);
    return collection.status();
  } catch (...) {
    // Exceptions stop here, and the caller sees the same status as for a null id.
    return Oxad::eInvalidInput;
  }
}

}  // namespace

Oxad::ErrorStatus PnDbPipe::fillPipeCollection(const OxDbObjectId& collectionId, const void*) {
  return fillCollection(collectionId, Filler::ePipe);
}

// The flag only moves the anchor; the item's kind is 4 either way.
Oxad::ErrorStatus PnDbPipe::fillViewPartCollection(const OxDbObjectId& collectionId, const void*, bool profile) {
  return fillCollection(collectionId, profile ? Filler::eProfile : Filler::eSection);
}
