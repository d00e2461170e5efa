// PnNetworkUtilsPartsLists.cpp — the drawing's unit flag and catalog ids, and size filter names.
#include "catalog/PnCatalogServiceSlots.h"
#include "catalog/PnPartCatalogId.h"
#include "ev/EvOpenScope.h"
#include "ox/OxDbHostApplicationServices.h"
#include "parts/PnNetworkUtils.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvDrawingUnits.h"
#include "pnv/PnvNameRegistry.h"

namespace {

// Answers questions about a drawing and its size filters: whether the working drawing is imperial,
// which structure and pipe catalogs a drawing uses, and what a size filter object is called. The
// catalog ids are string settings under one node, with the catalog service's defaults taking over
// when the stored pair is incomplete. Catalog ids and filter names are written into the caller's
// variable, which is also what the reference returned refers to.
constexpr wchar_t kPipeNetworkSettingsNode[] = L"PnPipeNetwork";
constexpr std::uint32_t kStructureCatalogSetting = 0x0405C12F;
constexpr std::uint32_t kPipeCatalogSetting = 0x0405C130;

}  // namespace

bool PnNetworkUtils::getDrawingUnitFlag() {
  return PnvDrawingUnits::isImperialDrawing(oxdbHostApplicationServices()->workingDatabase());
}

PnPartCatalogId& PnNetworkUtils::getCatalogIdsOfDrawing(OxDbDatabase* db, PnPartCatalogId& ids) {
  EvRmCString structureId;
  EvRmCString pipeId;
  PnvDrawingSettings::getString(db, kPipeNetworkSettingsNode, kStructureCatalogSetting, structureId);
  PnvDrawingSettings::getString(db, kPipeNetworkSettingsNode, kPipeCatalogSetting, pipeId);
  // The two ids count only as a pair: if either is empty the other is dropped too, and both come
  // from the defaults.
  if (!structureId.empty() && !pipeId.empty()) {
    ids = PnPartCatalogId(structureId, pipeId);
    return ids.makeUpper();
  }
  ids = PnPartCatalogId();
  // The slot may be unset; ids then stays the default-constructed value from the line above.
  if (const auto defaults = pnCatalogServiceSlots().getDefaultCatalogIds) defaults(ids);
  return ids;
}

EvRmCString& PnNetworkUtils::getSizeFilterName(EvRmCString& name, const OxDbObjectId& sizeFilterId) {
  name.clear();
  const EvReadScope<OxDbObject> filter(sizeFilterId);
  const IPnAttributeBin* bin = IPnAttributeBin::of(filter.get());
  PnAttribute nameId(PnCommonAttribute::kName);
  // The attribute yields an integer, which the registry turns into the text. Without a bin or a
  // name attribute the result stays empty from the clear above.
  if (bin != nullptr && bin->getAttribute(nameId, nullptr)) name = PnvNameRegistry::instance().nameOf(nameId.intValue());
  return name;
}
