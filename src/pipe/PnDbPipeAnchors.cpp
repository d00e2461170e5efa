// PnDbPipeAnchors.cpp — the pipe's label anchors: their codes, descriptions and evaluation, dragging, and values read at them.
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "pipe/PnDbPipe.h"
#include "pipe/PnImpPipe.h"
#include "pipe/PnPipeAttributeIds.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeRequest.h"
#include "pnv/PnFeatureAnchor.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "pnv/PnvAnchorPosition.h"

namespace {

namespace Attr = PnPipeAttributeId;
using Imp = PnImpPipe;
using Definition = PnFeatureAnchorDefinition;

// Each group holds the centreline code and then the codes of kinds 2 to 5: the generic
// codes, the start anchors and the end anchors.
constexpr std::uint32_t kGenericCentreline = PnDbPipe::kGenericAnchor;
constexpr std::uint32_t kStartCentreline = PnDbPipe::kStartAnchor;
constexpr std::uint32_t kEndCentreline = PnDbPipe::kEndAnchor;
constexpr int kCentrelineKind = 1;
// Status getAnchorPosition returns when a definition names no kind, or a kind other than
// kAnchorType.
constexpr Oxad::ErrorStatus kNotPipeAnchor = static_cast<Oxad::ErrorStatus>(3);
// The parameter of an anchor that names none: the middle of the pipe.
constexpr double kMiddle = 0.5;

// A group is five consecutive codes, first to first + 4, so the distance from the first code
// identifies the location within it. The groups must not overlap, because the tests below take the
// first one that matches.
bool inGroup(std::uint32_t id, std::uint32_t first) { return id >= first && id <= first + 4; }
// The generic codes are left out on purpose: they tie the anchor to neither end, so they have no
// fixed parameter.
bool isPipeAnchor(std::uint32_t id) { return inGroup(id, kStartCentreline) || inGroup(id, kEndCentreline); }

// The group of an anchor for getAnchorGroup: its end, or the generic centreline.
std::uint32_t endGroupOf(std::uint32_t id) {
  // Generic codes and codes from no group at all both fall through to the generic centreline.
  if (inGroup(id, kStartCentreline)) return kStartCentreline;
  if (inGroup(id, kEndCentreline)) return kEndCentreline;
  return kGenericCentreline;
}

// The location kind of any code: the tables', else the centreline.
int kindOf(std::uint32_t anchorId) {
  // getAnchorKind leaves its output alone for an unknown code, so this preset is the answer in
  // that case.
  int kind = kCentrelineKind;
  PnDbPipe::getAnchorKind(anchorId, kind);
  return kind;
}

// A pipe anchor's fixed parameter goes into the definition.
void fixParameter(std::uint32_t anchorId, Definition& definition) {
  // Only start and end codes overwrite the parameter. A generic anchor keeps the one already in
  // the definition, which is how a dragged position survives evaluation.
  double parameter = 0.0;
  if (PnDbPipe::getAnchorParameter(static_cast<std::int32_t>(anchorId), parameter))
    definition.setReal(Definition::kParameterId, parameter);
}

std::uint32_t pointCodeOf(const Definition& definition) {
  // Starting value for a definition that carries no point code: it is then treated as a generic
  // centreline anchor.
  std::int32_t code = static_cast<std::int32_t>(kGenericCentreline);
  definition.getInt(Definition::kPointCodeId, code);
  return static_cast<std::uint32_t>(code);
}

// The start/end twins.
constexpr std::pair<std::uint32_t, std::uint32_t> kTwins[] = {
    {Attr::kPipeStartStation, Attr::kPipeEndStation},
    {Attr::kPipeStartPoint, Attr::kPipeEndPoint},
    {Attr::kPipeStartDir, Attr::kPipeEndDir},
    {Attr::kPipeStartX, Attr::kPipeEndX},
    {Attr::kPipeStartY, Attr::kPipeEndY},
    {Attr::kPipeStartElevation, Attr::kPipeEndElevation},
    {Attr::kPipeStartOffset, Attr::kPipeEndOffset},
    {Attr::kStartCrownElevation, Attr::kEndCrownElevation},
    {Attr::kStartInvertElevation, Attr::kEndInvertElevation},
    {Attr::kPipeSlopeHoldStart, Attr::kPipeSlopeHoldEnd},
    {Attr::kPipeStartCover, Attr::kPipeEndCover},
    {Attr::kPipeStartOffsetSide, Attr::kPipeEndOffsetSide},
};

}  // namespace

