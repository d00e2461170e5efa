// PnNetworkPartPlacement.h — where a pipe end lies or a structure goes, and the description of a pipe to create.
#pragma once
#include <cstdint>

#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector2d.h"

// One end of a new pipe, or the place of a new structure: a free point, an existing
// structure, or the start, end or a point of an existing pipe. Copied by value.
struct PnNetworkPartPlacement {
  enum Kind : std::int32_t { ePoint = 0, eStructure = 1, ePipeStart = 2, ePipeEnd = 3, eOnPipe = 4 };
  // For a structure: its location, its first connection point, or its connection point
  // nearest to the other end. For a new structure at a point, eFirstConnectionPoint puts
  // that point (not the insertion point) on the point.
  enum Anchor : std::int32_t { eLocation = 0, eFirstConnectionPoint = 1, eNearestConnectionPoint = 2 };

  std::int32_t kind = ePoint;
  OxGePoint3d point;
  OxDbObjectId structureId;
  OxDbObjectId pipeId;
  std::uint64_t reserved = 0;
  std::int32_t anchor = eLocation;

  PnNetworkPartPlacement() = default;
  // A free point.
  explicit PnNetworkPartPlacement(const OxGePoint3d& at) : point(at) {}
  // An existing structure; the point's elevation is the pipe end's.
  static PnNetworkPartPlacement atStructure(const OxDbObjectId& structure, const OxGePoint3d& at,
                                            std::int32_t anchor = eLocation) {
    PnNetworkPartPlacement placement(at);
    placement.kind = eStructure;
    placement.structureId = structure;
    placement.anchor = anchor;
    return placement;
  }
};

// The pipe the add-pipe worker creates: the centreline kind and what it is made from.
// Fields a kind does not use are zero (the flag true).
struct PnPipeCreationSpec {
  enum GeometryKind : std::int32_t { eLine = 1, eRadiusArc = 2, eThreePointArc = 3, eDirectionArc = 4, eBulgeArc = 5 };

  std::int32_t geometryKind = eLine;
  PnNetworkPartPlacement start;
  PnNetworkPartPlacement end;
  PnNetworkPartPlacement middle;  // a point on the arc (three-point arcs; only its point is read)
  OxGeVector2d startDirection;    // plan direction at the start (direction arcs)
  std::uint64_t reserved[2] = {0, 0};
  double radius = 0.0;            // radius arcs
  bool greaterThan180 = true;     // radius arcs
  double bulge = 0.0;             // bulge arcs
};
