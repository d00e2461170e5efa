// OxGeCurve2d.cpp — the operations every plane curve shares.
#include "ox/OxGeCurve2d.h"

bool OxGeCurve2d::getSamplePoints(int count, std::vector<OxGePoint2d>& points) const {
  points.clear();
  for (double param : interval().sampleParams(count)) points.push_back(evalPoint(param));
  return !points.empty();
}
