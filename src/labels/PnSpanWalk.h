// PnSpanWalk.h — the walk that keeps a spanning label's run joined: from its reference part along listed parts.
#pragma once
#include <functional>
#include <vector>

#include "ox/OxDbObjectId.h"

// Starting from the reference part the walk follows the network's connections depth
// first, from a pipe only to listed structures and from any other part only to listed
// pipes (each part's listed neighbours taken in list order), and answers the parts it
// reached in the order it reached them. The reference part itself is not among them: it
// may be reached again once from each neighbour, which is then already visited. A part
// that cannot be read adds no neighbours (it stays among the reached ones).
//
// The walk keeps an explicit stack, so a run of any length walks on the default stack,
// and answers "is it listed" and "was it reached" from indexes rather than list scans.
class PnSpanWalk {
public:
  // Reads a part: the ids of the parts joined to it and whether it is a pipe; false when
  // it cannot be read (no neighbours).
  using PartReader = std::function<bool(const OxDbObjectId& id, std::vector<OxDbObjectId>& connected, bool& isPipe)>;

  static std::vector<OxDbObjectId> collect(const OxDbObjectId& reference, const std::vector<OxDbObjectId>& pipes,
                                           const std::vector<OxDbObjectId>& structures, const PartReader& read);
  // The entries of `list` that are in `reached`, in list order (repeats kept).
  static std::vector<OxDbObjectId> keepReached(const std::vector<OxDbObjectId>& list,
                                               const std::vector<OxDbObjectId>& reached);
};
