// OxGiDisplayList.cpp — selection of the drawn primitives.
#include "ox/OxGiDisplayList.h"

// The pointers keep drawing order and point into the list's own vector, so a later append,
// reserveMore or clear can invalidate them.
std::vector<const OxGiPrimitive*> OxGiDisplayList::select(OxGiPrimitive::Kind kind, int component) const {
  std::vector<const OxGiPrimitive*> found;
  for (const OxGiPrimitive& primitive : m_primitives)
    if (primitive.kind == kind && (component < 0 || primitive.traits.component == component))
      found.push_back(&primitive);
  return found;
}
