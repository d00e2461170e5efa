// GkiEdge.h — a model edge: a piece of a modeler curve between two parameters, with its orientation.
#pragma once
#include <memory>

#include "solid/GkiCurve.h"

// An edge is held by reference like bodies and curves. A reversed edge runs against its
// curve; its curve() is then the curve with the parameter negated, so that the edge runs
// from curve().point(-end) to curve().point(-start).
class GkiEdge {
public:
  struct Topology;

  GkiEdge() = default;
  explicit GkiEdge(std::shared_ptr<const Topology> topology) : m_topology(std::move(topology)) {}

  // The edge along `curve` from `start` to `end`; null for a null curve or a piece the
  // modeler refuses.
  static GkiEdge make(const GkiCurve& curve, double start, double end, bool reversed);

  bool isNull() const { return m_topology == nullptr; }
  bool isReversed() const;
  // The curve of the edge (see above); null for the null edge.
  GkiCurve curve() const;
  // The edge's parameter range on its curve as the edge itself has it (not negated);
  // false for the null edge.
  bool range(double& start, double& end) const;

  const std::shared_ptr<const Topology>& topology() const { return m_topology; }

private:
  std::shared_ptr<const Topology> m_topology;
};