// The kind is one more than the distance from the group's first code: the start centreline gives
// 1, and the code four above it gives 5. For a code in no group the result is false and kind is
// not written, which kindOf relies on.
bool PnDbPipe::getAnchorKind(std::uint32_t anchorId, int& kind) {
  for (const std::uint32_t first : {kGenericCentreline, kStartCentreline, kEndCentreline}) {
    if (inGroup(anchorId, first)) {
      kind = 1 + static_cast<int>(anchorId - first);
      return true;
    }
  }
  return false;
}

// A start code gives 0.0 and an end code 1.0, whatever its kind. For generic and unknown codes the
// result is false and parameter is not written, so callers can tell a free anchor from a fixed
// one.
bool PnDbPipe::getAnchorParameter(std::int32_t anchorId, double& parameter) {
  const auto id = static_cast<std::uint32_t>(anchorId);
  if (!isPipeAnchor(id)) return false;
  parameter = inGroup(id, kStartCentreline) ? 0.0 : 1.0;
  return true;
}

// Generic codes count as non-pipe anchors here too, since isPipeAnchor accepts just the start and
// end groups.
bool PnDbPipe::isNonPipeAnchorId(std::int32_t anchorId) { return !isPipeAnchor(static_cast<std::uint32_t>(anchorId)); }

// Drops the end and keeps the kind: the end code three above the end centreline becomes the
// generic code three above the generic centreline. Centreline codes and codes from no group become
// the generic centreline.
std::uint32_t remapPipeAnchorAttributeId(std::uint32_t anchorId) {
  for (const std::uint32_t first : {kGenericCentreline, kStartCentreline, kEndCentreline})
    if (inGroup(anchorId, first) && anchorId != first) return kGenericCentreline + (anchorId - first);
  return kGenericCentreline;
}

// Finds the narrowest code that covers the whole set, trying the shared end first and the shared
// kind second. With offsets from each centreline, start+1 and start+3 give the start centreline,
// start+2 and end+2 give generic+2, and start+1 and end+3 share neither, so they give the generic
// centreline.
std::uint32_t PnDbPipe::getAnchorGroup(const std::set<std::uint32_t>& anchorIds) {
  if (anchorIds.empty()) return kGenericCentreline;
  // A lone code is handed back as it is, even when it belongs to no group.
  if (anchorIds.size() == 1) return *anchorIds.begin();
  // Both tests need every code to agree, so any member could serve as the model; the first is
  // simply at hand.
  const std::uint32_t smallest = *anchorIds.begin();
  const std::uint32_t group = endGroupOf(smallest);
  if (std::all_of(anchorIds.begin(), anchorIds.end(), [&](std::uint32_t id) { return endGroupOf(id) == group; }))
    return group;
  // The ends differ, so compare the kinds with the end removed.
  const std::uint32_t generic = remapPipeAnchorAttributeId(smallest);
  if (std::all_of(anchorIds.begin(), anchorIds.end(),
                  [&](std::uint32_t id) { return remapPipeAnchorAttributeId(id) == generic; }))
    return generic;
  return kGenericCentreline;
}

// Writes the code and parameter in the form getAnchorPositionById reads. The parameter is stored
// as given, without clamping; for a start or end code the later evaluation replaces it with 0 or
// 1.
Oxad::ErrorStatus PnDbPipe::getAnchorInfo(std::uint32_t anchorId, double parameter, PnFeatureAnchor& description) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  description.setKind(kAnchorType);
  description.setFeatureId(objectId());
  description.clearParameters();
  description.declareParameter(Definition::kPointCodeId);
  description.declareParameter(Definition::kParameterId);
  PnAttribute code(Definition::kPointCodeId);
  // Stored as a signed integer; pointCodeOf casts it back to unsigned, so the code survives the
  // round trip.
  code.setIntValue(static_cast<std::int32_t>(anchorId));
  description.setParameter(code);
  PnAttribute along(Definition::kParameterId);
  along.setRealValue(parameter);
  description.setParameter(along);
  return Oxad::eOk;
}

