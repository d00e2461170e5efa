// PnTreeNodeCopy.cpp — the clone of parts-list tree nodes into another drawing.
#include "partslist/PnTreeNodeCopy.h"

#include <memory>

#include "ev/EvOpenScope.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbIdMapping.h"
#include "pnv/PnDbTreeNode.h"

namespace {

// Adds the copy to the drawing, below the owner when one is given; undo records nothing
// of it. The id, null when it could not be added.
OxDbObjectId addAsNew(PnDbTreeNode& copy, OxDbDatabase* destination, const OxDbObjectId& ownerId) {
  OxDbObjectId id;
  const bool recording = !destination->disableUndoRecording(true);
  if (ownerId.isNull()) {
    destination->addOxDbObject(id, &copy);
  } else {
    EvWriteScope<PnDbTreeNode> owner(ownerId);
    if (owner.isOpen() && owner->database() == destination) {
      owner->addChild(id, &copy);
      // addChild closes the child; the copy stays open for the preparation below.
      if (!id.isNull()) {
        PnDbTreeNode* reopened = nullptr;
        if (oxdbOpenObject(reopened, id, OxDb::kForWrite) != Oxad::eOk) id.setNull();
      }
    }
  }
  destination->disableUndoRecording(!recording);
  return id;
}

}  // namespace

OxDbObjectId& copyTreeNodeIntoDatabase(OxDbObjectId& id, const PnDbTreeNode& source, OxDbDatabase* destination,
                                       const OxDbObjectId& ownerId, bool asNew, const EvRmCString& path,
                                       OxDbIdMapping& map, const OxDbObjectId& replacedId, bool withChildren) {
  id.setNull();
  if (destination == nullptr) return id;
  std::unique_ptr<PnDbTreeNode> copy(PnDbTreeNode::cast(source.clone()));
  if (copy == nullptr) return id;
  const EvRmCString prefix = path.empty() ? path : EvRmCString(path + L".");

  if (asNew) {
    copy->setName(source.makeCopyName(prefix, ownerId));
    id = addAsNew(*copy, destination, ownerId);
  } else if (!replacedId.isNull()) {
    PnDbTreeNode* replaced = nullptr;
    if (oxdbOpenObject(replaced, replacedId, OxDb::kForWrite) == Oxad::eOk) {
      if (replaced->handOverTo(copy.get()) == Oxad::eObjectToBeDeleted) {
        // The old object left the drawing; the copy holds its identity, open for write.
        delete replaced;
        id = replacedId;
      } else {
        replaced->close();
      }
    }
  } else if (!ownerId.isNull()) {
    id = addAsNew(*copy, destination, ownerId);
  }
  // A copy that entered the drawing belongs to it, whatever happened after.
  if (copy->isDatabaseResident() && id.isNull()) {
    copy.release();
    return id;
  }
  if (id.isNull()) return id;

  PnDbTreeNode* made = copy.release();
  made->prepareCopy();
  made->close();

  if (!withChildren) return id;
  for (const OxDbObjectId& childId : source.getChildIds()) {
    const EvReadScope<PnDbTreeNode> child(childId);
    if (!child.isOpen()) continue;
    OxDbObjectId childCopy;
    copyTreeNodeIntoDatabase(childCopy, *child.get(), destination, id, true, path, map, OxDbObjectId::kNull,
                             child->clonesChildren());
    if (!childCopy.isNull()) map.assign(OxDbIdPair(childId, childCopy, true, true));
  }
  return id;
}
