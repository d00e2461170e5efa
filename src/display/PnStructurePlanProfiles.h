// PnStructurePlanProfiles.h — the plan profiles a structure's drawing and the pipe masks read from it.
#pragma once
#include <memory>

#include "ox/OxadErrorStatus.h"

class EvPlanOutline;
class OxGePoint3d;
class PnDbStructure;

// Structures keep the outlines their body and symbol left when they were captured; the
// display reads them here, so the structure code needs nothing of the display.
class PnStructurePlanProfiles {
public:
  // The captured body outline (curve pass 0); null when there is none that encloses something.
  static std::unique_ptr<EvPlanOutline> createBodyProfile(const PnDbStructure& structure);
  // The captured symbol outline (curve pass 1); null as above.
  static std::unique_ptr<EvPlanOutline> createSymbolProfile(const PnDbStructure& structure);
  // What the structure hides of its pipes in plan: the body outline, else the symbol
  // outline, else its default outline (its footprint from its sizes); null when even that
  // is empty.
  static std::unique_ptr<EvPlanOutline> createPlanMaskProfile(const PnDbStructure& structure);
  // A view-relative symbol outline at its drawn size: scaled by sx across and sy along,
  // then moved by (1 - sx) times the structure's location in both directions.
  static void scaleViewRelativeSymbol(EvPlanOutline& symbol, double sx, double sy, const OxGePoint3d& location);
  // The structure's default plan outline into the profile: its box of width by length,
  // else its circle, else the circle of its part body's extents, else a circle of 0.5.
  static void buildPlanOutline(const PnDbStructure& structure, EvPlanOutline& outline);
  // Marks the graphics of the parts joined to the structure for regeneration and queues
  // them (each once); the status of the connection query.
  static Oxad::ErrorStatus queueConnectedForRegeneration(const PnDbStructure& structure);
};
