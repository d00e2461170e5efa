// PnNetworkLayoutPipes.cpp — a new pipe of a network: its identity, unique name, and the add-pipe worker.
//
// These operations of the network are defined with the parts lists: every new pipe is
// sized by a part manager from a parts-list size filter, and the network (a lower
// subsystem) does not reach the parts lists itself.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "ev/EvOpenScope.h"
#include "network/PnDbNetwork.h"
#include "network/PnDbNetworkState.h"
#include "network/PnImpNetwork.h"
#include "network/PnNetworkAttributeIds.h"
#include "network/PnNetworkPartPlacement.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxGeTol.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartNameIndex.h"
#include "parts/PnPartSlot.h"
#include "partslist/PnNetworkLayoutSupport.h"
#include "partslist/PnPartMgr.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnDbPipeReactor.h"
#include "pipe/PnPipeSlots.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvNameTemplates.h"
#include "siblings/PnPayItemService.h"
#include "structure/PnDbStructure.h"
#include "structure/PnStructureQueries.h"
#include "land/PnDbFeatureLabel.h"

namespace {

namespace Attr = PnNetworkAttribute;

// The type code must match the setter that follows it: setCentreline gives straight pipes two
// points through setLinePt1Pt2 and every arc form a setCurve call.
constexpr std::uint32_t kStraightPipe = 257;
constexpr std::uint32_t kCurvedPipe = 258;
constexpr std::uint32_t kFlowStartToEnd = 1;
constexpr std::uint32_t kFlowEndToStart = 2;
constexpr double kPlanLabelParameter = 0.5;

// Strips spaces and tabs only, so other white space stays. In " \tPipe 3 " the first kept index is
// 2 and the last is 7, which gives the 6 characters "Pipe 3"; blank or empty text gives an empty
// string.
std::wstring trimmed(const std::wstring& text) {
  const auto first = text.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return {};
  const auto last = text.find_last_not_of(L" \t");
  return text.substr(first, last - first + 1);
}

double planDistance(const OxGePoint3d& a, const OxGePoint3d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A placement's point: for a structure (anchor 0 or 1) the plan position of its
// location or first connection point, at the placement's elevation.
OxGePoint3d resolvePlacementPoint(const PnNetworkPartPlacement& placement) {
  OxGePoint3d point = placement.point;
  // Ends with the nearest-point anchor keep their given point here, because
  // snapToNearestConnectionPoints moves them later, when both ends are known. Plain points and
  // null structure ids also pass through unchanged.
  if (placement.anchor >= PnNetworkPartPlacement::eNearestConnectionPoint ||
      placement.kind != PnNetworkPartPlacement::eStructure || !placement.structureId.isValid())
    return point;
  PnDbStructure* structure = nullptr;
  if (PnDbStructure::open(structure, placement.structureId, OxDb::kForRead) != Oxad::eOk) return point;
  OxGePoint3d plan = structure->getLocation();
  bool found = placement.anchor == PnNetworkPartPlacement::eLocation;
  // The location already in plan is overwritten only for the first-connection-point anchor. If the
  // structure has no such point, found stays false and the placement's own point is returned
  // rather than the location.
  if (!found) found = PnStructureQueries::getFirstConnectionPoint(*structure, plan);
  structure->close();
  if (found) {
    point.x = plan.x;
    point.y = plan.y;
  }
  return point;
}

// Decides both whether snapping runs at all and which ends it may move. The test is for exactly
// this anchor, while resolvePlacementPoint handles the ones below it, so no end is moved by both.
bool qualifiesForNearest(const PnNetworkPartPlacement& placement) {
  return placement.kind == PnNetworkPartPlacement::eStructure && placement.structureId.isValid() &&
         placement.anchor == PnNetworkPartPlacement::eNearestConnectionPoint;
}

// The structure's connection points in drawing coordinates; false when it is no structure
// or has none.
bool connectionPointsOf(const OxDbObjectId& id, std::vector<OxGePoint3d>& points) {
  PnDbStructure* structure = nullptr;
  if (PnDbStructure::open(structure, id, OxDb::kForRead) != Oxad::eOk) return false;
  const bool found = PnStructureQueries::getConnectionPoints(*structure, points) && !points.empty();
  structure->close();
  return found;
}

// z is left alone, so an end keeps its own elevation when it moves to a connection point at
// another height.
void movePlan(OxGePoint3d& point, const OxGePoint3d& to) {
  point.x = to.x;
  point.y = to.y;
}

// Ends at structures with anchor 2 move in plan to connection points: both ends to the
// pair closest in plan (the first pair on ties), one end to its point nearest the other.
void snapToNearestConnectionPoints(const PnPipeCreationSpec& spec, OxGePoint3d& start, OxGePoint3d& end) {
  std::vector<OxGePoint3d> startPoints;
  std::vector<OxGePoint3d> endPoints;
  // A structure that cannot be opened or has no points leaves its flag false. The other end can
  // then still snap by itself through the one-sided search below.
  const bool startList = qualifiesForNearest(spec.start) && connectionPointsOf(spec.start.structureId, startPoints);
  const bool endList = qualifiesForNearest(spec.end) && connectionPointsOf(spec.end.structureId, endPoints);
  const double tolerance = OxGeContext::gTol.equalPoint();
  if (startList && endList) {
    double best = std::numeric_limits<double>::infinity();
    for (const OxGePoint3d& p : startPoints)
      for (const OxGePoint3d& q : endPoints) {
        const double d = planDistance(p, q);
        // A later pair must be closer by more than the tolerance to win. With start points (0,0)
        // and (0,4) and end points (10,0) and (10,4), the distances run 10, 10.77, 10.77, 10; the
        // last does not beat the first, so the first pair stays.
        if (d < best - tolerance) {
          // Moving the ends during the search is harmless, because distances are measured between
          // the listed points p and q and not from start and end.
          movePlan(start, p);
          movePlan(end, q);
          best = d;
        }
      }
    return;
  }
  const auto nearest = [](const OxDbObjectId& id, const OxGePoint3d& to, OxGePoint3d& point) {
    PnDbStructure* structure = nullptr;
    if (PnDbStructure::open(structure, id, OxDb::kForRead) != Oxad::eOk) return;
    OxGePoint3d found;
    if (PnStructureQueries::getNearestConnectionPoint(*structure, to, found)) movePlan(point, found);
    structure->close();
  };
  // At most one of these two calls runs, since the case with both lists has returned. The end used
  // as the reference has therefore not been moved by this function.
  if (startList) nearest(spec.start.structureId, end, start);
  if (endList) nearest(spec.end.structureId, start, end);
}

// Sets the entity type and then the geometry for the kind in the spec. The middle point, radius,
// direction and bulge are used as given; only the two ends have been resolved against structures.
// An unknown kind gets its own status, which createAndAddPipe passes on, while other failures
// become eInvalidInput there.
Oxad::ErrorStatus setCentreline(PnDbPipe& pipe, const PnPipeCreationSpec& spec, const OxGePoint3d& start,
                                const OxGePoint3d& end) {
  switch (spec.geometryKind) {
    case PnPipeCreationSpec::eLine:
      pipe.setEntityType(kStraightPipe);
      return pipe.setLinePt1Pt2(start, end);
    case PnPipeCreationSpec::eRadiusArc:
      pipe.setEntityType(kCurvedPipe);
      return pipe.setCurvePt1Pt2RadiusGt180(start, end, spec.radius, spec.greaterThan180);
    case PnPipeCreationSpec::eThreePointArc:
      pipe.setEntityType(kCurvedPipe);
      return pipe.setCurveThreePts(start, spec.middle.point, end);
    case PnPipeCreationSpec::eDirectionArc:
      pipe.setEntityType(kCurvedPipe);
      return pipe.setCurvePt1DirPt2(start, spec.startDirection, end);
    case PnPipeCreationSpec::eBulgeArc:
      pipe.setEntityType(kCurvedPipe);
      return pipe.setCurvePt1Pt2Bulge(start, end, spec.bulge);
    default:
      return PnNetworkLayout::eUnknownGeometryKind;
  }
}

// A structure the new pipe is to be joined to, with the number of slots it had before.
struct JoinTarget {
  OxDbObjectId structureId;
  // Must be read before the first connectTo, because withdrawPipe cuts the structure back to this
  // count. If it was 3 and the join added a fourth slot, only slots above 3 are up for removal.
  int slotCount = 0;
};

// Undoes a pipe that reached the drawing but could not be joined: its joins, its plan
// label and the pipe itself are erased, and each structure it was to be joined to gives
// back the slots the call added to it; the out id becomes null.
void withdrawPipe(PnDbPipe* pipe, const OxDbObjectId& labelId, OxDbObjectId& pipeId,
                  const std::vector<JoinTarget>& targets) {
  // Slots count from 1. The joins have to go first, since the structures below give up only free
  // slots.
  for (int slot = 1; slot <= pipe->getConnectionCount(); ++slot)
    if (pipe->hasConnectionAt(slot)) pipe->disconnectSlot(slot);
  pipe->clearConnections(true);
  for (const JoinTarget& target : targets) {
    PnDbStructure* structure = nullptr;
    // A structure that will not open is skipped, so the remaining structures, the label and the
    // pipe are still withdrawn.
    if (PnDbStructure::open(structure, target.structureId, OxDb::kForWrite) != Oxad::eOk) continue;
    structure->removeFreeSlotsAbove(target.slotCount);
    structure->close();
  }
  if (labelId.isValid()) {
    OxDbObject* label = nullptr;
    if (oxdbOpenObject(label, labelId, OxDb::kForWrite) == Oxad::eOk) {
      label->erase(true);
      label->close();
    }
  }
  // The caller has not yet run addPipeId at this point, so the network's pipe list holds no entry
  // to undo.
  pipe->erase(true);
  pipeId = OxDbObjectId::kNull;
}

}  // namespace

// Callers test the result for null before using it, as the network may have no owner of this
// class.
PnDbNetwork* PnImpNetwork::network() const { return PnDbNetwork::cast(ownerObject()); }

// Expands the network's name template for the part's kind and repeats until the name index finds
// no part of the same class with that name. Without an owning network it returns eNotInDatabase
// and leaves name untouched.
Oxad::ErrorStatus PnImpNetwork::makeUniquePartName(const PnDbNetworkPartBase& part, std::wstring& name) {
  PnDbNetwork* owner = network();
  if (owner == nullptr) return Oxad::eNotInDatabase;
  const bool isPipe = part.isKindOf(PnDbPipe::desc());
  const std::uint32_t templateId = isPipe ? Attr::kPipeNameTemplate : Attr::kStructureNameTemplate;
  const int kind = isPipe ? PnvNameTemplates::kPipeKind : PnvNameTemplates::kStructureKind;
  OxDbDatabase* db = owner->database() != nullptr ? owner->database() : part.database();
  PnAttribute stored(templateId);
  std::wstring templateText = owner->getAttribute(stored, nullptr) ? std::wstring(stored.text()) : std::wstring();
  name.clear();
  std::vector<OxDbObjectId> named;
  for (;;) {
    const std::wstring previous = name;
    std::wstring expanded;
    // A template that cannot be expanded is used literally as the name.
    if (!PnvNameTemplates::expand(db, templateText, kind, &part, expanded)) expanded = templateText;
    name = trimmed(expanded);
    PnPartNameIndex::find(db, part.isA(), name, named);
    if (named.empty()) break;
    const std::wstring& counter = PnvNameTemplates::counterFieldText();
    // A template without a counter would give the same name on every pass. If it yields "Main" and
    // that is taken, the text becomes "Main (" plus the counter field plus ")". This happens once,
    // as the new text contains the counter, and it is stored on the network, so later parts start
    // from the counted form.
    if (templateText.find(counter) == std::wstring::npos) {
      templateText = name + L" (" + counter + L")";
      PnAttribute rewritten(templateId);
      rewritten.setText(templateText);
      owner->setAttribute(rewritten, nullptr);
    }
    // The same name twice in a row means another pass would bring nothing new, so the loop ends
    // here instead of running forever.
    if (name == previous) break;
  }
  return Oxad::eOk;
}

// Prepares a pipe that is not yet in the drawing. Attributes and database defaults come before
// sizing, and the name, size filter choices, network references and layer are applied only if
// sizing succeeded; a nonzero sizing result is returned as the status.
Oxad::ErrorStatus PnImpNetwork::initNewPipe(PnDbPipe* pipe, PnPartMgr* manager, OxDbDatabase* db) {
  PnDbNetwork* owner = network();
  if (pipe == nullptr || owner == nullptr) return Oxad::eNullArgument;
  if (manager == nullptr) return Oxad::eKeyNotFound;
  pipe->initAttributes();
  pipe->setDatabaseDefaults(db);
  int sized = 0;
  manager->createPipe(sized, db, pipe);
  pipe->setNetworkId(owner->objectId());
  if (sized != 0) return static_cast<Oxad::ErrorStatus>(sized);

  std::wstring name;
  makeUniquePartName(*pipe, name);
  PnNetworkLayout::setPartName(*pipe, name);
  // The choices are read from the filter set on the manager, so the manager needs its size filter
  // before this call.
  const PnNetworkLayout::SizeFilterChoices choices = PnNetworkLayout::readSizeFilter(manager->getPipeSizeFilterId());
  PnNetworkLayout::applySizeFilterChoices(*pipe, choices, true, db);
  PnNetworkLayout::copyNetworkReferences(*owner, *pipe);
  PnNetworkUtils::applyObjectLayer(pipe, owner, Attr::kPipeLayer, Attr::kPipeLayer + 1, Attr::kPipeLayer + 2, true);
  return Oxad::eOk;
}

// Checks the input and builds the pipe in memory first, then appends it, labels it, joins it and
// resizes the structures. A failed join withdraws everything, but a failed resize only sets the
// returned status: the pipe stays and pipeId remains valid.
Oxad::ErrorStatus PnImpNetwork::createAndAddPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                                 const PnPipeCreationSpec& spec, bool flow, OxDbObjectId& pipeId,
                                                 bool applyRules, int noFlow) {
  PnDbNetwork* owner = network();
  if (owner == nullptr) return Oxad::eNotInDatabase;
  OxDbDatabase* db = owner->database();
  const PnNetworkPartPlacement startPlacement = spec.start;
  const PnNetworkPartPlacement endPlacement = spec.end;
  const auto usable = [](const PnNetworkPartPlacement& p) {
    return p.kind == PnNetworkPartPlacement::ePoint || p.kind == PnNetworkPartPlacement::eStructure;
  };
  // Points are compared as given, before any move to a structure's location or connection point.
  // Two structure placements with null ids do not count as the same structure.
  if (!usable(startPlacement) || !usable(endPlacement) || startPlacement.point.isEqualTo(endPlacement.point) ||
      (startPlacement.kind == PnNetworkPartPlacement::eStructure &&
       endPlacement.kind == PnNetworkPartPlacement::eStructure && startPlacement.structureId.isValid() &&
       startPlacement.structureId == endPlacement.structureId))
    return Oxad::eInvalidInput;

  const PnNetworkLayout::SizeFilterChoices filter = PnNetworkLayout::readSizeFilter(sizeFilterId);
  PnPartMgr manager;
  Oxad::ErrorStatus status = PnNetworkLayout::eFamilyNotLoadable;
  if (!familyId.empty() && sizeFilterId.isValid()) {
    manager.setDatabase(db);
    if (manager.setPipeFamily(familyId) && manager.setPipeSizeFilter(sizeFilterId)) status = Oxad::eOk;
  }
  if (status != Oxad::eOk) return status;

  auto pipe = std::make_unique<PnDbPipe>();
  status = initNewPipe(pipe.get(), &manager, db);
  if (filter.opened) pipe->setDescription(filter.description);
  if (status != Oxad::eOk) return status;

  // Both ends are resolved before snapping, so an end that looks for its nearest connection point
  // measures against the other end's resolved position.
  OxGePoint3d start = resolvePlacementPoint(startPlacement);
  OxGePoint3d end = resolvePlacementPoint(endPlacement);
  if (qualifiesForNearest(startPlacement) || qualifiesForNearest(endPlacement))
    snapToNearestConnectionPoints(spec, start, end);
  if (const Oxad::ErrorStatus es = setCentreline(*pipe, spec, start, end); es != Oxad::eOk)
    return es == PnNetworkLayout::eUnknownGeometryKind ? es : Oxad::eInvalidInput;
  // A nonzero noFlow leaves the flow direction as initialisation set it and also skips the update
  // and the network state flag further down.
  const bool flowGiven = noFlow == 0;
  if (flowGiven) pipe->setFlowDirectionMethod(flow ? kFlowStartToEnd : kFlowEndToStart);

  if (PnNetworkUtils::appendToModelSpace(pipeId, pipe.get(), db) != Oxad::eOk || !pipeId.isValid())
    return Oxad::eAppendFailed;
  // Until here an early return frees the pipe through the smart pointer. Now the drawing holds it,
  // so later failures must go through withdrawPipe.
  PnDbPipe* placed = pipe.release();
  placed->afterAppend();
  if (pipeId.isValid() && !filter.payItems.empty()) PnPayItemService::assign(pipeId, filter.payItems);

  OxDbObjectId labelId;
  const OxDbObjectId labelStyle = PnNetworkLayout::networkObjectId(*owner, Attr::kPipePlanLabelStyle);
  if (labelStyle.isValid() && pnPipeSlots().createPipeLabel != nullptr)
    if (PnDbFeatureLabel* label = pnPipeSlots().createPipeLabel(labelStyle, pipeId, kPlanLabelParameter, db)) {
      labelId = label->objectId();
      // The label is closed at once and only its id kept, because withdrawPipe opens it again for
      // writing.
      label->close();
    }

  // A join that fails withdraws the whole call: the caller gets that status and no pipe,
  // and the structures are left with the slots they had.
  std::vector<JoinTarget> targets;
  // Recorded before either join, so that a failure at the second end can also restore the
  // structure at the first.
  for (const PnNetworkPartPlacement& placement : {startPlacement, endPlacement}) {
    if (placement.kind != PnNetworkPartPlacement::eStructure || !placement.structureId.isValid()) continue;
    const PnOpenedObject<PnDbStructure> structure(placement.structureId, OxDb::kForRead);
    if (structure) targets.push_back({placement.structureId, structure->getConnectionCount()});
  }
  const auto join = [&](int slot, const PnNetworkPartPlacement& placement) {
    if (placement.kind != PnNetworkPartPlacement::eStructure || !placement.structureId.isValid()) return Oxad::eOk;
    return placed->connectTo(slot, PnPartSlot{placement.structureId, 0});
  };
  // The start always takes slot 1 and the end slot 2. Ends placed at plain points report eOk
  // without connecting.
  for (const auto& [slot, placement] : {std::pair{1, startPlacement}, std::pair{2, endPlacement}})
    if (const Oxad::ErrorStatus es = join(slot, placement); es != Oxad::eOk) {
      withdrawPipe(placed, labelId, pipeId, targets);
      return es;
    }

  addPipeId(pipeId);
  placed->addReactor(new PnDbPipeReactor);
  if (flowGiven) {
    placed->requestUpdate();
    OxDbDatabase* working = oxdbHostApplicationServices()->workingDatabase();
    if (PnDbNetworkState* state = PnDbNetworkState::getNetworkState(working)) state->setFlowFlag(flow ? 1 : 0);
  }
  if (applyRules) placed->applyRules();
  for (const PnNetworkPartPlacement& placement : {startPlacement, endPlacement}) {
    if (placement.kind != PnNetworkPartPlacement::eStructure || !placement.structureId.isValid()) continue;
    PnDbStructure* structure = nullptr;
    if (PnDbStructure::open(structure, placement.structureId, OxDb::kForWrite) != Oxad::eOk) continue;
    // Resizing waits until the joins are made and any rules have run, so it works on the pipe as
    // they leave it.
    const Oxad::ErrorStatus resized = structure->resizePart(true, false);
    structure->close();
    // The first resize failure is kept, and a later success does not hide it. The second structure
    // is still resized.
    if (status == Oxad::eOk) status = resized;
  }
  return status;
}
