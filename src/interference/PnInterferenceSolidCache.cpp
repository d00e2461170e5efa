// PnInterferenceSolidCache.cpp — the process-wide body caches of the clash tests.
#include "interference/PnInterferenceSolidCache.h"

#include <map>
#include <memory>

#include "ox/OxDb3dSolid.h"
#include "ox/OxDbObjectId.h"
#include "parts/PnNetworkPartBodySolid.h"
#include "parts/PnNetworkUtils.h"

namespace {

using SolidMap = std::map<OxDbObjectId, std::unique_ptr<OxDb3dSolid>>;

SolidMap& bodies() {
  static SolidMap cache;
  return cache;
}

SolidMap& scaledBodies() {
  static SolidMap cache;
  return cache;
}

template <class Build>
Oxad::ErrorStatus copyThrough(SolidMap& cache, const OxDbObjectId& partId, OxDb3dSolid& work, Build build) {
  auto found = cache.find(partId);
  if (found == cache.end()) {
    auto made = std::make_unique<OxDb3dSolid>();
    if (const Oxad::ErrorStatus es = build(*made); es != Oxad::eOk) return es;
    found = cache.emplace(partId, std::move(made)).first;
  }
  return work.copyFrom(*found->second);
}

}  // namespace

Oxad::ErrorStatus PnInterferenceSolidCache::copyBody(const OxDbObjectId& partId, OxDb3dSolid& work) {
  return copyThrough(bodies(), partId, work,
                     [&](OxDb3dSolid& solid) { return getNetworkPartBodySolid(partId, solid); });
}

Oxad::ErrorStatus PnInterferenceSolidCache::copyScaledBody(const OxDbObjectId& partId, double sx, double sy, double sz,
                                                         OxDb3dSolid& work) {
  return copyThrough(scaledBodies(), partId, work, [&](OxDb3dSolid& solid) {
    return PnNetworkUtils::getNetworkPartScaledBodySolid(partId, solid, sx, sy, sz);
  });
}

void PnInterferenceSolidCache::clear() {
  bodies().clear();
  scaledBodies().clear();
}

std::size_t PnInterferenceSolidCache::bodyCount() { return bodies().size(); }

std::size_t PnInterferenceSolidCache::scaledBodyCount() { return scaledBodies().size(); }
