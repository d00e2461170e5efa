// PnNetworkUtilsObjects.cpp — network utilities that open a network, part or land object and ask it one thing.
#include "parts/PnNetworkUtils.h"

#include "ev/EvPlanOutline.h"
#include "ev/PnDbEntity.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnNetworkPartClasses.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbProfileView.h"
#include "land/PnLandHooks.h"
#include "ox/OxDbBlockTable.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbFullSubentPath.h"
#include "ox/OxDbLayerTableRecord.h"
#include "ox/OxDbTransactionManager.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeMatrix3d.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnNetworkPartList.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartModelSlots.h"
#include "parts/PnPartNameIndex.h"
#include "parts/PnPartDataIds.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"

namespace {

// The style attribute that tells whether a structure masks its joined objects in plan.
constexpr std::uint32_t kPlanMaskConnectedObjects = 0x0304610B;

// May be null, which is why findPartsNamed tests it before searching.
const OxRxClass* pipeClass() { return networkPartClassForCode(kPnPipeClassCode); }
const OxRxClass* structureClass() { return networkPartClassForCode(kPnStructureClassCode); }

// The network of the id opened for read, with its part lists.
struct OpenedNetwork {
  // The class argument restricts the opening to networks. The lists are reached through the open
  // object, so they must not be used after this struct is gone.
  explicit OpenedNetwork(const OxDbObjectId& id) : object(id, OxDb::kForRead, networkClass()) {}
  const PnNetworkPartList* lists() const { return PnNetworkPartList::of(object.get()); }
  PnOpenedObject<OxDbObject> object;
};

OxGePoint2d plan(const OxGePoint3d& point) { return OxGePoint2d(point.x, point.y); }

// The frame hands these utilities to the land module through its hooks.
const bool g_landHooksFilled = [] {
  // Runs while the program's static objects are initialised; the constant exists only to trigger
  // it. The casts pin the hook signatures, so changing a utility's parameters fails to compile
  // here instead of breaking a call through the slot.
  PnFrameCallbacks& slots = pnFrameCallbacks();
  slots.callPipeById = pnLandCallback(static_cast<PnLandCallPartHook>(&PnNetworkUtils::callPipeById));
  slots.getNetworkPartIds = pnLandCallback(static_cast<PnLandNetworkPartIdsHook>(&PnNetworkUtils::getNetworkPartIds));
  slots.getNetworkName = pnLandCallback(static_cast<PnLandNetworkNameHook>(&PnNetworkUtils::getNetworkName));
  slots.getPartOnAlignment =
      pnLandCallback(static_cast<PnLandPartOnLandObjectHook>(&PnNetworkUtils::pipeCrossesLandObject));
  // This slot delivers the pipe's whole start point; the elevation is its z.
  slots.getPartElevation = pnLandCallback(static_cast<PnLandPartElevationHook>(&PnNetworkUtils::getPipeStartPoint));
  slots.highlightNetworkPipes =
      pnLandCallback(static_cast<PnLandHighlightNetworkHook>(&PnNetworkUtils::highlightNetworkPipes));
  return true;
}();

}  // namespace

// The list is emptied before opening, so no old ids survive a failure. A network without part
// lists gives eOk and no ids, whereas the two functions below return eWrongObjectType for it.
Oxad::ErrorStatus PnNetworkUtils::getNetworkPipeIds(const OxDbObjectId& networkId, std::vector<OxDbObjectId>& ids) {
  ids.clear();
  const OpenedNetwork network(networkId);
  if (!network.object) return network.object.status();
  if (const PnNetworkPartList* lists = network.lists()) lists->getPipeIds(ids);
  return Oxad::eOk;
}

// Pipes come first, then structures. The parameter order is the reverse of the neighbouring
// functions'.
Oxad::ErrorStatus PnNetworkUtils::getNetworkPartIds(std::vector<OxDbObjectId>& ids, const OxDbObjectId& networkId) {
  ids.clear();
  const OpenedNetwork network(networkId);
  if (!network.object) return network.object.status();
  const PnNetworkPartList* lists = network.lists();
  if (lists == nullptr) return Oxad::eWrongObjectType;
  lists->getPipeIds(ids);
  // A separate vector keeps the pipe ids already gathered independent of how getStructureIds
  // treats its argument.
  std::vector<OxDbObjectId> structures;
  lists->getStructureIds(structures);
  ids.insert(ids.end(), structures.begin(), structures.end());
  return Oxad::eOk;
}