// Evaluates an anchor straight from its code, with no stored description. The read check is left
// to getAnchorPosition.
Oxad::ErrorStatus PnDbPipe::getAnchorDefinition(const PnvObjectPath& feature, const OxGeVector3d& cutDirection,
                                                std::uint32_t anchorId, PnvAnchorPosition& result) const {
  Definition definition = Definition::makeFeatureAnchor(feature, cutDirection, anchorId);
  fixParameter(anchorId, definition);
  return getAnchorPosition(kindOf(anchorId), definition, result, cutDirection);
}

Oxad::ErrorStatus PnDbPipe::getClosestPointTo(const OxGePoint3d& point, OxGePoint3d& closest, bool extend) const {
  // The read check has to come before unchecked(), which hands out the implementation without one.
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  return unchecked()->getClosestPointTo(point, closest, extend);
}

Oxad::ErrorStatus PnDbPipe::getClosestPointTo(const OxGePoint3d& point, const OxGeVector3d& direction,
                                              OxGePoint3d& closest, bool extend) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  return unchecked()->getClosestPointTo(point, direction, closest, extend);
}

Oxad::ErrorStatus PnDbPipe::getAnchorPositionById(const PnFeatureAnchor& description,
                                                  PnvAnchorPosition& position) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  // The fixed parameter goes into this local definition, so the caller's description keeps
  // whatever it stored. A start or end anchor therefore sits on its end even if its description
  // holds another parameter.
  Definition definition = Definition::fromAnchor(description);
  const std::uint32_t code = pointCodeOf(definition);
  fixParameter(code, definition);
  return getAnchorPosition(kindOf(code), definition, position, OxGeVector3d::kZAxis);
}

// Shared last step of getAnchorDefinition and getAnchorPositionById. The kind comes from the
// caller and is not derived again from the definition, so the two must agree.
Oxad::ErrorStatus PnDbPipe::getAnchorPosition(int kind, const PnFeatureAnchorDefinition& definition,
                                              PnvAnchorPosition& position, const OxGeVector3d& cutDirection) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  std::uint32_t type = 0;
  if (!definition.getKind(type) || type != kAnchorType) return kNotPipeAnchor;
  // A value that is no number reads as the definition's unreadable real, which the point
  // evaluation clamps onto the pipe.
  double t = kMiddle;
  definition.getReal(Definition::kParameterId, t);
  const Imp* imp = unchecked();
  OxGePoint3d point;
  OxGeVector3d offset;
  // The offset returned with the point is added to both flow points below, so they shift by the
  // same vector. Position is first written after this call, so a failure here leaves the caller's
  // result as it was.
  if (const Oxad::ErrorStatus es = imp->getPointAtParam(t, point, kind, cutDirection, &offset); es != Oxad::eOk)
    return es;
  position.valid = true;
  position.flags = PnvAnchorPosition::kPointFound;
  position.point = point;
  // A missing direction does not fail the evaluation; the X axis stands in for it.
  if (imp->getDirectionAt(t, position.direction) != Oxad::eOk) position.direction = OxGeVector3d::kXAxis;
  PnAttribute flowStart(Attr::kFlowStartPoint);
  PnAttribute flowEnd(Attr::kFlowEndPoint);
  // The flow points are set as a pair or not at all, and the flag tells the reader whether they
  // can be used.
  if (getAttribute(flowStart, PnAttributeRequest{}) && getAttribute(flowEnd, PnAttributeRequest{})) {
    position.flowStart = flowStart.pointValue() + offset;
    position.flowEnd = flowEnd.pointValue() + offset;
    position.flags |= PnvAnchorPosition::kFlowPointsSet;
  }
  OxGePoint2d center;
  // Having no arc centre is not an error: the anchor still evaluates to eOk.
  if (imp->getArcCenter(center) == Oxad::eOk) {
    position.hasCenter = true;
    position.center = center;
  }
  return Oxad::eOk;
}

