// PnSectionPartCandidates.h — the parts of a network a sample line may cut, from a per-network R-tree of plan boxes.
#pragma once
#include <vector>

#include "ox/OxDbObjectId.h"

class OxDbDatabase;
class PnDbSampleLine;

// A recompute tests every part of the network against the sample line; a hundred
// sections of one network would open every part a hundred times. The candidates are the
// parts whose plan box (a pipe's centreline box, a structure's body box) meets the box of
// some segment of the line, found in an R-tree per network that is kept while the drawing
// lives and rebuilt when a part of the network or the list of parts changed. Parts without
// a box stay candidates, so the exact test decides.
class PnSectionPartCandidates {
public:
  // The ids of `partIds` (the network's parts, in its order) that the line may cut, in
  // the same order. Without a drawing: `partIds` as given.
  static std::vector<OxDbObjectId> filter(OxDbDatabase* db, const OxDbObjectId& networkId,
                                          const std::vector<OxDbObjectId>& partIds, const PnDbSampleLine& sampleLine);
  // How often an index was built (for tests of its reuse).
  static int buildCount();
};
