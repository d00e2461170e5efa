// OxGeCurve3d.cpp — the operations every curve of space shares.
#include "ox/OxGeCurve3d.h"

#include <cmath>

namespace {

// Samples for the coarse pass of the projected search: enough to separate the local minima
// of an arc or polyline span, with the golden-section pass doing the rest.
constexpr int kSearchSamples = 65;
constexpr int kRefineSteps = 80;

}  // namespace

bool OxGeCurve3d::getSamplePoints(int count, std::vector<OxGePoint3d>& points) const {
  points.clear();
  for (double param : interval().sampleParams(count)) points.push_back(evalPoint(param));
  return !points.empty();
}

OxGePoint3d OxGeCurve3d::projClosestPointTo(const OxGePoint3d& point, const OxGeVector3d& projectDir) const {
  const double dirLen = projectDir.length();
  if (dirLen == 0.0 || !interval().isBounded()) return closestPointTo(point);
  return evalPoint(searchNearestParam(point, projectDir / dirLen));
}

double OxGeCurve3d::searchNearestParam(const OxGePoint3d& point, const OxGeVector3d& d) const {
  const auto flatDistSq = [&](double param) {
    OxGeVector3d w = evalPoint(param) - point;
    w -= d * w.dotProduct(d);
    return w.lengthSqrd();
  };
  const std::vector<double> params = interval().sampleParams(kSearchSamples);
  if (params.empty()) return 0.0;
  std::size_t best = 0;
  for (std::size_t i = 1; i < params.size(); ++i) {
    if (flatDistSq(params[i]) < flatDistSq(params[best])) best = i;
  }
  // Golden-section search between the neighbours of the best sample.
  double lo = params[best == 0 ? 0 : best - 1];
  double hi = params[best + 1 == params.size() ? best : best + 1];
  const double ratio = 0.5 * (std::sqrt(5.0) - 1.0);
  for (int step = 0; step < kRefineSteps && hi - lo > 0.0; ++step) {
    const double a = hi - ratio * (hi - lo), b = lo + ratio * (hi - lo);
    if (flatDistSq(a) < flatDistSq(b)) {
      hi = b;
    } else {
      lo = a;
    }
  }
  const double refined = 0.5 * (lo + hi);
  return flatDistSq(refined) < flatDistSq(params[best]) ? refined : params[best];
}

double OxGeCurve3d::sampledLength(int pieces) const {
  const auto chords = [&](int n) {
    const std::vector<double> params = interval().sampleParams(n + 1);
    double total = 0.0;
    for (std::size_t i = 1; i < params.size(); ++i) total += evalPoint(params[i - 1]).distanceTo(evalPoint(params[i]));
    return total;
  };
  // Chord sums err by the square of the step: one Richardson step removes that term.
  const double coarse = chords(pieces);
  const double fine = chords(2 * pieces);
  return fine + (fine - coarse) / 3.0;
}
