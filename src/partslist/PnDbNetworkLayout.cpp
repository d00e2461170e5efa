// PnDbNetworkLayout.cpp — the network's exported layout operations: each checks the lock and write access, then
// forwards.
#include <utility>

#include "network/PnDbNetwork.h"
#include "network/PnImpNetwork.h"
#include "network/PnNetworkPartPlacement.h"
#include "partslist/PnStructureCreator.h"

namespace {

// Sets the fields common to all pipe shapes. The shape's own values, such as radius, middle,
// direction or bulge, keep their initial state until one of the builders fills them in.
PnPipeCreationSpec specOf(std::int32_t kind, const PnNetworkPartPlacement& start, const PnNetworkPartPlacement& end) {
  PnPipeCreationSpec spec;
  spec.geometryKind = kind;
  spec.start = start;
  spec.end = end;
  return spec;
}

// Wraps plain points as placements, so that both forms lead to the same spec.
PnPipeCreationSpec specOf(std::int32_t kind, const OxGePoint3d& start, const OxGePoint3d& end) {
  return specOf(kind, PnNetworkPartPlacement(start), PnNetworkPartPlacement(end));
}

// Tells the worker which kind of overload was called. Overloads without a flow argument pass false
// together with kNoFlow, so the worker can tell them from a caller that asked for flow = false,
// which comes with kWithFlow. Note that kNoFlow is the nonzero value.
constexpr int kNoFlow = 1;
constexpr int kWithFlow = 0;

}  // namespace

// Straight pipe without a flow argument. As in the overloads below, layOut supplies the inner
// network and the lambda calls the inner addPipe with the same argument list, so a changed
// signature has to be changed in both classes.
Oxad::ErrorStatus PnDbNetwork::addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                       const OxGePoint3d& start, const OxGePoint3d& end, OxDbObjectId& pipeId,
                                       bool applyRules) {
  return layOut([&](PnImpNetwork& network) {
    // familyId is this function's own copy, captured by reference and moved on, so it must not be
    // read after this call.
    return network.addPipe(std::move(familyId), sizeFilterId, start, end, pipeId, applyRules);
  });
}

// Straight pipe with a flow choice. The bool before pipeId sets this overload apart from the bulge
// one, which has a double there; an int in that place would fit both equally well and not compile.
Oxad::ErrorStatus PnDbNetwork::addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                       const OxGePoint3d& start, const OxGePoint3d& end, bool flow,
                                       OxDbObjectId& pipeId, bool applyRules) {
  return layOut([&](PnImpNetwork& network) {
    return network.addPipe(std::move(familyId), sizeFilterId, start, end, flow, pipeId, applyRules);
  });
}

// Straight pipe between placements. These reach the spec unchanged, whereas the point forms build
// a placement from each point.
Oxad::ErrorStatus PnDbNetwork::addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                       const PnNetworkPartPlacement& start, const PnNetworkPartPlacement& end,
                                       bool flow, OxDbObjectId& pipeId, bool applyRules) {
  return layOut([&](PnImpNetwork& network) {
    return network.addPipe(std::move(familyId), sizeFilterId, start, end, flow, pipeId, applyRules);
  });
}

namespace {

// Two end points and a radius leave the size of the arc open, so the flag goes with them. Ends 6
// apart on a radius of 5 span a half angle of asin(3 / 5), about 36.9 degrees, which gives an arc
// of about 73.7 degrees or its complement of about 286.3; greaterThan180 chooses between them.
PnPipeCreationSpec radiusSpec(const PnNetworkPartPlacement& start, const PnNetworkPartPlacement& end, double radius,
                              bool greaterThan180) {
  PnPipeCreationSpec spec = specOf(PnPipeCreationSpec::eRadiusArc, start, end);
  spec.radius = radius;
  spec.greaterThan180 = greaterThan180;
  return spec;
}

// The middle placement is stored apart from start and end; together the three fix the arc, so no
// radius or size flag is needed.
PnPipeCreationSpec threePointSpec(const PnNetworkPartPlacement& start, const PnNetworkPartPlacement& middle,
                                  const PnNetworkPartPlacement& end) {
  PnPipeCreationSpec spec = specOf(PnPipeCreationSpec::eThreePointArc, start, end);
  spec.middle = middle;
  return spec;
}

// The arc is given by its ends and the direction in which it leaves the start. The direction is a
// 2D vector, so it carries no slope.
PnPipeCreationSpec directionSpec(const PnNetworkPartPlacement& start, const OxGeVector2d& direction,
                                 const PnNetworkPartPlacement& end) {
  PnPipeCreationSpec spec = specOf(PnPipeCreationSpec::eDirectionArc, start, end);
  spec.startDirection = direction;
  return spec;
}

}  // namespace

