// PnInterferenceCandidates.h — the pairs of parts a check run hands the clash test: those whose boxes meet.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "interference/PnProximityCriteria.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxGeExtents3d.h"

// Testing every pair of a large network is out of reach (a boolean of two small solids
// costs tens of milliseconds, a distance about half a millisecond), and almost no pair
// clashes. Each part is given, once per run, the box within which its clash test can find
// anything: for the plain test the box of its body (from the run's body cache) and of its
// alternative body, which the test falls back on; for a proximity test, whose plan
// prefilter compares the enlarged first part's extents with the second part's, the plan
// rectangles of its extents as they are and enlarged. A packed R-tree of those boxes gives
// the parts a query part may clash with; every other pair is one whose clash test finds
// nothing, so the run finds the same interferences as a loop over all pairs. A part whose
// test cannot find anything (no body, or no extents) has no box and is nobody's candidate.
class PnInterferenceCandidates {
public:
  struct PartBox {
    bool reaches = false;
    OxGeExtents3d box;       // the plain box (a proximity test's: its plan rectangle)
    OxGeExtents3d enlarged;  // a proximity test's enlarged plan rectangle
  };

  // The boxes of the parts under the criteria, in their order.
  static std::vector<PartBox> boxesOf(const std::vector<OxDbObjectId>& partIds, const PnProximityCriteria& criteria);
  // Whether the clash test of two parts may find anything, by their boxes alone.
  static bool mayClash(const PartBox& a, const PartBox& b, bool proximity);

  PnInterferenceCandidates(std::vector<PartBox> boxes, bool proximity);
  ~PnInterferenceCandidates();
  PnInterferenceCandidates(const PnInterferenceCandidates&) = delete;
  PnInterferenceCandidates& operator=(const PnInterferenceCandidates&) = delete;

  const std::vector<PartBox>& boxes() const { return m_boxes; }
  // The indexes, ascending, of the set's parts that may clash with a part of this box.
  void candidatesOf(const PartBox& query, std::vector<std::size_t>& indexes) const;
  // The same by a loop over every box of the set: the baseline the index is measured by.
  void allCandidatesOf(const PartBox& query, std::vector<std::size_t>& indexes) const;

private:
  struct Trees;
  std::vector<PartBox> m_boxes;
  bool m_proximity;
  std::unique_ptr<Trees> m_trees;
};
