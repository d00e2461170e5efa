// PnSpanningPipeLabelTransfer.h — re-creating the spanning labels of a pipe on the pipe that replaces it in a network copy.
#pragma once
#include "ox/OxDbObjectId.h"

class PnDbNetworkPart;
class PnImpNetwork;

// Every spanning label whose reference pipe is the source part gets a twin on the new
// pipe: anchored at the same code and position, dragged where the source was, with the
// style given, the new pipe as its feature and reference part, the given alignment as its
// own, and the source's run mapped through the network's transfer map (parts without a
// copy dropped, the order kept). The source labels stay as they are. A label is skipped
// when the source does not open, the new pipe gives no anchor or cannot take the change
// again, or the label cannot be added: the label made for it is then deleted.
class PnSpanningPipeLabelTransfer {
public:
  // The source part open (for read at least), the new pipe open for write.
  static void transferSpanningPipeLabels(PnImpNetwork& network, const PnDbNetworkPart& sourcePart,
                                         PnDbNetworkPart& targetPipe, const OxDbObjectId& styleId,
                                         const OxDbObjectId& alignmentId);
};