// Arc by radius without a flow argument. The single bool before pipeId is greaterThan180, not
// flow.
Oxad::ErrorStatus PnDbNetwork::addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                       const OxGePoint3d& start, const OxGePoint3d& end, double radius,
                                       bool greaterThan180, OxDbObjectId& pipeId, bool applyRules) {
  return layOut([&](PnImpNetwork& network) {
    return network.addPipe(std::move(familyId), sizeFilterId, start, end, radius, greaterThan180, pipeId, applyRules);
  });
}

// Arc by radius with flow. The two bools stand next to each other, greaterThan180 first, and the
// compiler will not notice if a caller swaps them.
Oxad::ErrorStatus PnDbNetwork::addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                       const OxGePoint3d& start, const OxGePoint3d& end, double radius,
                                       bool greaterThan180, bool flow, OxDbObjectId& pipeId, bool applyRules) {
  return layOut([&](PnImpNetwork& network) {
    return network.addPipe(std::move(familyId), sizeFilterId, start, end, radius, greaterThan180, flow, pipeId,
                           applyRules);
  });
}

// Arc by radius between placements; flow is always the caller's here, as there is no placement
// form without it.
Oxad::ErrorStatus PnDbNetwork::addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                       const PnNetworkPartPlacement& start, const PnNetworkPartPlacement& end,
                                       double radius, bool greaterThan180, bool flow, OxDbObjectId& pipeId,
                                       bool applyRules) {
  return layOut([&](PnImpNetwork& network) {
    return network.addPipe(std::move(familyId), sizeFilterId, start, end, radius, greaterThan180, flow, pipeId,
                           applyRules);
  });
}

// Arc through three points, with the middle one passed between start and end. All three have the
// same type, so their order alone tells them apart.
Oxad::ErrorStatus PnDbNetwork::addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                       const OxGePoint3d& start, const OxGePoint3d& middle, const OxGePoint3d& end,
                                       OxDbObjectId& pipeId, bool applyRules) {
  return layOut([&](PnImpNetwork& network) {
    return network.addPipe(std::move(familyId), sizeFilterId, start, middle, end, pipeId, applyRules);
  });
}

// Three-point arc with flow; the inner call reaches its counterpart through the extra bool ahead
// of pipeId.
Oxad::ErrorStatus PnDbNetwork::addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                       const OxGePoint3d& start, const OxGePoint3d& middle, const OxGePoint3d& end,
                                       bool flow, OxDbObjectId& pipeId, bool applyRules) {
  return layOut([&](PnImpNetwork& network) {
    return network.addPipe(std::move(familyId), sizeFilterId, start, middle, end, flow, pipeId, applyRules);
  });
}

// Three-point arc with all three positions given as placements.
Oxad::ErrorStatus PnDbNetwork::addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                       const PnNetworkPartPlacement& start, const PnNetworkPartPlacement& middle,
                                       const PnNetworkPartPlacement& end, bool flow, OxDbObjectId& pipeId,
                                       bool applyRules) {
  return layOut([&](PnImpNetwork& network) {
    return network.addPipe(std::move(familyId), sizeFilterId, start, middle, end, flow, pipeId, applyRules);
  });
}

// Arc by start direction. The direction stands between the two points, and its 2D vector type
// separates this overload from the three-point one.
Oxad::ErrorStatus PnDbNetwork::addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                       const OxGePoint3d& start, const OxGeVector2d& startDirection,
                                       const OxGePoint3d& end, OxDbObjectId& pipeId, bool applyRules) {
  return layOut([&](PnImpNetwork& network) {
    return network.addPipe(std::move(familyId), sizeFilterId, start, startDirection, end, pipeId, applyRules);
  });
}