// Moves a dragged anchor to the nearest place on the pipe. The definition is written only in the
// last two statements, so any early return leaves it unchanged, and the caller gets no sign of it.
void PnDbPipe::updateAnchorParameter(const OxGePoint3d& point, PnFeatureAnchorDefinition& definition) const {
  if (assertReadEnabled() != Oxad::eOk) return;
  const Definition::Location kept = definition.location();
  std::uint32_t type = 0;
  if (!definition.getKind(type) || type != kAnchorType) return;
  OxGePoint3d closest;
  if (getClosestPointTo(point, closest, false) != Oxad::eOk) return;
  double parameter = 0.0;
  if (unchecked()->getParamAtPoint(closest, parameter) != Oxad::eOk) return;
  // Keeps the stored parameter on the pipe: a computed 1.02 is stored as 1.0.
  definition.setReal(Definition::kParameterId, std::clamp(parameter, 0.0, 1.0));
  definition.setLocation({closest, kept.mode});
}

// Same steps as updateAnchorParameter, except that the closest point is sought along the view
// direction, so the anchor follows the cursor as seen on screen.
void PnDbPipe::updateAnchorParameterFromView(const OxGePoint3d& point, PnFeatureAnchorDefinition& definition,
                                             const OxGeVector3d& viewDirection) const {
  if (assertReadEnabled() != Oxad::eOk) return;
  const Definition::Location kept = definition.location();
  std::uint32_t type = 0;
  if (!definition.getKind(type) || type != kAnchorType) return;
  OxGePoint3d closest;
  if (getClosestPointTo(point, viewDirection, closest, false) != Oxad::eOk) return;
  double parameter = 0.0;
  if (unchecked()->getParamAtPoint(closest, parameter) != Oxad::eOk) return;
  definition.setReal(Definition::kParameterId, std::clamp(parameter, 0.0, 1.0));
  definition.setLocation({closest, kept.mode});
}

int PnDbPipe::getAttributeForAnchor(PnAttribute& attribute, const PnFeatureAnchorDefinition& anchor) const {
  if (assertReadEnabled() != Oxad::eOk) return 0;
  const Definition definition = anchor;
  const PnAttribute* reversed = definition.findValue(kAnchorReverseFlag);
  if (reversed != nullptr && reversed->boolValue()) {
    // swapStartEndAttributeId writes nothing for an attribute without a twin, so this starts as
    // the attribute's own id.
    std::uint32_t twin = attribute.id();
    swapStartEndAttributeId(attribute.id(), twin);
    // The caller's attribute itself changes id: on a reversed anchor a request for
    // kPipeStartStation comes back as kPipeEndStation with that value.
    attribute.setId(twin);
  }
  // Another object's anchor: the value is the pipe's own.
  const OxDbObjectId referred = definition.reference().ids.empty() ? definition.owner() : definition.reference().ids.back();
  // A null reference is treated as this pipe, so such an anchor goes on to the evaluation below.
  if (!referred.isNull() && referred != objectId()) return getAttribute(attribute, PnAttributeRequest{});
  const Definition copy = definition;
  if (attribute.kind() == PnAttribute::eValueObject) {
    PnFeatureAnchorContext context;
    // The context only points to the local copy, so it must not be kept beyond this call.
    context.definition = &copy;
    return context.evaluate(*this, attribute);
  }
  std::uint32_t type = 0;
  if (!copy.getKind(type)) return 0;
  return getAttribute(attribute, PnAttributeRequest{});
}

// Works in both directions. An id without a twin leaves out untouched, so the caller has to preset
// it.
void PnDbPipe::swapStartEndAttributeId(std::uint32_t id, std::uint32_t& out) {
  for (const auto& [start, end] : kTwins) {
    if (id == start) {
      out = end;
      return;
    }
    if (id == end) {
      out = start;
      return;
    }
  }
}

bool PnDbPipe::getSupportedAnchorType(std::uint32_t type, std::uint32_t& out) {
  out = 0;
  if (type != kAnchorType) return false;
  out = type;
  return true;
}
