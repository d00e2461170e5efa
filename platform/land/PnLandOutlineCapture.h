// PnLandOutlineCapture.h — the land module's capture of an entity's plan outline as seen along a direction.
#pragma once
#include <functional>

#include "ox/OxGeVector3d.h"
#include "ox/OxadErrorStatus.h"

class EvPlanOutline;
class OxDbEntity;

// The land module draws the entity seen along the direction into the outline (rings
// appended; the entity's own drawing decides what it shows). This stand-in traces the
// plan rectangle of the entity's geometric extents along +Z, or hands the work to a
// tracer set in its place (the host's graphics pipe, or a test). Other directions, an
// entity without extents or an empty trace fail with the status given.
class PnLandOutlineCapture {
public:
  using Tracer = std::function<Oxad::ErrorStatus(const OxDbEntity& entity, EvPlanOutline& outline)>;

  static Oxad::ErrorStatus capture(const OxDbEntity& entity, const OxGeVector3d& direction, EvPlanOutline& outline);
  // Replaces the tracer (an empty one restores the extents trace); answers the previous one.
  static Tracer setTracer(Tracer tracer);
};
