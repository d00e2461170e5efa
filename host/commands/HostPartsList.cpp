// HostPartsList.cpp — the command module's sample parts list and its listing.
//
// Like the command that makes a parts list from the current catalog it names the list's
// catalogs, adds the null structure, a cylindrical structure family and a circular pipe
// family with two sizes each; the drawing's pipe-network settings name the styles new
// sizes get. The listing reads every parts list of a drawing back through the exported
// parts-list classes.
#include <string>
#include <vector>

#include "HostCatalogText.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataPartFamily.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataPartsList.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRecordDfExt.h"
#include "catalog/PnDataSortedSizeTable.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartCatalogMap.h"
#include "ev/EvOpenScope.h"
#include "land/PnDbStyle.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbMaterial.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnDbPartList.h"
#include "partslist/PnDbPartSizeFilter.h"
#include "partslist/PnPartsListConstants.h"
#include "pnv/PnvDrawingSettings.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnPipeStyleOptionIds.h"
#include "style/PnStructureStyleOptionIds.h"
#include "style/PnStyleOptionTable.h"

namespace {

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

constexpr std::size_t kSizesPerFamily = 2;

// The counts of a style's display and hatch components over its four views.
std::wstring componentCounts(const PnDbStyle& style) {
  int components = 0;
  int hatches = 0;
  for (int view = 0; view < PnDbStyle::kViewCount; ++view) {
    components += style.displayComponentCount(view);
    hatches += style.hatchComponentCount(view);
  }
  return std::to_wstring(components) + L"/" + std::to_wstring(hatches);
}

std::wstring optionText(const PnDbStyle& style, std::uint32_t id) {
  std::int32_t value = -1;
  return PnStyleOptionTable::readInt(style, id, value) ? std::to_wstring(value) : std::wstring(L"-");
}

// The styles of one collection: name, the option that says how the part is sized, the
// component counts.
void listStyles(const wchar_t* kind, const std::vector<OxDbObjectId>& ids, std::uint32_t option,
                const wchar_t* optionName) {
  for (const OxDbObjectId& id : ids) {
    const EvReadScope<PnDbStyle> style(id);
    if (!style.isOpen()) continue;
    say(L"  " + std::wstring(kind) + L" style \"" + style->getName() + L"\": " + optionName + L" " +
        optionText(*style.get(), option) + L", components " + componentCounts(*style.get()));
  }
}

// The first family of the domain whose part type is `partType` (0: any) and whose
// shape is `shape` (0: any).
bool findFamily(PnPartCatalog& catalog, std::int32_t domain, int partType, int shape, PnDataPartLookup& found) {
  PnDataQuery query;
  query.setDomain(domain);
  PnDataPartsList families;
  if (!catalog.runQuery(&query, &families)) return false;
  for (int i = 0; i < families.getCount(); ++i) {
    const PnDataPartLookup* family = families.getAt(i);
    const int familyShape = domain == PnDomain::ePipe ? family->getSweptShape() : family->getBoundingShape();
    if ((partType == 0 || family->getPartType() == partType) && (shape == 0 || familyShape == shape))
      return catalog.findPartFamily(domain, family->getPartFamilyId(), found);
  }
  return false;
}

// A size filter of a size row: the row's table and list fields select the size, and the
// filter is named by the size's name.
PnDbPartSizeFilter* filterOf(const PnDataRecordDfExt& row) {
  auto* filter = new PnDbPartSizeFilter;
  for (int i = 0; i < row.getFieldCount(); ++i) {
    const PnDataField* field = row.getFieldAt(i);
    if (field == nullptr || field->getHeader() == nullptr) continue;
    const std::uint32_t source = field->getHeader()->getDataSource();
    if (source == PnDataSource::eBasicTable || source == PnDataSource::eFixedList) filter->addPartDataField(*field);
    if (field->getContextId() == PnContextId::ePartSizeName) filter->setName(field->getStringValue());
  }
  return filter;
}

// Adds the family with its first sizes to the list; false when it was not added.
bool addFamily(PnPartCatalog& catalog, const OxDbObjectId& listId, std::int32_t domain, const PnDataPartLookup& family,
               const EvRmCString& catalogId, const EvRmCString& catalogDescription) {
  auto* item = new PnDbPartFamilyItem;
  item->setFamilyName(family.getName());
  item->setFamilyId(family.getPartFamilyId());
  item->setDomain(domain);
  item->setPartType(domain == PnDomain::ePipe ? static_cast<int>(PnPartTypeId::ePipe) : family.getPartType());
  item->setShape(domain, domain == PnDomain::ePipe ? family.getSweptShape() : family.getBoundingShape());
  OxDbObjectId itemId;
  {
    EvWriteScope<PnDbPartList> list(listId);
    if (!list.isOpen() || list->addPartFamily(itemId, item, catalogId, catalogDescription).isNull()) return false;
  }
  PnDataPartFamily loaded;
  if (!catalog.loadPartFamily(family.getTableUrl(), catalog.getCatalogFileForDomain(domain), loaded)) return false;
  int status = 0;
  PnDataSortedSizeTable* sizes = nullptr;
  loaded.getSizeList(status, sizes, true, false);
  if (sizes == nullptr) return false;
  EvWriteScope<PnDbPartFamilyItem> opened(itemId);
  if (!opened.isOpen()) return false;
  for (std::size_t i = 0; i < sizes->rows().size() && i < kSizesPerFamily; ++i) {
    OxDbObjectId filterId;
    if (sizes->rows()[i] != nullptr) opened->addSizeFilter(filterId, filterOf(*sizes->rows()[i]));
  }
  return true;
}

// A catalog's description for display: its file name without folders and extension.
EvRmCString catalogName(const EvRmCString& file) {
  const std::size_t slash = file.find_last_of(L"\\/");
  EvRmCString name = slash == std::wstring::npos ? file : EvRmCString(file.substr(slash + 1));
  const std::size_t dot = name.rfind(L'.');
  return dot == std::wstring::npos ? name : EvRmCString(name.substr(0, dot));
}

std::wstring nameOf(const OxDbObjectId& id) {
  if (id.isNull()) return L"(none)";
  if (const EvReadScope<PnDbStyle> style(id); style.isOpen()) return style->getName();
  if (const EvReadScope<OxDbMaterial> material(id); material.isOpen()) return material->name();
  return L"(not readable)";
}

void listFilter(const OxDbObjectId& filterId) {
  EvReadScope<PnDbPartSizeFilter> filter(filterId);
  if (!filter.isOpen()) return;
  EvRmCString name;
  PnNetworkUtils::getSizeFilterName(name, filterId);
  std::wstring values;
  for (int i = 0; i < filter->getPartDataFieldCount(); ++i) {
    PnDataField field;
    if (filter->getPartDataField(i, field) != 0 || field.getHeader() == nullptr) continue;
    values += (values.empty() ? L"" : L", ") + std::wstring(field.getHeader()->getCode()) + L" " + hostValueText(field);
  }
  say(L"      size " + std::to_wstring(filter->getOrderIndex()) + L": " + name + L" [" + values + L"]; style " +
      nameOf(filter->getStyleId()) + L", rule set " + nameOf(filter->getRuleSetId()) + L", material " +
      nameOf(filter->getMaterialId()));
}

void listFamily(const OxDbObjectId& itemId) {
  EvReadScope<PnDbPartFamilyItem> item(itemId);
  if (!item.isOpen()) return;
  say(L"    family " + std::to_wstring(item->getOrderIndex()) + L": " + item->getFamilyName() + L" (" +
      item->getPartTypeName() + L", " + (item->getShapeName().empty() ? L"no shape" : item->getShapeName()) +
      L"), " + std::to_wstring(item->getSizeFilterCount()) + L" sizes");
  for (int i = 0; i < item->getSizeFilterCount(); ++i) listFilter(item->getSizeFilterAt(i));
}

}  // namespace

