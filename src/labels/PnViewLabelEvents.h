// PnViewLabelEvents.h — how a label shown in a view follows the external-reference events about the view's blocks.
#pragma once
#include "ox/OxDbObjectId.h"

class PnImpFeatureLabel;
class PnvObjectReference;

// A label drawn in a view (a profile or section view) may see that view through an external
// reference: its view reference then names the drawing the view lies in and the block
// references that lead to it. The label framework tells the label of events about a block
// by kind: 1 loaded, 2 unloaded, 3 reloaded, 4 (nothing to do), 5 resolved, 6 its path changed.
class PnViewLabelEvents {
public:
  // The label's own steps for an event, before the label base's. Unloaded: a view of the
  // drawing the block stood for (not the label's own), gone with it, erases the label.
  // Path changed: a view reached through the block and gone erases the label; else the
  // label's own alignment reached through the block is stored again. Loaded or reloaded,
  // for the block of the view's drawing, and resolved, for a block leading to the view:
  // the label is refreshed, by default updated (a label may instead only mark its graphics
  // changed). Each step makes the label writable for it (an open for write kept). True when
  // the label was erased: the base is then not told.
  using Refresh = void (*)(PnImpFeatureLabel& label);
  static bool handle(PnImpFeatureLabel& label, const PnvObjectReference& view, int kind, const OxDbObjectId& blockId,
                     Refresh refresh = updateLabel);
  // The label base's update (the label drawn anew), the label made writable for it.
  static void updateLabel(PnImpFeatureLabel& label);
};
