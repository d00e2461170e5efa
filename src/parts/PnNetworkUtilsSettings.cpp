// PnNetworkUtilsSettings.cpp — network utilities for settings, attribute ids and drawing units.
#include "parts/PnNetworkUtils.h"

#include "ox/OxDbHostApplicationServices.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvDrawingUnits.h"

namespace {

// Writes a drawing's default part catalog ids, derives attribute ids for connected pipes, lists
// which size contexts depend on another, and answers a drawing's unit pair. The unit pair can come
// from a cache for a single drawing, shared by the whole process: setDrawingUnitCache fills it,
// getDrawingUnitPair reads it and clearDrawingUnitCache empties it.
constexpr wchar_t kPipeNetworkSettingsNode[] = L"PnPipeNetwork";
constexpr std::uint32_t kPartCatalogStructureId = 0x0405C12F;
constexpr std::uint32_t kPartCatalogPipeId = 0x0405C130;

// The drawing whose unit pair answers requests with flag 0 while it is set.
struct UnitCache {
  // Used only as an address to compare with; null means that nothing is cached.
  const OxDbDatabase* db = nullptr;
  std::pair<int, int> units;
};
UnitCache g_unitCache;

std::pair<int, int> unitPairOf(const OxDbDatabase* db) {
  const PnvUnitPair units = PnvDrawingUnits::getUnitPair(db);
  return {units.linearUnit, units.footDefinition};
}

}  // namespace

Oxad::ErrorStatus PnNetworkUtils::setDefaultPartCatalogIds(OxDbDatabase* db,
                                                           const std::pair<EvRmCString, EvRmCString>& ids) {
  if (db == nullptr) return Oxad::eNoDatabase;
  PnvDrawingSettings::setString(db, kPipeNetworkSettingsNode, kPartCatalogStructureId, ids.first);
  PnvDrawingSettings::setString(db, kPipeNetworkSettingsNode, kPartCatalogPipeId, ids.second);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnNetworkUtils::setDefaultPartCatalogIds(const std::pair<EvRmCString, EvRmCString>& ids) {
  return setDefaultPartCatalogIds(oxdbHostApplicationServices()->workingDatabase(), ids);
}

// Index 0 has no companion id and stays 0; for another index the base bits are set on top, so
// index 3 gives 3 | kPerInstanceCompanionBase.
std::uint32_t PnNetworkUtils::makeConnectedPipeAttributeId(std::uint32_t index) {
  return index == 0 ? 0 : (index | kPerInstanceCompanionBase);
}

// Appends to dependents without clearing it. Each entry pairs a dependent context with the
// contexts that determine it: ePipeInnerWidth adds the inner height, found from the width, and
// then the wall thickness, found from width and height.
void PnNetworkUtils::getDependentSizeContexts(int contextId, std::vector<std::pair<int, std::vector<int>>>& dependents) {
  using namespace PnContextId;
  switch (contextId) {
    case ePipeInnerDiameter:
      dependents.push_back({eWallThickness, {ePipeInnerDiameter}});
      break;
    case ePipeInnerHeight:
      dependents.push_back({eWallThickness, {ePipeInnerWidth, ePipeInnerHeight}});
      break;
    case ePipeInnerWidth:
      dependents.push_back({ePipeInnerHeight, {ePipeInnerWidth}});
      dependents.push_back({eWallThickness, {ePipeInnerWidth, ePipeInnerHeight}});
      break;
    default:
      break;
  }
}

std::pair<int, int> PnNetworkUtils::getDrawingUnitPair(const OxDbDatabase* db, int flag) {
  // The cached pair is the one read when the cache was set, so a later unit change in the drawing
  // shows only after setting it again. A nonzero flag bypasses the cache.
  if (flag == 0 && db != nullptr && db == g_unitCache.db) return g_unitCache.units;
  return unitPairOf(db);
}

void PnNetworkUtils::setDrawingUnitCache(const OxDbDatabase* db) {
  g_unitCache.db = db;
  g_unitCache.units = unitPairOf(db);
}

void PnNetworkUtils::clearDrawingUnitCache() { g_unitCache = UnitCache(); }