// Start-direction arc with the caller's flow, passed on just before pipeId as in the other flow
// forms.
Oxad::ErrorStatus PnDbNetwork::addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                       const OxGePoint3d& start, const OxGeVector2d& startDirection,
                                       const OxGePoint3d& end, bool flow, OxDbObjectId& pipeId, bool applyRules) {
  return layOut([&](PnImpNetwork& network) {
    return network.addPipe(std::move(familyId), sizeFilterId, start, startDirection, end, flow, pipeId, applyRules);
  });
}

// Start-direction arc between placements; the direction itself stays a plain 2D vector.
Oxad::ErrorStatus PnDbNetwork::addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                       const PnNetworkPartPlacement& start, const OxGeVector2d& startDirection,
                                       const PnNetworkPartPlacement& end, bool flow, OxDbObjectId& pipeId,
                                       bool applyRules) {
  return layOut([&](PnImpNetwork& network) {
    return network.addPipe(std::move(familyId), sizeFilterId, start, startDirection, end, flow, pipeId, applyRules);
  });
}

// Arc by bulge. This shape exists with points and without flow only, so the inner overload uses
// kNoFlow.
Oxad::ErrorStatus PnDbNetwork::addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                       const OxGePoint3d& start, const OxGePoint3d& end, double bulge,
                                       OxDbObjectId& pipeId, bool applyRules) {
  return layOut([&](PnImpNetwork& network) {
    return network.addPipe(std::move(familyId), sizeFilterId, start, end, bulge, pipeId, applyRules);
  });
}

// Goes through swapNetworkPart with the inner network as an argument, unlike the two structure
// functions below, which call the inner network's own members. The last two arguments are fixed at
// false and 1, and there is no applyRules for the caller to set.
Oxad::ErrorStatus PnDbNetwork::addStructure(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                            const OxGePoint3d& location, double rotation, OxDbObjectId& structureId,
                                            bool useNetworkPartsList) {
  return layOut([&](PnImpNetwork& network) {
    return swapNetworkPart(network, familyId, sizeFilterId, location, rotation, structureId, useNetworkPartsList, false,
                           1);
  });
}

// Takes a point like addStructure, but goes to the inner member of the same name and lets the
// caller decide on applyRules.
Oxad::ErrorStatus PnDbNetwork::addStructureAtPoint(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                                   const OxGePoint3d& point, double rotation, OxDbObjectId& structureId,
                                                   bool useNetworkPartsList, bool applyRules) {
  return layOut([&](PnImpNetwork& network) {
    return network.addStructureAtPoint(std::move(familyId), sizeFilterId, point, rotation, structureId,
                                       useNetworkPartsList, applyRules);
  });
}

// The placement form of addStructureAtPoint, forwarded to a separate inner member.
Oxad::ErrorStatus PnDbNetwork::addStructureAt(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                              const PnNetworkPartPlacement& placement, double rotation,
                                              OxDbObjectId& structureId, bool useNetworkPartsList, bool applyRules) {
  return layOut([&](PnImpNetwork& network) {
    return network.addStructureAt(std::move(familyId), sizeFilterId, placement, rotation, structureId,
                                  useNetworkPartsList, applyRules);
  });
}

// Gives the result twice, in status and as the return value, and the two are equal on return.
Oxad::ErrorStatus PnDbNetwork::connectPipe(Oxad::ErrorStatus& status, const OxDbObjectId& partId,
                                           const OxGePoint3d& point, const std::wstring& structureName,
                                           std::wstring familyId, double rotation, OxDbObjectId& foundStructureId,
                                           OxDbObjectId& structureId, bool useNetworkPartsList, bool applyRules) {
  // Both ids are cleared before layOut runs, so a caller never sees old ids if the network refuses
  // the operation and the lambda is not run.
  foundStructureId = OxDbObjectId::kNull;
  structureId = OxDbObjectId::kNull;
  // The inner call also receives status by reference, but whatever it writes there is replaced by
  // the value layOut returns.
  status = layOut([&](PnImpNetwork& network) {
    return network.connectPipe(status, partId, point, structureName, std::move(familyId), rotation, foundStructureId,
                               structureId, useNetworkPartsList, applyRules);
  });
  return status;
}

