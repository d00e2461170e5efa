// HostPartsListContent.cpp — the command module's parts-list content: a complete parts list, a mapping, storm-sewer defaults.
//
// Like the commands that make a parts list of the whole catalog and set the drawing's
// import defaults, it fills a parts list with every catalog size, sets one property
// mapping for the structure catalog's first family and makes the storm-sewer defaults;
// then it lists them, and lists them again from the drawing saved and reopened.
#include <filesystem>
#include <string>

#include "HostReopenedDrawing.h"

#include "catalog/PnPartCatalogId.h"
#include "catalog/PnPartCatalogMap.h"
#include "ev/EvOpenScope.h"
#include "frame/PnResourceModule.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnNetworkUtils.h"
#include "partslist/PnDbImportStormSewerDefaults.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnDbPartList.h"
#include "partslist/PnDbPartPropertyMappings.h"
#include "partslist/PnPartsListTree.h"
#include "pnv/PnvNameRegistry.h"

namespace {

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

constexpr int kCompleteListName = 2123;
// The mapping gives structures of the family a sump depth.
constexpr std::uint32_t kMappedAttribute = 0x0205B136;
constexpr double kMappedValue = 0.5;

OxDbObjectId completeList(OxDbDatabase& db) {
  OxDbObjectId id;
  const std::int32_t nameId = PnvNameRegistry::instance().idOf(loadModuleString(kCompleteListName));
  return PnDbPartList::getPartsListId(id, nameId, &db, false, OxDbObjectId::kNull);
}

// The first structure family of the list other than the null structure; empty for none.
EvRmCString firstStructureFamily(const PnDbPartList& list) {
  for (int i = 0; i < list.getPartFamilyCount(); ++i) {
    const EvReadScope<PnDbPartFamilyItem> item(list.getPartFamilyAt(i));
    if (item.isOpen() && item->getDomain() == 2 && item->getPartType() != 101) return item->getFamilyId();
  }
  return EvRmCString();
}

int report(OxDbDatabase& db, const wchar_t* heading) {
  say(heading);
  const EvReadScope<PnDbPartList> list(completeList(db));
  if (!list.isOpen()) {
    say(L"  no complete parts list");
    return 1;
  }
  say(L"  parts list \"" + list->getName() + L"\": " + std::to_wstring(list->getPartFamilyCount()) + L" families, " +
      std::to_wstring(list->getSizeCount(1)) + L" pipe and " + std::to_wstring(list->getSizeCount(2)) +
      L" structure sizes");
  for (int i = 0; i < list->getPartFamilyCount(); ++i) {
    const EvReadScope<PnDbPartFamilyItem> item(list->getPartFamilyAt(i));
    if (item.isOpen())
      say(L"    " + item->getFamilyName() + L": " + std::to_wstring(item->getSizeFilterCount()) + L" size(s)");
  }
  const OxDbObjectId nullFilter = list->getNullStructureSizeFilterId();
  EvRmCString nullName;
  PnNetworkUtils::getSizeFilterName(nullName, nullFilter);
  say(L"  null structure: " + (nullFilter.isNull() ? std::wstring(L"missing") : L"size \"" + nullName + L"\""));
  const EvReadScope<PnDbPartPropertyMappings> mappings(PnDbPartPropertyMappings::getMappingsId(&db, false));
  double value = 0.0;
  const PnDbPartPropertyMappings::FamilyMap families = mappings.isOpen() ? mappings->getMappingsForDomain(2)
                                                                        : PnDbPartPropertyMappings::FamilyMap();
  const EvRmCString family = firstStructureFamily(*list.get());
  PnPartCatalogId catalogId;
  getCurrentPartCatalogId(catalogId);
  if (mappings.isOpen() &&
      mappings->getMappedReal(catalogId.getStructureCatalogId(), family, kMappedAttribute, value))
    say(L"  property mapping: " + std::to_wstring(families.size()) + L" family, " +
        PnNetworkUtils::getPartFamilyNameFromGuid(family) + L" gets sump depth " + std::to_wstring(value));
  else
    say(L"  property mapping: missing");
  const EvReadScope<PnDbImportStormSewerDefaults> defaults(PnDbImportStormSewerDefaults::getDefaultsId(&db, false));
  if (!defaults.isOpen()) {
    say(L"  storm-sewer defaults: missing");
    return 1;
  }
  const int pipeShape = PnDbImportStormSewerDefaults::kFirstPipeShape;
  const EvRmCString shapeFamily = defaults->getShapeFamilies()[pipeShape];
  const EvRmCString shapeName = PnNetworkUtils::getPartFamilyNameFromGuid(shapeFamily);
  say(L"  storm-sewer defaults: circular pipes use family " + shapeFamily + L" (" +
      (shapeName.isEmpty() ? std::wstring(L"not in this catalog") : std::wstring(shapeName)) + L"); " +
      std::to_wstring(defaults->getPipeMap().size()) + L" pipe and " +
      std::to_wstring(defaults->getStructureMap().size()) + L" structure families mapped");
  return nullFilter.isNull() ? 1 : 0;
}

}  // namespace

// The step's entry, found by name by the host shell: 0 when the content was made and read
// back alike. `scratch` is a folder for the drawing saved and reopened.
extern "C" int pnHostPartsListContent(OxDbDatabase* db, const wchar_t* scratch) {
  if (db == nullptr || scratch == nullptr) return 1;
  OxDbObjectId listId;
  PnDbPartList::createCompletePartsList(listId, db, true, OxDbObjectId::kNull);
  if (listId.isNull()) {
    say(L"parts-list content: the complete parts list was not made");
    return 1;
  }
  EvRmCString family;
  if (const EvReadScope<PnDbPartList> list(listId); list.isOpen()) family = firstStructureFamily(*list.get());
  PnPartCatalogId catalogId;
  getCurrentPartCatalogId(catalogId);
  if (const EvWriteScope<PnDbPartPropertyMappings> mappings(PnDbPartPropertyMappings::getMappingsId(db, true));
      !mappings.isOpen() ||
      !mappings->setMappedReal(catalogId.getStructureCatalogId(), family, kMappedAttribute, kMappedValue)) {
    say(L"parts-list content: the property mapping was not set");
    return 1;
  }
  const OxDbObjectId defaultsId = PnDbImportStormSewerDefaults::getDefaultsId(db, true);
  PnDbImportStormSewerDefaults::setIdInSettings(defaultsId);
  const int before = report(*db, L"Parts-list content:");
  const int after = hostReportReopened(*db, std::filesystem::path(scratch) / "content.oxd", L"parts-list content",
                                       [](OxDbDatabase& reopened) {
                                         return report(reopened, L"Parts-list content after saving and reopening:");
                                       });
  return before != 0 ? before : after;
}
