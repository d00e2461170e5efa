// PnDisplayDriver.h — draws a drawing's pipes and structures through their display representations.
#pragma once
#include <cstddef>

#include "ox/OxadErrorStatus.h"

class EvPlanOutline;
class EvStreamOxad;
class OxDbDatabase;
class OxDbEntity;
class PnDbDispRep;

// The display configuration of the module: the representation that draws each class of
// its entities in plan and model views. A draw runs the representation's prepare, draw
// and finish with a fresh per-object record.
class PnDisplayDriver {
public:
  // The representation for the entity's class; null for a class the module does not draw.
  static PnDbDispRep* representationFor(const OxDbEntity& entity);
  // True when the entity drew something.
  static bool drawEntity(EvStreamOxad& stream, const OxDbEntity& entity);
  // Every pipe, then every structure of the drawing's model space (structures drawn over
  // the pipe ends they hide); the number of entities that drew.
  static std::size_t drawModelSpace(OxDbDatabase& db, EvStreamOxad& stream);
  // The host's graphics pipe for outline capture: draws the entity seen from above into an
  // outline-collecting stream and appends what it collected; eNotApplicable for a class
  // the module does not draw, eInvalidExtents when nothing was collected.
  static Oxad::ErrorStatus traceOutline(const OxDbEntity& entity, EvPlanOutline& outline);
};
