// PnInterferenceSolidCache.h — the two solid caches of the clash tests: part bodies and enlarged part bodies.
#pragma once
#include <cstddef>

#include "ox/OxadErrorStatus.h"

class OxDb3dSolid;
class OxGeExtents3d;
class OxDbObjectId;

// A check run tests every part against many others; building a body is the dear part of a
// test that finds nothing, so a run builds each body once and copies it for every pair
// (bodies are shared by reference, a copy costs nothing). The caches are process-wide,
// keyed by the part alone: the scaled cache does not know the factors, so a run keeps its
// criteria fixed between two clearings, and runs clear them before and after. Between
// clearings a cached body does not follow edits of its part. Host main thread only.
class PnInterferenceSolidCache {
public:
  // Copies the part's body in world coordinates (getNetworkPartBodySolid) into `work`,
  // building and keeping it on the first request; a body that fails is not kept and its
  // status is answered, `work` untouched.
  static Oxad::ErrorStatus copyBody(const OxDbObjectId& partId, OxDb3dSolid& work);
  // The same for the part's enlarged body (PnNetworkUtils::getNetworkPartScaledBodySolid).
  static Oxad::ErrorStatus copyScaledBody(const OxDbObjectId& partId, double sx, double sy, double sz,
                                          OxDb3dSolid& work);
  // The part's scaled extents (PnNetworkUtils::getNetworkPartScaledExtents) from the
  // extents of its alternative body, which are had once and kept (a failure too).
  static Oxad::ErrorStatus scaledExtents(const OxDbObjectId& partId, double sx, double sy, double sz,
                                         OxGeExtents3d& extents);
  // Releases every kept solid.
  static void clear();
  static std::size_t bodyCount();
  static std::size_t scaledBodyCount();
};
