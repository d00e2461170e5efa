// GkiVector.h — a point or direction of space as the solid layer's interfaces take it.
#pragma once

// A plain triple: the solid layer's interfaces speak neither the host's geometry types
// (the layer lies beside the host, not above it) nor the modeler's own.
struct GkiVector {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};
