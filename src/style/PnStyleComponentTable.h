// PnStyleComponentTable.h — which display components a style class has, and their names.
#pragma once
#include <span>

#include "ev/EvRmCString.h"

class PnDbStyle;

// One display or hatch component of a style class: where it lives, its name resource
// and whether a new style shows it.
struct PnStyleComponent {
  int view;
  int index;
  bool visible;
};

// A component name by index: the resource id, and the one view the name belongs to
// (-1: every view).
struct PnStyleComponentName {
  int index;
  int resourceId;
  int onlyView;
};

// One row of the conversion of a component layout written before the views were split.
struct PnStyleComponentMove {
  int fromView;
  int fromIndex;
  int toView;
  int toIndex;
};

namespace PnStyleComponentTable {
// The name of the component (index, view), empty for one the table does not name.
EvRmCString nameOf(std::span<const PnStyleComponentName> names, int index, int view);
void addComponents(PnDbStyle& style, std::span<const PnStyleComponent> components);
void addHatchComponents(PnDbStyle& style, std::span<const PnStyleComponent> components);
// Redistributes the components of the style by the two tables (the first row moving into
// a place wins), then exchanges the style's maps with the new ones.
void convertLayout(PnDbStyle& style, std::span<const PnStyleComponentMove> components,
                   std::span<const PnStyleComponentMove> hatches);
}  // namespace PnStyleComponentTable
