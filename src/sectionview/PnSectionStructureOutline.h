// PnSectionStructureOutline.h — a cut structure's outline as last drawn in one section view.
#pragma once
#include "ev/EvPlanOutline.h"
#include "ox/OxGePoint3d.h"

// Kept by the section pipe network per (section view, structure): the structure drawing
// fills it, the label geometry reads it.
struct PnSectionStructureOutline {
  OxGePoint3d labelPoint;
  EvPlanOutline outline;
};
