// PnPipeSweepDefinition.h — what the free pipe sweep builds a body from.
#pragma once

class EvProfile;
class PnPipeGeometry;

// A centreline and the cross-section to sweep along it, neither owned; a wall thickness
// not greater than 0 asks for a solid body, a positive one for a hollow body of that wall.
struct PnPipeSweepDefinition {
  const PnPipeGeometry* centreline = nullptr;
  const EvProfile* profile = nullptr;
  double wallThickness = 0.0;
};