Oxad::ErrorStatus PnNetworkUtils::getNetworkStructureIds(const OxDbObjectId& networkId, std::vector<OxDbObjectId>& ids) {
  ids.clear();
  const OpenedNetwork network(networkId);
  if (!network.object) return network.object.status();
  const PnNetworkPartList* lists = network.lists();
  if (lists == nullptr) return Oxad::eWrongObjectType;
  lists->getStructureIds(ids);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnNetworkUtils::getNetworkName(const OxDbObjectId& networkId, std::wstring& name) {
  const OpenedNetwork network(networkId);
  if (!network.object) return network.object.status();
  // Cleared only once the network is open, so a failed opening leaves the caller's text alone,
  // while a network without a name gives empty text and eOk.
  name.clear();
  IPnAttributeBin::readName(network.object.get(), name);
  return Oxad::eOk;
}

void PnNetworkUtils::highlightNetworkPipes(const OxDbObjectId& networkId, bool on) {
  std::vector<OxDbObjectId> pipes;
  if (getNetworkPipeIds(networkId, pipes) != Oxad::eOk) return;
  for (const OxDbObjectId& id : pipes) {
    // The pipes are opened one at a time, and one that does not open is skipped so that the rest
    // still change.
    const PnOpenedObject<OxDbEntity> pipe(id, OxDb::kForRead, pipeClass());
    if (!pipe) continue;
    if (on) pipe->highlight(nullSubentPath());
    else pipe->unhighlight(nullSubentPath());
  }
}

Oxad::ErrorStatus PnNetworkUtils::intersectPipeWithEntity(const OxDbObjectId& pipeId, const OxDbEntity* entity,
                                                          int mode, std::vector<OxGePoint3d>& points) {
  const PnOpenedObject<PnDbNetworkPartBase> pipe(pipeId, OxDb::kForRead, pipeClass());
  if (!pipe) return pipe.status();
  return pipe->intersectWithInPlan(entity, mode, points);
}

// Reports no status: when the part does not open, has another domain or lacks the class of its
// domain, the extents stay as they were.
void PnNetworkUtils::getPartExtents(const OxDbObjectId& partId, OxGeExtents3d& extents) {
  const PnOpenedObject<PnDbNetworkPartBase> part(partId, OxDb::kForRead);
  if (!part) return;
  switch (part->getPartDomain()) {
    case PnDomain::ePipe:
      if (part->isKindOf(pipeClass())) part->getPipeExtents(extents);
      return;
    case PnDomain::eStructure: {
      if (!part->isKindOf(structureClass())) return;
      OxGeExtents3d local;
      // An invalid box has no meaningful corners, so it must not be transformed and merged.
      if (part->getLocalExtents(local) != Oxad::eOk || !local.isValid()) return;
      // Turns about the origin first and then moves to the location. With a quarter turn and
      // location (10,0,0), the local point (2,0,0) goes to (0,2,0) and then to (10,2,0). The
      // reverse order would swing the location around the origin too.
      const OxGeMatrix3d placement = OxGeMatrix3d::translation(part->getLocation() - OxGePoint3d::kOrigin) *
                                     OxGeMatrix3d::rotation(part->getRotation(), OxGeVector3d::kZAxis, OxGePoint3d::kOrigin);
      // Enlarges the caller's box instead of replacing it, so the structure's box is united with
      // what is already there.
      extents.addExt(local.transformBy(placement));
      return;
    }
    default:
      return;
  }
}

Oxad::ErrorStatus PnNetworkUtils::resizeStructurePart(const OxDbObjectId& structureId) {
  const PnOpenedObject<PnDbNetworkPartBase> structure(structureId, OxDb::kForWrite, structureClass());
  if (!structure) return structure.status();
  return structure->resizePart(true, false);
}

Oxad::ErrorStatus PnNetworkUtils::appendToModelSpace(OxDbObjectId& id, OxDbEntity* entity, OxDbDatabase* db) {
  // Without a database or transaction manager nothing is appended and the id is not set, although
  // the result is eOk.
  if (db == nullptr || db->transactionManager() == nullptr) return Oxad::eOk;
  OxDbBlockTable* table = nullptr;
  // The table is opened directly, outside the transaction, so every later exit has to close it.
  if (const Oxad::ErrorStatus es = oxdbOpenObject(table, db->blockTableId(), OxDb::kForRead); es != Oxad::eOk) return es;
  OxDbObjectId spaceId;
  if (const Oxad::ErrorStatus es = table->getAt(OXDB_MODEL_SPACE, spaceId); es != Oxad::eOk) {
    table->close();
    return es;
  }
  // Model space is obtained through the transaction manager, so it belongs to the transaction and
  // is not closed here. This needs a transaction to be active.
  OxDbObject* space = nullptr;
  if (const Oxad::ErrorStatus es = db->transactionManager()->getObject(space, spaceId, OxDb::kForWrite);
      es != Oxad::eOk) {
    table->close();
    return es;
  }
  auto* block = OxDbBlockTableRecord::cast(space);
  if (block == nullptr) {
    table->close();
    return Oxad::eWrongObjectType;
  }
  const Oxad::ErrorStatus es = block->appendOxDbEntity(id, entity);
  // Only an appended entity is handed to the transaction, which then takes care of closing it.
  // After a failed append it remains the caller's to deal with.
  if (es == Oxad::eOk) db->transactionManager()->addNewlyCreatedDBRObject(entity);
  table->close();
  return es;
}

// Doubt counts as yes: a null id, an entity that does not open or a block that does not open gives
// true. isPlacedInLayout answers false in the same cases, so the two are not interchangeable.
bool PnNetworkUtils::isOwnedByLayout(const OxDbObjectId& entityId) {
  if (entityId.isNull()) return true;
  const PnOpenedObject<PnDbEntity> entity(entityId, OxDb::kForRead);
  if (!entity) return true;
  const PnOpenedObject<OxDbBlockTableRecord> block(entity->blockId(), OxDb::kForRead);
  return !block || block->isLayout();
}

// Doubt counts as no: true requires that both the entity and its block open and that the block is
// a layout.
bool PnNetworkUtils::isPlacedInLayout(const OxDbObjectId& objectId) {
  const PnOpenedObject<PnDbEntity> entity(objectId, OxDb::kForRead);
  if (!entity) return false;
  const PnOpenedObject<OxDbBlockTableRecord> block(entity->blockId(), OxDb::kForRead);
  return block && block->isLayout();
}

// Adds to the caller's list without clearing it, pipes before structures. A part class that is not
// available is skipped.
void PnNetworkUtils::findPartsNamed(OxDbDatabase* db, const std::wstring& name, std::vector<OxDbObjectId>& ids) {
  std::vector<OxDbObjectId> named;
  for (const OxRxClass* cls : {pipeClass(), structureClass()}) {
    if (cls == nullptr) continue;
    PnPartNameIndex::find(db, cls, name, named);
    ids.insert(ids.end(), named.begin(), named.end());
  }
}

bool PnNetworkUtils::isStructureMaskingConnectedObjects(const OxDbObjectId& structureId) {
  const PnOpenedObject<PnDbNetworkPart> structure(structureId, OxDb::kForRead, structureClass());
  if (!structure) return false;
  {
    // The inner scope closes the layer before the style is opened. A structure on a layer that is
    // off or frozen is not drawn, so it masks nothing.
    const PnOpenedObject<OxDbLayerTableRecord> layer(structure->layerId(), OxDb::kForRead);
    if (!layer || layer->isOff() || layer->isFrozen()) return false;
  }
  const PnOpenedObject<OxDbObject> style(structure->getStyleId(), OxDb::kForRead,
                                         oxrxFindOxRxClass(L"PnDbStructureStyle"));
  if (!style) return false;
  const IPnAttributeBin* bin = IPnAttributeBin::of(style.get());
  PnAttribute masks(kPlanMaskConnectedObjects);
  // Masking is the default: a style that opens but holds no boolean for this attribute gives true,
  // while a style that does not open gives false above.
  if (bin == nullptr || !bin->getAttribute(masks, nullptr) || masks.kind() != PnAttribute::eBoolean) return true;
  return masks.boolValue();
}

void PnNetworkUtils::buildStructurePlanBody(const OxDbObjectId& structureId, const EvStreamOxad* context,
                                            std::unique_ptr<EvPlanOutline>& body) {
  // Emptied first, so the caller gets a null body and not an old one when no builder is installed
  // in the slot.
  body.reset();
  if (const auto build = pnPartModelSlots().buildStructurePlanBody) build(structureId, context, body);
}

// --- The land module's callbacks. ----------------------------------------------------------------

Oxad::ErrorStatus PnNetworkUtils::pipeCrossesLandObject(const OxDbObjectId& pipeId, const OxDbObjectId& landObjectId,
                                                        bool& crosses) {
  // Set before the objects are opened, so each failure leaves a definite false.
  crosses = false;
  const PnOpenedObject<PnDbNetworkPartBase> pipe(pipeId, OxDb::kForRead, pipeClass());
  const PnOpenedObject<PnDbAlignment> alignment(landObjectId, OxDb::kForRead);
  if (!pipe || !alignment) return Oxad::eCannotOpenObjects;
  OxGePoint3d start;
  OxGePoint3d end;
  if (pipe->getStartPoint(start) != Oxad::eOk || pipe->getEndPoint(end) != Oxad::eOk) return Oxad::eCannotOpenObjects;
  std::vector<OxGePoint2d> points;
  // The test is made in plan, with z dropped, on the straight line between the pipe's end points.
  // A pipe passing far below the alignment still counts, and a curved one is judged by its chord.
  alignment->intersectWithSegment(plan(start), plan(end), points);
  crosses = !points.empty();
  return Oxad::eOk;
}

// Whatever the cause, a failure is reported as eCannotOpenObjects.
Oxad::ErrorStatus PnNetworkUtils::getPipeStartPoint(const OxDbObjectId& pipeId, OxGePoint3d& point) {
  const PnOpenedObject<PnDbNetworkPartBase> pipe(pipeId, OxDb::kForRead, pipeClass());
  if (!pipe || pipe->getStartPoint(point) != Oxad::eOk) return Oxad::eCannotOpenObjects;
  return Oxad::eOk;
}

// Serves several requests through one untyped pointer. What it must point to depends on the
// request: an OxGePoint3d for the start and end points, a double for the slope. Nothing checks
// this, so the caller has to match them.
void PnNetworkUtils::callPipeById(Oxad::ErrorStatus* result, const OxDbObjectId& pipeId, std::int32_t request,
                                  void* data) {
  // This value stands when the pipe opens but the data pointer is null or the request is unknown.
  Oxad::ErrorStatus status = Oxad::eInvalidInput;
  const PnOpenedObject<PnDbNetworkPartBase> pipe(pipeId, OxDb::kForRead, pipeClass());
  if (!pipe) {
    status = pipe.status();
  } else if (data != nullptr) {
    switch (request) {
      case PnLandPipeRequest::kStartPoint: status = pipe->getStartPoint(*static_cast<OxGePoint3d*>(data)); break;
      case PnLandPipeRequest::kEndPoint: status = pipe->getEndPoint(*static_cast<OxGePoint3d*>(data)); break;
      case PnLandPipeRequest::kSlope:
        // getSlope answers with a bool, so a pipe without a slope is reported as eNotApplicable.
        status = pipe->getSlope(*static_cast<double*>(data)) ? Oxad::eOk : Oxad::eNotApplicable;
        break;
      default: break;
    }
  }
  if (result != nullptr) *result = status;
}

// Gives the upper and lower corner at both ends of a pipe as drawn in a profile view. The four
// points are written only after all checks have passed, so a failure leaves them untouched.
Oxad::ErrorStatus PnNetworkUtils::getPipeProfileEndPoints(const PnLandProfileViewContext& context,
                                                          const OxDbObjectId& pipeId, OxGePoint2d& startUp,
                                                          OxGePoint2d& startDown, OxGePoint2d& endUp,
                                                          OxGePoint2d& endDown) {
  if (pipeId.isNull() || !pipeId.isValid() || context.view == nullptr) return Oxad::eInvalidInput;
  const PnOpenedObject<PnDbNetworkPartBase> pipe(pipeId, OxDb::kForRead, pipeClass());
  if (!pipe) return Oxad::eInvalidInput;
  OxGePoint3d start;
  OxGePoint3d end;
  if (pipe->getStartPoint(start) != Oxad::eOk || pipe->getEndPoint(end) != Oxad::eOk) return Oxad::eInvalidInput;
  double startStation = 0.0;
  double endStation = 0.0;
  // Stations depend on the view, so its id is passed along with the end points.
  if (pipe->getProfileStations(context.view->objectId(), start, end, startStation, endStation) != Oxad::eOk)
    return Oxad::eInvalidInput;
  // The station gives the horizontal position in the view and the point's z the height.
  const OxGePoint2d first = context.graph.toDrawingPoint(startStation, start.z);
  const OxGePoint2d last = context.graph.toDrawingPoint(endStation, end.z);
  // Only heights are exaggerated, so the factor applies to this vertical offset. An outer size of
  // 0.6 with exaggeration 10 gives 0.6 * 0.5 * 10 = 3 above and below the end point.
  const double half = pipe->getOuterDiameterOrWidth() * 0.5 * context.verticalExaggeration;
  // The offset runs straight up and down, not square to the pipe, so both corners of an end share
  // the same x even when the pipe slopes.
  startUp = OxGePoint2d(first.x, first.y + half);
  startDown = OxGePoint2d(first.x, first.y - half);
  endUp = OxGePoint2d(last.x, last.y + half);
  endDown = OxGePoint2d(last.x, last.y - half);
  return Oxad::eOk;
}
