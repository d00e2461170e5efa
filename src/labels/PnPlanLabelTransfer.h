// PnPlanLabelTransfer.h — re-creating the plan labels of a part on the part that replaces it in another network.
#pragma once
#include "ox/OxDbObjectId.h"

class PnDbNetworkPart;
class PnImpNetwork;

// When a network's part transfer replaces a part by a new one (in the target network's
// drawing), every plan label of the old part gets a twin on the new part: anchored at the
// same place (a pipe label at its anchor code and position, a structure label at its
// position and direction), with the old label's offset, the style given, the new part as
// its feature and the given reference alignment as its own. The old labels stay as they
// are. A label that cannot be re-created is skipped: one that does not open, one the host
// refuses to allocate, one whose new part cannot be prepared for the change, one whose
// database add fails (the new label is then deleted, never left behind).
class PnPlanLabelTransfer {
public:
  // The old part open (for read at least), the new part open for write.
  static void transferPipeLabels(PnImpNetwork& network, const PnDbNetworkPart& oldPipe, PnDbNetworkPart& newPipe,
                                 const OxDbObjectId& styleId, const OxDbObjectId& alignmentId);
  static void transferStructureLabels(PnImpNetwork& network, const PnDbNetworkPart& oldStructure,
                                      PnDbNetworkPart& newStructure, const OxDbObjectId& styleId,
                                      const OxDbObjectId& alignmentId);
};
