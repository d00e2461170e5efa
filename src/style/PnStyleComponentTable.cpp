// PnStyleComponentTable.cpp — component names, creation and the conversion of old component layouts.
#include "style/PnStyleComponentTable.h"

#include <algorithm>

#include "frame/PnResourceModule.h"
#include "land/PnDbStyle.h"

namespace PnStyleComponentTable {

// The first fitting row wins, so a row for one view must stand before a row for every view with
// the same index. With rows (3, A, view 2) and (3, B, -1), index 3 gives A in view 2 and B
// elsewhere.
EvRmCString nameOf(std::span<const PnStyleComponentName> names, int index, int view) {
  const auto it = std::find_if(names.begin(), names.end(), [index, view](const PnStyleComponentName& name) {
    return name.index == index && (name.onlyView < 0 || name.onlyView == view);
  });
  return it == names.end() ? EvRmCString() : loadModuleString(it->resourceId);
}

// Hands over the index before the view, the reverse of their order in PnStyleComponent. The
// visible flag is not read here or in addHatchComponents.
void addComponents(PnDbStyle& style, std::span<const PnStyleComponent> components) {
  for (const PnStyleComponent& component : components) style.addDisplayComponent(component.index, component.view);
}

void addHatchComponents(PnDbStyle& style, std::span<const PnStyleComponent> components) {
  for (const PnStyleComponent& component : components) style.addHatchComponent(component.index, component.view);
}

void convertLayout(PnDbStyle& style, std::span<const PnStyleComponentMove> components,
                   std::span<const PnStyleComponentMove> hatches) {
  // The new layout is built aside from copies, so rows can swap places or take several targets
  // from one source without reading a component that an earlier row has changed.
  PnDbStyle::ComponentMaps newComponents;
  PnDbStyle::HatchComponentMaps newHatches;
  for (const PnStyleComponentMove& move : components) {
    const EvDisplayComponent* source = style.getDisplayComponent(move.fromIndex, move.fromView);
    // Checking the target first keeps the earlier row's component and avoids making a copy that
    // emplace would drop. A source the style lacks is skipped, leaving the place free for a later
    // row.
    if (source != nullptr && newComponents[move.toView].count(move.toIndex) == 0)
      newComponents[move.toView].emplace(move.toIndex, style.copyComponent(*source));
  }
  for (const PnStyleComponentMove& move : hatches) {
    const EvHatchComponent* source = style.getHatchComponent(move.fromIndex, move.fromView);
    if (source != nullptr && newHatches[move.toView].count(move.toIndex) == 0)
      newHatches[move.toView].emplace(move.toIndex, style.copyHatchComponent(*source));
  }
  // Must come after both loops, which still read their sources from the style. A component that no
  // row names as a source is lost here.
  style.removeAllComponents();
  style.exchangeComponents(newComponents, newHatches);
}

}  // namespace PnStyleComponentTable
