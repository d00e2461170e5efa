// PnImpStructureConnections.cpp — what a structure works out from the pipes at its slots, and keeping them current.
#include <algorithm>

#include "ev/EvOpenScope.h"
#include "frame/PnResourceModule.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbEntity.h"
#include "ox/OxDbRegenQueue.h"
#include "ox/OxRxClass.h"
#include "parts/PnDbNetworkPartBase.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnTypedObjectHolder.h"
#include "pnv/PnAttributeBin.h"
#include "structure/PnConnectedPipeHolder.h"
#include "structure/PnDbGravityPressureConstraintBase.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"
#include "structure/PnStructureAttributeRules.h"
#include "structure/PnUserParamVec.h"

namespace {

// The separator between pipe names.
constexpr int kPipeNameSeparatorText = 2221;
// The attribute a part with a bench type gives up when its part definition changes.
constexpr std::uint32_t kBenchTypeAttr = 0x0105B15C;
// The part-data context of bench types.
constexpr int kBenchTypeContext = 615;
// Attributes with bit 12 set have entries.
constexpr std::uint32_t kListAttributeBit = 0x1000;
// The low eleven bits, 0 to 2047, are the index: 0x0105B15C has bit 12 set and gives 0x15C, which
// is 348.
constexpr std::uint32_t kAttributeIndexMask = 0x7FF;
// At most this many part-data indices are listed.
constexpr int kMaxPartDataIndex = 16;
// The runtime classes of the view parts, found by name (their subsystems are above this one).
constexpr const wchar_t* kProfileViewPartClass = L"PnDbGraphProfileNetworkPart";
constexpr const wchar_t* kSectionProjectionPartClass = L"PnDbSectionProjectionNetworkPart";

double pipeEndElevation(const PnDbPipe& pipe, int endIndex) {
  OxGePoint3d point;
  if (endIndex == 1) pipe.getStartPoint(point);
  else pipe.getEndPoint(point);
  return point.z;
}

}  // namespace

OxDbObjectId PnImpStructure::structureId() const {
  const OxDbObject* owner = ownerObject();
  return owner != nullptr ? owner->objectId() : OxDbObjectId::kNull;
}