// Adds the parts list "Sample Parts" from the drawing's current catalog: the null
// structure, the first cylindrical structure family and the first circular pipe family,
// two sizes each. 0 when the list and its three families were added.
extern "C" int pnHostAddSamplePartsList(OxDbDatabase* db) {
  if (db == nullptr) return 1;
  PnPartCatalogId id;
  PnPartCatalog* catalog = getPartCatalog(getPartCatalogMap(), getCurrentPartCatalogId(id));
  PnDataPartLookup nullStructure;
  PnDataPartLookup cylinder;
  PnDataPartLookup pipe;
  if (catalog == nullptr ||
      !findFamily(*catalog, PnDomain::eStructure, PnPartTypeId::eStructNull, 0, nullStructure) ||
      !findFamily(*catalog, PnDomain::eStructure, PnPartTypeId::eStructJunction, PnBoundingShape::eCylinder, cylinder) ||
      !findFamily(*catalog, PnDomain::ePipe, 0, PnSweptShape::eCircular, pipe)) {
    say(L"parts list: the catalog lacks the null structure, a cylindrical structure or a circular pipe");
    return 1;
  }
  // The drawing's pipe-network settings name the styles new sizes get.
  const EvRmCString settings = PnDbPartFamilyItem::kSettingsNodePath;
  PnvDrawingSettings::setObjectId(db, settings, PnPartsListSetting::kPipeStyle,
                                  PnDbPipeStyle::getStyleId(L"Basic Pipe", db, true));
  PnvDrawingSettings::setObjectId(db, settings, PnPartsListSetting::kStructureStyle,
                                  PnDbStructureStyle::getStyleId(L"Basic Structure", db, true));

  EvRmCString pipeCatalog;
  EvRmCString structureCatalog;
  catalog->getDomainCatalogId(pipeCatalog, PnDomain::ePipe);
  catalog->getDomainCatalogId(structureCatalog, PnDomain::eStructure);
  auto* list = new PnDbPartList;
  list->setName(L"Sample Parts");
  list->setDescription(L"Circular pipes and cylindrical structures of the sample catalog");
  list->setCatalogId(PnDomain::ePipe, pipeCatalog);
  list->setCatalogId(PnDomain::eStructure, structureCatalog);
  const EvRmCString pipeDescription = catalogName(catalog->getCatalogFileForDomain(PnDomain::ePipe));
  const EvRmCString structureDescription = catalogName(catalog->getCatalogFileForDomain(PnDomain::eStructure));
  list->setCatalogDescription(PnDomain::ePipe, pipeDescription);
  list->setCatalogDescription(PnDomain::eStructure, structureDescription);
  OxDbObjectId listId;
  if (PnDbPartList::addPartsList(listId, list, db, true).isNull()) {
    delete list;
    say(L"parts list: the drawing's catalog definition cannot take it");
    return 1;
  }
  const bool added = addFamily(*catalog, listId, PnDomain::eStructure, nullStructure,
                               PnPartsListText::kNullStructureAllowed, PnPartsListText::kNullStructureAllowed) &&
                     addFamily(*catalog, listId, PnDomain::eStructure, cylinder, structureCatalog, structureDescription) &&
                     addFamily(*catalog, listId, PnDomain::ePipe, pipe, pipeCatalog, pipeDescription);
  say(added ? L"Added the parts list \"Sample Parts\" (null structure, " + cylinder.getName() + L", " +
                  pipe.getName() + L")"
            : L"parts list: a family was refused");
  return added ? 0 : 1;
}

