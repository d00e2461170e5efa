// PnSpanningPipeLabelTransfer.h — re-creating the spanning labels of a pipe on the pipe that replaces it in a network copy.
#pragma once
#include <vector>

#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"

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

  // The label keeping of a network copy, which replaces a run's pipes by pipes of the same
  // GUIDs. The label's anchor (the pipe it is attached to) and its run, read as stored;
  // false when the id does not open for read as a spanning label.
  static bool getRun(const OxDbObjectId& labelId, OxDbObjectId& anchorPipeId, std::vector<OxDbObjectId>& pipeIds,
                     std::vector<OxDbObjectId>& structureIds);
  // The label attached and anchored to the pipe, its run stored as given (not walked): the
  // open status when it does not open for write as a spanning label.
  static Oxad::ErrorStatus setRun(const OxDbObjectId& labelId, const OxDbObjectId& anchorPipeId,
                                  const std::vector<OxDbObjectId>& pipeIds,
                                  const std::vector<OxDbObjectId>& structureIds);
  // The label's update for one part of its run, asked before the run is stored: the walk
  // (which reads no part argument). The open status when the label does not open for write.
  static Oxad::ErrorStatus updateForPart(const OxDbObjectId& labelId, const OxDbObjectId& partId);
};