// The caller owns the holder, so the pipe stays open after the return, and a pipe already held for
// the same id is not opened again. endIndex is 1 when the pipe's start meets the structure and 2
// when its end does; other values mean neither, and the status is still eOk.
Oxad::ErrorStatus PnImpStructure::openConnectedPipe(int slot, PnConnectedPipeHolder& holder, int& endIndex) const {
  const OxDbObjectId partId = getConnectedPartAt(slot);
  if (!partId.isValid()) return Oxad::eNullObjectId;
  if (holder.id() != partId || holder.pipe() == nullptr) holder.open(partId);
  if (const Oxad::ErrorStatus es = holder.status(); es != Oxad::eOk) return es;
  // The pipe is asked for its end by the structure's id, so a structure without an owner cannot be
  // located on it.
  const OxDbObjectId ownId = structureId();
  if (!ownId.isValid()) return Oxad::eNullObjectId;
  endIndex = holder.pipe()->findSlotConnectedTo(ownId);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpStructure::getPipeFlowRelation(int slot, std::uint32_t& relation) const {
  relation = kFlowUndefined;
  PnConnectedPipeHolder holder;
  int end = 0;
  if (const Oxad::ErrorStatus es = openConnectedPipe(slot, holder, end); es != Oxad::eOk) return es;
  // A pipe meeting the structure with neither end counts as if its end met it.
  switch (holder.pipe()->getFlowDirection()) {
    case PnDbPipe::kFlowNone: relation = kFlowBidirectional; break;
    // Flow is relative to the pipe, so the end index turns it into a view from the structure:
    // start-to-end flow with the start here (end 1) leaves, and with the end here (end 2) arrives.
    case PnDbPipe::kFlowStartToEnd: relation = end == 1 ? kFlowOut : kFlowIn; break;
    case PnDbPipe::kFlowEndToStart: relation = end == 1 ? kFlowIn : kFlowOut; break;
    default: relation = kFlowBidirectional; break;
  }
  return Oxad::eOk;
}

// A pipe with no flow or no known direction has the relation kFlowBidirectional, so both this test
// and isPipeOutflow answer false for it, as they do for a pipe that will not open.
bool PnImpStructure::isPipeInflow(int slot) const {
  std::uint32_t relation = kFlowUndefined;
  return getPipeFlowRelation(slot, relation) == Oxad::eOk && relation == kFlowIn;
}

bool PnImpStructure::isPipeOutflow(int slot) const {
  std::uint32_t relation = kFlowUndefined;
  return getPipeFlowRelation(slot, relation) == Oxad::eOk && relation == kFlowOut;
}

Oxad::ErrorStatus PnImpStructure::getConnectedPipeCount(std::uint32_t filter, int& count) const {
  count = 0;
  Oxad::ErrorStatus status = Oxad::eOk;
  PnConnectedPipeHolder holder;
  for (int slot = 1; slot <= getConnectionCount(); ++slot) {
    if (!hasConnectionAt(slot)) continue;
    int end = 0;
    status = openConnectedPipe(slot, holder, end);
    if (status != Oxad::eOk) continue;
    // Filters 0 and 3 count each pipe that opens before its end is looked at, so a pipe that meets
    // the structure with neither end is included here but not under 1 or 2.
    if (filter == 0 || filter == 3) {
      ++count;
      continue;
    }
    const double zs = pipeEndElevation(*holder.pipe(), 1);
    const double ze = pipeEndElevation(*holder.pipe(), 2);
    // Rising away: the far end lies higher than the end at the structure.
    const double rise = end == 1 ? ze - zs : end == 2 ? zs - ze : 0.0;
    if (end != 1 && end != 2) continue;
    // Filter 1 takes pipes that rise away and 2 those that fall away; a level pipe counts for
    // neither. With the pipe's end at the structure at 10.0 and its start at 12.0, the rise is 2.0
    // and filter 1 counts it.
    if ((rise > 0.0 && filter == 1) || (rise < 0.0 && filter == 2)) ++count;
  }
  return status;
}

Oxad::ErrorStatus PnImpStructure::getPipeCenterDepth(int slot, double& depth) const {
  depth = 0.0;
  PnConnectedPipeHolder holder;
  int end = 0;
  if (const Oxad::ErrorStatus es = openConnectedPipe(slot, holder, end); es != Oxad::eOk) return es;
  Oxad::ErrorStatus status = Oxad::eOk;
  double z = 0.0;
  if (end == 1 || end == 2) z = pipeEndElevation(*holder.pipe(), end);
  else status = static_cast<Oxad::ErrorStatus>(-108);
  // Positive when the pipe end lies below the location: 105.0 less 101.5 gives 3.5. When neither
  // end meets the structure z is still 0, so depth is the location's own elevation and the
  // returned status has to be checked first.
  depth = m_location.z - z;
  return status;
}

EvRmCString PnImpStructure::getConnectedPipesText() const {
  EvRmCString text;
  bool first = true;
  PnConnectedPipeHolder holder;
  for (int slot = 1; slot <= getConnectionCount(); ++slot) {
    if (!hasConnectionAt(slot)) continue;
    int end = 0;
    if (openConnectedPipe(slot, holder, end) != Oxad::eOk) continue;
    // Written before each name but the first one actually added, so slots skipped above leave no
    // stray separator.
    if (!first) text += loadModuleString(kPipeNameSeparatorText);
    text += holder.pipe()->getName();
    first = false;
  }
  return text;
}

OxGePoint3d PnImpStructure::getConnectedPipeEndPoint() const {
  OxGePoint3d point = m_location;
  for (int slot = 1; slot <= getConnectionCount(); ++slot) {
    if (!hasConnectionAt(slot)) continue;
    const OxDbObjectId partId = getConnectedPartAt(slot);
    PnDbPipe* pipe = nullptr;
    // The first occupied slot decides: when its pipe does not open, the location is returned and
    // later slots are not tried.
    if (!partId.isValid() || oxdbOpenObject(pipe, partId, OxDb::kForRead) != Oxad::eOk) return point;
    if (pipe->getConnectedPartAt(1) == structureId()) pipe->getStartPoint(point);
    else pipe->getEndPoint(point);
    pipe->close();
    return point;
  }
  return point;
}

Oxad::ErrorStatus PnImpStructure::refreshConnectedParts() {
  std::vector<OxDbObjectId> ids;
  ids.reserve(8);
  const Oxad::ErrorStatus status = getConnectedPartIds(ids);
  // Parts joined through the constraint are not in the slots, so they are added here; its
  // connections count from 0, the slots from 1.
  if (const OxDbObjectId constraintId = getGravityPressureConstraintId(); constraintId.isValid()) {
    const PnOpenedObject<PnDbGravityPressureConstraintBase> constraint(constraintId, OxDb::kForRead);
    if (constraint)
      for (int i = 0; i < constraint->getConnectionCount(); ++i) ids.push_back(constraint->getConnectionAt(i).partId);
  }
  if (status != Oxad::eOk || ids.empty()) return status;
  for (const OxDbObjectId& id : ids) {
    PnDbNetworkPartBase* part = nullptr;
    // Parts marked before one fails to open are queued again with the rest, since the whole list
    // goes to the queue. The failure itself does not show in the returned status.
    if (oxdbOpenObject(part, id, OxDb::kForWrite) != Oxad::eOk) {
      // One part held elsewhere: the host redraws them all when the command ends.
      oxdbQueueForRegen(ids);
      return status;
    }
    part->recordGraphicsModified(true);
    part->close();
  }
  return status;
}

namespace {

// Sends the structure's view part an update request once per connected part that opens.
Oxad::ErrorStatus refreshViewPart(const PnImpStructure& structure, const OxDbObjectId& viewPartId,
                                  const wchar_t* viewPartClass) {
  std::vector<OxDbObjectId> ids;
  if (const Oxad::ErrorStatus es = structure.getConnectedPartIds(ids); es != Oxad::eOk) return es;
  const OxRxClass* cls = oxrxFindOxRxClass(viewPartClass);
  for (const OxDbObjectId& id : ids) {
    const PnOpenedObject<PnDbNetworkPart> part(id, OxDb::kForRead);
    // The part is opened just to see that it can be; a part that fails, or an invalid view part
    // id, costs its request but not the eOk result.
    if (!part || !viewPartId.isValid()) continue;
    const PnOpenedObject<PnDbEntity> viewPart(viewPartId, OxDb::kForRead, cls);
    if (viewPart) viewPart->requestUpdate();
  }
  return Oxad::eOk;
}

}  // namespace

Oxad::ErrorStatus PnImpStructure::refreshProfileViewPart() {
  return refreshViewPart(*this, getProfileViewPartId(), kProfileViewPartClass);
}

Oxad::ErrorStatus PnImpStructure::refreshSectionProjectionPart() {
  return refreshViewPart(*this, getSectionProjectionPartId(), kSectionProjectionPartClass);
}

void PnImpStructure::onPartDefIdChanged() {
  // The cached record goes first, so that the bench type asked for below is not answered from the
  // old definition.
  clearPartDefRecordCache();
  if (m_inletAttributes) m_inletAttributes->prunePartDrivenAttributes();
  const PnDataField* bench = getPartDataFieldValue(kBenchTypeContext, 0);
  if (bench == nullptr) return;
  EvRmCString benchType;
  bench->getValueString(benchType);
  if (benchType.isEmpty()) return;
  // The stored value gives way only when the new part names a bench type; without the field, or
  // with an empty text, it is kept.
  if (PnAttributeBin* bin = PnAttributeBin::of(this)) bin->removeAttribute(kBenchTypeAttr);
}

Oxad::ErrorStatus PnImpStructure::addToNetwork() {
  const PnOpenedObject<PnDbNetwork> network(getNetworkId(), OxDb::kForWrite);
  if (!network) return Oxad::eNullObjectId;
  network->addStructureId(structureId());
  return Oxad::eOk;
}

OxDbObjectId PnImpStructure::getGravityPressureConstraintId() const {
  const OxDbObject* owner = ownerObject();
  if (owner == nullptr) return OxDbObjectId::kNull;
  // The constraint is found by a fixed key in the owner's extension dictionary; no owner, no
  // dictionary or no entry each give the null id.
  const PnOpenedObject<OxDbDictionary> dictionary(owner->extensionDictionary(), OxDb::kForRead);
  if (!dictionary) return OxDbObjectId::kNull;
  OxDbObjectId id;
  if (dictionary->getAt(PnDbGravityPressureConstraintBase::kDictionaryKey, id) != Oxad::eOk) return OxDbObjectId::kNull;
  return id;
}

bool PnImpStructure::hasConstraintConnections() const {
  PnTypedObjectHolder<PnDbGravityPressureConstraintBase> constraint;
  PnDbStructure::openGravityPressureConstraint(constraint, getGravityPressureConstraintId(), OxDb::kForRead, false, false);
  return constraint && constraint->getConnectionCount() > 0;
}

int PnImpStructure::getConstraintUserParams(std::unique_ptr<PnUserParamVec>& params) const {
  PnTypedObjectHolder<PnDbGravityPressureConstraintBase> constraint;
  PnDbStructure::openGravityPressureConstraint(constraint, getGravityPressureConstraintId(), OxDb::kForRead, false, false);
  // A result of -1 means no constraint and leaves params as it was, while a constraint without
  // connections gives 0 and an empty list.
  if (!constraint) return -1;
  auto made = std::make_unique<PnUserParamVec>();
  const int slots = getConnectionCount();
  // Constraint connections are numbered on from the pipe slots: with 4 slots the first is 5, so a
  // number tells which kind it belongs to.
  for (int k = 0; k < constraint->getConnectionCount(); ++k) made->append(PnDbStructure::kPressurePipesAttr, slots + 1 + k);
  params = std::move(made);
  return static_cast<int>(params->size());
}

int PnImpStructure::getAttributeUserParams(std::uint32_t attributeId, std::unique_ptr<PnUserParamVec>& params) const {
  if (attributeId == PnDbStructure::kPressurePipesAttr) return getConstraintUserParams(params);
  const bool flowList = attributeId == PnDbStructure::kInflowPipesAttr || attributeId == PnDbStructure::kOutflowPipesAttr;
  // Attributes that are not lists end here with -1 and params untouched.
  if (!flowList && attributeId != PnDbStructure::kAllPipesAttr && (attributeId & kListAttributeBit) == 0) return -1;
  auto made = std::make_unique<PnUserParamVec>();
  const std::uint32_t index = attributeId & kAttributeIndexMask;
  if (flowList) {
    for (int slot = 1; slot <= getConnectionCount(); ++slot) {
      if (!hasConnectionAt(slot)) continue;
      std::uint32_t relation = kFlowUndefined;
      if (getPipeFlowRelation(slot, relation) != Oxad::eOk) continue;
      // Pipes without a known direction count as inflow.
      const bool inflow = relation == kFlowIn || relation == kFlowBidirectional;
      // After a successful call the relation is in, out or bidirectional, so a pipe lands in
      // exactly one of the two lists.
      if (attributeId == PnDbStructure::kInflowPipesAttr ? inflow : relation == kFlowOut) made->append(attributeId, slot);
    }
  } else if (attributeId == PnDbStructure::kAllPipesAttr || PnStructureAttributeRules::isConnectedPipeListIndex(index)) {
    for (int slot = 1; slot <= getConnectionCount(); ++slot)
      if (hasConnectionAt(slot)) made->append(attributeId, slot);
  } else {
    // Part-data entries start at 1 and must run without a gap: fields at 1, 2 and 4 list just 1
    // and 2.
    for (int k = 1; k <= kMaxPartDataIndex && getPartDataFieldValue(static_cast<int>(index), k) != nullptr; ++k)
      made->append(attributeId, k);
  }
  params = std::move(made);
  return static_cast<int>(params->size());
}
