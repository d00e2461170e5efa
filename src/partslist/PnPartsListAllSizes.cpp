// PnPartsListAllSizes.cpp — every family of a domain with all its sizes, under a cancellable progress meter.
#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataFieldHeader.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/tools/PnuFamilyTableLookup.h"
#include "ev/EvOpenScope.h"
#include "frame/PnResourceModule.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnDbPartSizeFilter.h"
#include "partslist/PnPartsListConstants.h"
#include "partslist/PnPartsListFamilies.h"
#include "siblings/PnProgress.h"
#include "win/WinMessagePump.h"
#include "win/WinPath.h"

namespace {

constexpr int kCancelled = 180;
constexpr int kInvalidListId = -209;
constexpr int kMaxSizesPerFamily = 500;
constexpr int kMaxMessagesPerFamily = 127;
constexpr int kTitleText = 2537;
constexpr int kFamilyText = 2538;

// Ends the meter on every way out once it has been started.
class MeterScope {
public:
  MeterScope(const std::wstring& title, long total) {
    PnProgress::setProgressStart(title, total, 1);
    PnProgress::setProgressTitle(title);
  }
  ~MeterScope() { PnProgress::setProgressEnd(); }
  MeterScope(const MeterScope&) = delete;
  MeterScope& operator=(const MeterScope&) = delete;
};

// Lets the host repaint and deliver a cancel: at most 127 waiting messages per family.
void pumpMessages() {
  WinMsg msg;
  for (int taken = 0; taken < kMaxMessagesPerFamily && WinMessagePump::peekMessage(nullptr); ++taken)
    if (WinMessagePump::getMessage(&msg) != 0) WinMessagePump::dispatchMessage(msg);
}

bool isSizeContext(int context) {
  return (context >= PnContextId::ePipeInnerDiameter && context <= PnContextId::ePipeInnerWidth) ||
         (context >= PnContextId::eStructInnerDiameter && context <= PnContextId::eStructInnerWidth) ||
         context == PnContextId::eWallThickness;
}

// Whether a size row's field goes into its size filter: basic and fixed-list fields, the
// inner sizes and the wall thickness, and the ranges other than the rim-to-sump and barrel
// heights (which each structure sets for itself).
bool keepsField(const PnDataField& field) {
  const PnDataFieldHeader* header = field.getHeader();
  if (header == nullptr) return false;
  const std::uint32_t source = header->getDataSource();
  const int context = header->getContextId();
  if (source == PnDataSource::eBasicTable || source == PnDataSource::eFixedList || isSizeContext(context)) return true;
  return source == PnDataSource::eRangeList && context != PnContextId::eStructRimToSumpHeight &&
         context != PnContextId::eStructBarrelHeight;
}

// The size filter of a row, with the row's size name; run-time fields go last.
PnDbPartSizeFilter* sizeFilterOf(const PnDataRecord& row, EvRmCString& sizeName) {
  auto* filter = new PnDbPartSizeFilter;
  std::vector<const PnDataField*> runtime;
  for (const PnDataField* field : row.fields()) {
    if (field == nullptr) continue;
    if (keepsField(*field)) filter->addPartDataField(*field);
    if (field->getHeader() != nullptr && field->getHeader()->getDataSource() == PnDataSource::eRuntimeAppend)
      runtime.push_back(field);
    if (field->getContextId() == PnContextId::ePartSizeName) field->getValueString(sizeName);
  }
  for (const PnDataField* field : runtime) filter->addPartDataField(*field);
  return filter;
}

// The defaults every new size of the item takes: style, rule set and material.
struct SizeDefaults {
  OxDbObjectId style;
  OxDbObjectId rules;
  OxDbObjectId material;

