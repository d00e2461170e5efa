// GkiHiddenLineResult.h — what a hidden-line computation hands out: its output edges.
#pragma once
#include <vector>

#include "solid/GkiCurve.h"
#include "solid/GkiEdge.h"

// A plain, public record, so that whoever converts results can be given made-up ones as
// well as computed ones. Each output edge is either a model edge taken whole, or a curve
// with the pieces of it that were found, each with its visibility code.
struct GkiHiddenLineResult {
  enum class EdgeKind { kModelEdge = 1, kCurve = 2 };

  // Visibility codes: visible sharp edges and outlines are 0; hidden sharp edges 1,
  // hidden outlines 4.
  static constexpr int kVisible = 0;
  static constexpr int kHidden = 1;
  static constexpr int kHiddenOutline = 4;

  struct Segment {
    double start = 0.0;
    double end = 0.0;
    int code = kVisible;
  };

  struct Edge {
    EdgeKind kind = EdgeKind::kCurve;
    GkiEdge edge;                   // kModelEdge
    GkiCurve curve;                 // kCurve
    std::vector<Segment> segments;  // kCurve, in order along the curve
  };

  std::vector<Edge> edges;
};
