// PnDefaultCatalogIds.cpp — default catalog ids by unit system; handed to the catalog through its slot.
#include "partslist/PnDefaultCatalogIds.h"

#include "catalog/PnCatalogServiceSlots.h"
#include "frame/PnFrameCallbacks.h"
#include "ox/OxDbHostApplicationServices.h"
#include "parts/PnNetworkUtils.h"
#include "pnv/PnvDrawingUnits.h"

namespace {

// Picks the structure and pipe catalog ids that fit the working drawing's units and publishes the
// choice through two callback slots, both filled by namespace-scope initializers. The free
// function gives the ids as spelled here. The PnNetworkUtils version calls it and may then
// upper-case the pair, and the frame's slot goes through that second version and splits the pair
// into two strings.
constexpr wchar_t kImperialStructureCatalogId[] = L"DCE203A2-D381-466f-A23E-08A9D9F8FDBD";
constexpr wchar_t kImperialPipeCatalogId[] = L"16C49365-B844-484b-92CE-9A8ACE681B57";
constexpr wchar_t kMetricStructureCatalogId[] = L"F1FEBE2D-D589-4f85-BF8E-650ED06A5EA5";
constexpr wchar_t kMetricPipeCatalogId[] = L"F670B5B9-DA12-476d-B461-4FB5C5650A82";

const bool g_slotFilled = [] {
  pnCatalogServiceSlots().getDefaultCatalogIds = &getDefaultCatalogIds;
  return true;
}();

}  // namespace

PnPartCatalogId& getDefaultCatalogIds(PnPartCatalogId& id) {
  if (PnvDrawingUnits::isImperialDrawing(oxdbHostApplicationServices()->workingDatabase()))
    id = PnPartCatalogId(kImperialStructureCatalogId, kImperialPipeCatalogId);
  else
    id = PnPartCatalogId(kMetricStructureCatalogId, kMetricPipeCatalogId);
  return id;
}

PnPartCatalogId& PnNetworkUtils::getDefaultCatalogIds(PnPartCatalogId& ids) {
  ::getDefaultCatalogIds(ids);
  // The spelling can differ between the two functions for one drawing: with the flag clear, 466f
  // becomes 466F here, while the free function keeps 466f.
  if (!getDrawingUnitFlag()) ids.makeUpper();
  return ids;
}

namespace {

// The frame's command-settings defaults reach this through its slot.
const bool g_frameDefaultSlotFilled = [] {
  pnFrameCallbacks().getDefaultCatalogIds = [](EvRmCString& structureCatalogId, EvRmCString& pipeCatalogId) {
    PnPartCatalogId ids;
    PnNetworkUtils::getDefaultCatalogIds(ids);
    structureCatalogId = ids.getStructureCatalogId();
    pipeCatalogId = ids.getPipeCatalogId();
  };
  return true;
}();

}  // namespace