  explicit SizeDefaults(PnDbPartFamilyItem& item) {
    const bool pipe = item.getDomain() == static_cast<std::int32_t>(PnDomain::ePipe);
    material = item.getDefaultSettingId(PnPartsListSetting::kRenderMaterial);
    if (!pipe && item.getDomain() != static_cast<std::int32_t>(PnDomain::eStructure)) return;
    style = item.getDefaultSettingId(pipe ? PnPartsListSetting::kPipeStyle : PnPartsListSetting::kStructureStyle);
    rules = item.getDefaultSettingId(pipe ? PnPartsListSetting::kPipeRuleSet : PnPartsListSetting::kStructureRuleSet);
  }
  // What the item would give the filter itself, looked up once for all of its sizes.
  void applyTo(PnDbPartSizeFilter& filter) const {
    if (!material.isNull()) filter.setMaterialId(material);
    if (!style.isNull()) filter.setStyleId(style);
    if (!rules.isNull()) filter.setRuleSetId(rules);
  }
};

// Adds the family's sizes to its open item, each size name once; false when the user
// cancelled.
bool addSizes(PnDbPartFamilyItem& item, const PnDataExpandedTable& sizes) {
  const SizeDefaults defaults(item);
  std::unordered_set<std::wstring> names;
  const int count = std::min(sizes.getRowCount(), kMaxSizesPerFamily);
  for (int i = 0; i < count; ++i) {
    if (PnProgress::isProgressCanceled()) return false;
    const PnDataRecord* row = sizes.getRowAt(i);
    if (row == nullptr) continue;
    EvRmCString sizeName;
    PnDbPartSizeFilter* filter = sizeFilterOf(*row, sizeName);
    OxDbObjectId id;
    if (!names.insert(sizeName).second) {
      delete filter;
      continue;
    }
    filter->setName(sizeName);
    defaults.applyTo(*filter);
    if (item.addSizeFilter(id, filter).isNull()) delete filter;
  }
  return true;
}

}  // namespace

void PnNetworkUtils::addCatalogFamiliesWithAllSizes(int& status, const OxDbObjectId& partsListId, int domain,
                                                    const OxDbObjectId& settingsNodeId) {
  const std::int32_t partDomain = domain == PnDomain::ePipe ? PnDomain::ePipe : PnDomain::eStructure;
  PnPartsListFamilies families(partsListId, partDomain);
  if (!families.isOpen()) {
    status = families.openStatus();
    return;
  }
  status = 0;
  PnPartCatalog* catalog = families.catalog();
  if (catalog == nullptr || families.hits().empty()) return;
  const std::wstring title =
      loadModuleString(kTitleText) + L" - " + winPathName(catalog->getCatalogFileForDomain(partDomain));
  const MeterScope meter(title, static_cast<long>(families.hits().size()));
  const EvRmCString familyText = loadModuleString(kFamilyText);
  for (const PnDataPartLookup* hit : families.hits()) {
    PnDbPartFamilyItem* made = PnPartsListFamilies::makeItem(*hit);
    made->setSettingsNodeId(settingsNodeId);
    const OxDbObjectId itemId = families.add(made);
    if (itemId.isNull()) continue;
    const EvWriteScope<PnDbPartFamilyItem> item(itemId);
    if (!item.isOpen()) continue;
    PnDataQuery query;
    query.setDomain(hit->getDomain());
    query.setPartType(hit->getPartType());
    query.setPartShape(partDomain == PnDomain::ePipe ? hit->getSweptShape() : hit->getBoundingShape());
    PnDataRawTable table;
    PnDataExpandedTable sizes;
    const bool found = lookupCatalogPartFamily(*catalog, partDomain, hit->getPartFamilyId(), table, false) &&
                       catalog->findPartsInTable(query, table, sizes);
    PnProgress::setProgressText(familyText + L" - " + hit->getName());
    if (PnProgress::incProgressStatusWithCancel()) {
      status = kCancelled;
      return;
    }
    pumpMessages();
    if (found && !addSizes(*item.get(), sizes)) {
      status = kCancelled;
      return;
    }
  }
}

void PnNetworkUtils::fillPartsListWithAllSizes(int& status, const OxDbObjectId& partsListId,
                                               const OxDbObjectId& settingsNodeId) {
  if (!partsListId.isValid()) {
    status = kInvalidListId;
    return;
  }
  addCatalogFamiliesWithAllSizes(status, partsListId, PnDomain::ePipe, settingsNodeId);
  if (status == kCancelled) return;
  addCatalogFamiliesWithAllSizes(status, partsListId, PnDomain::eStructure, settingsNodeId);
}
