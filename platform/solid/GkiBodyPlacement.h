// GkiBodyPlacement.h — moving a body by a rigid transform, and the corner points of its shape.
#pragma once
#include <array>
#include <vector>

#include "solid/GkiBody.h"
#include "solid/GkiStatus.h"

// A placement as the modeler takes it: rows of a 3x4 matrix, the left 3x3 a rotation
// times a positive scale factor and the last column the translation (p' = s·R·p + t).
using GkiPlacement = std::array<std::array<double, 4>, 3>;

// The body moved by the placement, as a new shape (bodies never change in place). A null
// body stays null (kOk); a damaged body is refused (kDamagedBody); kModelerFailure, the
// body untouched, when the matrix is no uniformly scaled rotation with a translation
// (scaled unevenly, sheared or mirrored) or the modeler refuses it.
GkiStatus gkiPlaceBody(GkiBody& body, const GkiPlacement& placement);

// The distinct vertex points of the body's shape, in the modeler's exploration order;
// empty for a null or damaged body.
std::vector<std::array<double, 3>> gkiBodyVertices(const GkiBody& body);
