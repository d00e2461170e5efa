// PnInterferenceSolidCache.cpp — the process-wide body caches of the clash tests.
#include "interference/PnInterferenceSolidCache.h"

#include <map>
#include <memory>
#include <utility>

#include "ox/OxDb3dSolid.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxGeExtents3d.h"
#include "parts/PnNetworkPartBodySolid.h"
#include "parts/PnNetworkUtils.h"

namespace {

using SolidMap = std::map<OxDbObjectId, std::unique_ptr<OxDb3dSolid>>;

// Each cache is a static inside its function, made on the first request and kept until the process
// ends; clear() empties it but does not destroy it.
SolidMap& bodies() {
  static SolidMap cache;
  return cache;
}

// The extents of the alternative bodies, or the status of a body that could not be had.
using ExtentsMap = std::map<OxDbObjectId, std::pair<Oxad::ErrorStatus, OxGeExtents3d>>;

ExtentsMap& alternativeExtents() {
  static ExtentsMap cache;
  return cache;
}

SolidMap& scaledBodies() {
  static SolidMap cache;
  return cache;
}

// Looks the part up and calls `build` only on a miss. The new solid enters the map after a
// successful build, so a failed part is built again on its next request.
template <class Build>
Oxad::ErrorStatus copyThrough(SolidMap& cache, const OxDbObjectId& partId, OxDb3dSolid& work, Build build) {
  auto found = cache.find(partId);
  if (found == cache.end()) {
    auto made = std::make_unique<OxDb3dSolid>();
    if (const Oxad::ErrorStatus es = build(*made); es != Oxad::eOk) return es;
    found = cache.emplace(partId, std::move(made)).first;
  }
  // The caller gets a copy because the tests move and cut their working solids, which must not
  // change the kept body.
  return work.copyFrom(*found->second);
}

}  // namespace

Oxad::ErrorStatus PnInterferenceSolidCache::copyBody(const OxDbObjectId& partId, OxDb3dSolid& work) {
  return copyThrough(bodies(), partId, work,
                     [&](OxDb3dSolid& solid) { return getNetworkPartBodySolid(partId, solid); });
}

Oxad::ErrorStatus PnInterferenceSolidCache::copyScaledBody(const OxDbObjectId& partId, double sx, double sy, double sz,
                                                         OxDb3dSolid& work) {
  // The factors reach the build only on a miss; a part already kept is answered with the factors
  // of its first request.
  return copyThrough(scaledBodies(), partId, work, [&](OxDb3dSolid& solid) {
    return PnNetworkUtils::getNetworkPartScaledBodySolid(partId, solid, sx, sy, sz);
  });
}

Oxad::ErrorStatus PnInterferenceSolidCache::scaledExtents(const OxDbObjectId& partId, double sx, double sy, double sz,
                                                        OxGeExtents3d& extents) {
  auto found = alternativeExtents().find(partId);
  if (found == alternativeExtents().end()) {
    std::pair<Oxad::ErrorStatus, OxGeExtents3d> entry{Oxad::eOk, OxGeExtents3d()};
    // The unscaled extents are kept and the factors applied on each call. One run needs that, as a
    // proximity test asks for the same part enlarged as A and with factors of 1 as B. A side from
    // 0 to 10 with factor 2 becomes -5 to 15.
    entry.first = PnNetworkUtils::getNetworkPartScaledExtents(partId, entry.second, 1.0, 1.0, 1.0);
    found = alternativeExtents().emplace(partId, entry).first;
  }
  if (found->second.first != Oxad::eOk) return found->second.first;
  extents = PnNetworkUtils::scaleExtentsAboutCentre(found->second.second, sx, sy, sz);
  return Oxad::eOk;
}

// All three go together, so no result of earlier criteria or part geometry outlives a run.
void PnInterferenceSolidCache::clear() {
  bodies().clear();
  scaledBodies().clear();
  alternativeExtents().clear();
}

std::size_t PnInterferenceSolidCache::bodyCount() { return bodies().size(); }

std::size_t PnInterferenceSolidCache::scaledBodyCount() { return scaledBodies().size(); }
