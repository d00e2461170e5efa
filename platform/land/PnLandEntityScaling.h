// PnLandEntityScaling.h — the land module's scaling of an entity about a point by one factor per axis.
#pragma once
#include "ox/OxGePoint3d.h"
#include "ox/OxadErrorStatus.h"

class OxDbEntity;

// Entities made bigger in one direction than another (a body widened for a clearance
// test) cannot go through the host's transform, which takes rigid moves and uniform
// scaling only. The land module scales the kinds it knows itself.
class PnLandEntityScaling {
public:
  // Scales the entity (open for write) about `base`, x, y and z by their factors: 3D
  // solids and bodies by their modeler body. eNotImplemented for another kind of entity,
  // eInvalidInput for a factor not above 0 or a body the modeler cannot scale.
  static Oxad::ErrorStatus scaleAboutPoint(OxDbEntity& entity, const OxGePoint3d& base, double sx, double sy, double sz);
};