// Lists every parts list of the drawing: name, catalogs, families in order and their
// sizes with style, rule set and material. 0 when the drawing has a parts list.
extern "C" int pnHostReportPartsLists(OxDbDatabase* db) {
  std::vector<OxDbObjectId> lists;
  if (db == nullptr || !PnDbPartList::getPartsListIds(db, lists)) {
    say(L"parts lists: the drawing has none");
    return 1;
  }
  OxDbObjectId defaultId;
  PnDbPartList::getDefaultPartsListId(defaultId, db, false);
  for (const OxDbObjectId& listId : lists) {
    EvReadScope<PnDbPartList> list(listId);
    if (!list.isOpen()) continue;
    // The drawing's default list is named by a fixed name id, which has no text of its own.
    const std::wstring name = list->getName();
    say((name.empty() && listId == defaultId ? std::wstring(L"Default parts list") : L"Parts list \"" + name + L"\"") +
        L": " + list->getDescription());
    say(L"  pipe catalog " + list->getCatalogId(PnDomain::ePipe) + L" (" +
        list->getCatalogDescription(PnDomain::ePipe) + L"), structure catalog " +
        list->getCatalogId(PnDomain::eStructure) + L" (" + list->getCatalogDescription(PnDomain::eStructure) + L")");
    say(L"  " + std::to_wstring(list->getPartFamilyCount()) + L" families, " +
        std::to_wstring(list->getSizeCount(PnDomain::ePipe)) + L" pipe sizes, " +
        std::to_wstring(list->getSizeCount(PnDomain::eStructure)) + L" structure sizes; order " +
        (list->checkFamilyOrder(false) ? L"consistent" : L"broken") + L", null structure " +
        (list->hasNullStructure() ? L"present" : L"missing"));
    for (int i = 0; i < list->getPartFamilyCount(); ++i) listFamily(list->getPartFamilyAt(i));
  }
  return 0;
}

// Lists the drawing's pipe and structure styles; 0 when it has both kinds.
extern "C" int pnHostReportStyles(OxDbDatabase* db) {
  std::vector<OxDbObjectId> pipeStyles;
  std::vector<OxDbObjectId> structureStyles;
  if (db == nullptr) return 1;
  PnDbPipeStyle::getStyleIds(pipeStyles, db);
  PnDbStructureStyle::getStyleIds(structureStyles, db);
  listStyles(L"pipe", pipeStyles, PnPipeStyleOption::kPlanWallSizeType, L"plan wall size type");
  listStyles(L"structure", structureStyles, PnStructureStyleOption::kPlanSizeType, L"plan size type");
  return pipeStyles.empty() || structureStyles.empty() ? 1 : 0;
}