// Breaks a pipe at a plan point using a structure described by family, size filter and rotation.
// The point is 2D, so the caller gives no elevation; the ids of the new pipe and of the structure
// come back through the two reference arguments.
Oxad::ErrorStatus PnDbNetwork::breakPipeWithStructure(const OxDbObjectId& pipeId, const OxGePoint2d& point,
                                                      std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                                      double rotation, OxDbObjectId& newPipeId,
                                                      OxDbObjectId& structureId, bool useNetworkPartsList,
                                                      bool applyRules) {
  return layOut([&](PnImpNetwork& network) {
    return network.breakPipeWithStructure(pipeId, point, std::move(familyId), sizeFilterId, rotation, newPipeId,
                                          structureId, useNetworkPartsList, applyRules);
  });
}

// Breaks the pipe at a structure that already exists, hence an id as input in place of a family
// and size. Unlike connectPipe, this function does not assign status itself; it is just handed to
// the inner call, and layOut's result is returned separately.
Oxad::ErrorStatus PnDbNetwork::breakPipeAtStructure(Oxad::ErrorStatus& status, const OxDbObjectId& pipeId,
                                                    const OxGePoint2d& point, const OxDbObjectId& structureId,
                                                    OxDbObjectId& newPipeId, bool) {
  return layOut([&](PnImpNetwork& network) {
    return network.breakPipeAtStructure(status, pipeId, point, structureId, newPipeId);
  });
}
// --- The inner overloads: the creation spec of the variant (PnPipeCreationSpec), then the one worker.

Oxad::ErrorStatus PnImpNetwork::addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                        const OxGePoint3d& start, const OxGePoint3d& end, OxDbObjectId& pipeId,
                                        bool applyRules) {
  // The pattern of all the inner overloads: turn the arguments into a spec, then call
  // createAndAddPipe, whose last argument records whether the overload has a flow parameter. The
  // line kind needs no more than the two ends.
  return createAndAddPipe(std::move(familyId), sizeFilterId, specOf(PnPipeCreationSpec::eLine, start, end), false,
                          pipeId, applyRules, kNoFlow);
}

Oxad::ErrorStatus PnImpNetwork::addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                        const OxGePoint3d& start, const OxGePoint3d& end, bool flow,
                                        OxDbObjectId& pipeId, bool applyRules) {
  // Same line spec as above, but flow comes from the caller and kWithFlow marks it as given, even
  // when it is false.
  return createAndAddPipe(std::move(familyId), sizeFilterId, specOf(PnPipeCreationSpec::eLine, start, end), flow,
                          pipeId, applyRules, kWithFlow);
}

Oxad::ErrorStatus PnImpNetwork::addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                        const PnNetworkPartPlacement& start, const PnNetworkPartPlacement& end,
                                        bool flow, OxDbObjectId& pipeId, bool applyRules) {
  // The placements select the other specOf, which copies them into the spec as they are.
  return createAndAddPipe(std::move(familyId), sizeFilterId, specOf(PnPipeCreationSpec::eLine, start, end), flow,
                          pipeId, applyRules, kWithFlow);
}

Oxad::ErrorStatus PnImpNetwork::addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                        const OxGePoint3d& start, const OxGePoint3d& end, double radius,
                                        bool greaterThan180, OxDbObjectId& pipeId, bool applyRules) {
  // The points are wrapped by hand because radiusSpec takes placements only; there is no point
  // form of it as there is of specOf.
  return createAndAddPipe(
      std::move(familyId), sizeFilterId,
      radiusSpec(PnNetworkPartPlacement(start), PnNetworkPartPlacement(end), radius, greaterThan180), false, pipeId,
      applyRules, kNoFlow);
}

Oxad::ErrorStatus PnImpNetwork::addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                        const OxGePoint3d& start, const OxGePoint3d& end, double radius,
                                        bool greaterThan180, bool flow, OxDbObjectId& pipeId, bool applyRules) {
  // Differs from the overload above in the last arguments alone: the caller's flow with kWithFlow
  // in place of false with kNoFlow. The two must be changed as a pair.
  return createAndAddPipe(
      std::move(familyId), sizeFilterId,
      radiusSpec(PnNetworkPartPlacement(start), PnNetworkPartPlacement(end), radius, greaterThan180), flow, pipeId,
      applyRules, kWithFlow);
}

