// PnLandOutlineCapture.h — the land module's capture of an entity's plan outline as seen along a direction.
#pragma once
#include <functional>

#include "ox/OxGeVector3d.h"
#include "ox/OxadErrorStatus.h"

class EvPlanOutline;
class OxDbEntity;

// The land module draws the entity seen along the direction into the outline (rings
// appended; the entity's own drawing decides what it shows). This stand-in hands the work
// to a tracer set in its place (the host's graphics pipe, or a test); without one it
// runs the plan drawing a class registered for itself (a structure's footprint), and
// otherwise traces the plan rectangle of the entity's geometric extents along +Z. Other directions, an
// entity without extents or an empty trace fail with the status given.
class PnLandOutlineCapture {
public:
  using Tracer = std::function<Oxad::ErrorStatus(const OxDbEntity& entity, EvPlanOutline& outline)>;

  static Oxad::ErrorStatus capture(const OxDbEntity& entity, const OxGeVector3d& direction, EvPlanOutline& outline);
  // Replaces the tracer (an empty one restores the class drawings and the extents trace);
  // answers the previous one.
  static Tracer setTracer(Tracer tracer);
  // Adds the plan drawing of a class: it answers eNotApplicable for an entity that is not
  // of its class, which then goes to the next drawing (and at last to the extents).
  static void addClassDrawing(Tracer drawing);
};