Oxad::ErrorStatus PnImpNetwork::addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                        const PnNetworkPartPlacement& start, const PnNetworkPartPlacement& end,
                                        double radius, bool greaterThan180, bool flow, OxDbObjectId& pipeId,
                                        bool applyRules) {
  // No wrapping is needed, so whatever the caller's placements hold besides a position reaches the
  // worker too.
  return createAndAddPipe(std::move(familyId), sizeFilterId, radiusSpec(start, end, radius, greaterThan180), flow,
                          pipeId, applyRules, kWithFlow);
}

Oxad::ErrorStatus PnImpNetwork::addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                        const OxGePoint3d& start, const OxGePoint3d& middle, const OxGePoint3d& end,
                                        OxDbObjectId& pipeId, bool applyRules) {
  // Start, middle and end go to threePointSpec in the order of travel, although the spec keeps the
  // middle in a field of its own.
  return createAndAddPipe(
      std::move(familyId), sizeFilterId,
      threePointSpec(PnNetworkPartPlacement(start), PnNetworkPartPlacement(middle), PnNetworkPartPlacement(end)), false,
      pipeId, applyRules, kNoFlow);
}

Oxad::ErrorStatus PnImpNetwork::addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                        const OxGePoint3d& start, const OxGePoint3d& middle, const OxGePoint3d& end,
                                        bool flow, OxDbObjectId& pipeId, bool applyRules) {
  // The flow twin of the overload above, with an identical spec.
  return createAndAddPipe(
      std::move(familyId), sizeFilterId,
      threePointSpec(PnNetworkPartPlacement(start), PnNetworkPartPlacement(middle), PnNetworkPartPlacement(end)), flow,
      pipeId, applyRules, kWithFlow);
}

Oxad::ErrorStatus PnImpNetwork::addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                        const PnNetworkPartPlacement& start, const PnNetworkPartPlacement& middle,
                                        const PnNetworkPartPlacement& end, bool flow, OxDbObjectId& pipeId,
                                        bool applyRules) {
  // Hands the three placements straight to the builder.
  return createAndAddPipe(std::move(familyId), sizeFilterId, threePointSpec(start, middle, end), flow, pipeId,
                          applyRules, kWithFlow);
}

Oxad::ErrorStatus PnImpNetwork::addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                        const OxGePoint3d& start, const OxGeVector2d& startDirection,
                                        const OxGePoint3d& end, OxDbObjectId& pipeId, bool applyRules) {
  // The direction is passed on as given; it is neither normalised nor checked for zero length
  // here.
  return createAndAddPipe(std::move(familyId), sizeFilterId,
                          directionSpec(PnNetworkPartPlacement(start), startDirection, PnNetworkPartPlacement(end)),
                          false, pipeId, applyRules, kNoFlow);
}

Oxad::ErrorStatus PnImpNetwork::addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                        const OxGePoint3d& start, const OxGeVector2d& startDirection,
                                        const OxGePoint3d& end, bool flow, OxDbObjectId& pipeId, bool applyRules) {
  // The flow twin of the overload above; the geometry reaches the worker in the same form.
  return createAndAddPipe(std::move(familyId), sizeFilterId,
                          directionSpec(PnNetworkPartPlacement(start), startDirection, PnNetworkPartPlacement(end)),
                          flow, pipeId, applyRules, kWithFlow);
}

Oxad::ErrorStatus PnImpNetwork::addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                        const PnNetworkPartPlacement& start, const OxGeVector2d& startDirection,
                                        const PnNetworkPartPlacement& end, bool flow, OxDbObjectId& pipeId,
                                        bool applyRules) {
  // Placements for the ends and a plain vector for the direction, matching directionSpec's own
  // argument list.
  return createAndAddPipe(std::move(familyId), sizeFilterId, directionSpec(start, startDirection, end), flow, pipeId,
                          applyRules, kWithFlow);
}

Oxad::ErrorStatus PnImpNetwork::addPipe(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                        const OxGePoint3d& start, const OxGePoint3d& end, double bulge,
                                        OxDbObjectId& pipeId, bool applyRules) {
  // The bulge arc has no builder of its own, since this is the one place that makes it. The kind
  // and the bulge are set together, so the spec is complete before it goes to the worker.
  PnPipeCreationSpec spec = specOf(PnPipeCreationSpec::eBulgeArc, start, end);
  spec.bulge = bulge;
  return createAndAddPipe(std::move(familyId), sizeFilterId, spec, false, pipeId, applyRules, kNoFlow);
}
