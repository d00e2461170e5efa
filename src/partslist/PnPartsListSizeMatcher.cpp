// PnPartsListSizeMatcher.cpp — size filters matched by family, shape and sizes; the matcher re-matching uses.
#include "partslist/PnPartsListSizeMatcher.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "catalog/PnDataField.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnDbPartList.h"
#include "partslist/PnDbPartSizeFilter.h"
#include "partslist/PnPartMgr.h"
#include "win/WinNoCase.h"

namespace {

constexpr int kSizeRowIdContext = 211;
constexpr double kRelativeTolerance = 1e-6;

// A function-local static is built on first use, so the matcher is ready even for a caller running
// during static initialization.
std::unique_ptr<PnRematchMatcher>& matcherSlot() {
  static std::unique_ptr<PnRematchMatcher> matcher = std::make_unique<PnPartsListSizeMatcher>();
  return matcher;
}

// The tolerance scales with the larger value: at 300 it is about 0.0003, so 300.0002 agrees and
// 300.001 does not. Two zeros agree, but zero agrees with no other size.
bool sameSize(double a, double b) { return std::fabs(a - b) <= kRelativeTolerance * std::max(std::fabs(a), std::fabs(b)); }

const PnDataField* fieldOf(const PnNetworkPartRecord& record, int contextId) {
  const PnNetworkPartDataField* field = record.fieldAt(record.findField(contextId, 0));
  return field != nullptr ? field->getDataField() : nullptr;
}

// Whether the filter holds each (context, size) whose size is not 0, in drawing units.
bool sizesAgree(const PnDbPartSizeFilter& filter, std::initializer_list<std::pair<int, double>> sizes) {
  const PnNetworkPartRecord* record = filter.getPartDataRecord();
  // Without a record the filter is refused, even if every requested size is 0.
  if (record == nullptr) return false;
  for (const auto& [context, size] : sizes) {
    // A size of 0 means "not asked for". With a diameter of 300 and a wall thickness of 0, just
    // the diameter is compared; if all sizes are 0, any filter with a record agrees.
    if (size == 0.0) continue;
    const PnDataField* field = fieldOf(*record, context);
    if (field == nullptr) return false;
    // Stored values are scaled to the drawing's units before comparing. With a factor of 25.4, a
    // stored 12 is compared as 304.8.
    const double scale = PnNetworkUtils::getUnitsScaleToDrawing(filter.database(), field);
    if (!sameSize(field->getDoubleValue() * scale, size)) return false;
  }
  return true;
}

// Compares the row id text without regard to case; a filter lacking the record or the field does
// not match.
bool rowAgrees(const PnDbPartSizeFilter& filter, const EvRmCString& rowId) {
  const PnNetworkPartRecord* record = filter.getPartDataRecord();
  const PnDataField* field = record != nullptr ? fieldOf(*record, kSizeRowIdContext) : nullptr;
  return field != nullptr && WinNoCase::equals(field->getStringValue(), rowId);
}

// The first size filter of the first fitting family item; the item's family id out.
template <class ItemFits, class FilterFits>
OxDbObjectId findFilter(const OxDbObjectId& partsListId, ItemFits itemFits, FilterFits filterFits,
                        EvRmCString& familyId) {
  // Walks families and their filters in list order. A fitting family with no fitting filter does
  // not end the search; the next family is tried. `familyId` is written only on a match, and
  // objects that do not open are passed over.
  const PnOpenedObject<PnDbPartList> list(partsListId, OxDb::kForRead);
  if (!list) return OxDbObjectId();
  for (int i = 0; i < list->getPartFamilyCount(); ++i) {
    const PnOpenedObject<PnDbPartFamilyItem> item(list->getPartFamilyAt(i), OxDb::kForRead);
    if (!item || !itemFits(*item)) continue;
    for (int j = 0; j < item->getSizeFilterCount(); ++j) {
      const OxDbObjectId filterId = item->getSizeFilterAt(j);
      const PnOpenedObject<PnDbPartSizeFilter> filter(filterId, OxDb::kForRead);
      if (!filter || !filterFits(*filter)) continue;
      familyId = item->getFamilyId();
      return filterId;
    }
  }
  return OxDbObjectId();
}

}  // namespace

// The reference stays valid across a replace() only as long as the caller of replace() keeps the
// returned matcher alive.
PnRematchMatcher& PnRematchMatcher::current() { return *matcherSlot(); }

// Hands back the previous matcher so that the caller can restore it later. Passing null installs a
// new default matcher, which keeps current() from dereferencing an empty slot.
std::unique_ptr<PnRematchMatcher> PnRematchMatcher::replace(std::unique_ptr<PnRematchMatcher> matcher) {
  std::unique_ptr<PnRematchMatcher> previous = std::move(matcherSlot());
  matcherSlot() = matcher ? std::move(matcher) : std::make_unique<PnPartsListSizeMatcher>();
  return previous;
}

// Finds a pipe filter by the most specific data given: a family id replaces the shape test, and a
// row id replaces the size comparison. On a match it also sets the manager's pipe family, so a
// successful call changes `manager`.
OxDbObjectId PnPartsListSizeMatcher::matchPipe(PnPartMgr& manager, const OxDbObjectId& partsListId,
                                               const PipeQuery& query) {
  const bool circular = query.shape == PnSweptShape::eCircular;
  EvRmCString familyId;
  const OxDbObjectId found = findFilter(
      partsListId,
      [&](const PnDbPartFamilyItem& item) {
        // The domain is tested first because pipes and structures keep different kinds of shape in
        // the same item value.
        if (item.getDomain() != static_cast<std::int32_t>(PnDomain::ePipe)) return false;
        if (!query.familyId.empty()) return WinNoCase::equals(item.getFamilyId(), query.familyId);
        return static_cast<std::uint32_t>(item.getShape()) == query.shape;
      },
      [&](const PnDbPartSizeFilter& filter) {
        if (!query.rowId.empty()) return rowAgrees(filter, query.rowId);
        // The query's shape picks the fields even when the family was matched by id, so it must be
        // right whenever no row id is given.
        if (circular)
          return sizesAgree(filter, {{PnContextId::ePipeInnerDiameter, query.diameterOrWidth},
                                     {PnContextId::eWallThickness, query.wallThickness}});
        return sizesAgree(filter, {{PnContextId::ePipeInnerWidth, query.diameterOrWidth},
                                   {PnContextId::ePipeInnerHeight, query.height},
                                   {PnContextId::eWallThickness, query.wallThickness}});
      },
      familyId);
  // A match counts only if the manager accepts its family; otherwise the caller gets a null id.
  if (found.isNull() || !manager.setPipeFamily(familyId)) return OxDbObjectId();
  return found;
}

// Works as matchPipe does, but without a family id it requires the part type as well as the
// bounding shape to agree.
OxDbObjectId PnPartsListSizeMatcher::matchStructure(PnPartMgr& manager, const OxDbObjectId& partsListId,
                                                    const StructureQuery& query) {
  const bool cylindrical = query.shape == PnBoundingShape::eCylinder;
  EvRmCString familyId;
  const OxDbObjectId found = findFilter(
      partsListId,
      [&](const PnDbPartFamilyItem& item) {
        if (item.getDomain() != static_cast<std::int32_t>(PnDomain::eStructure)) return false;
        if (!query.familyId.empty()) return WinNoCase::equals(item.getFamilyId(), query.familyId);
        return item.getPartType() == query.partType && static_cast<std::uint32_t>(item.getShape()) == query.shape;
      },
      [&](const PnDbPartSizeFilter& filter) {
        if (!query.rowId.empty()) return rowAgrees(filter, query.rowId);
        // For cylinders only the inner diameter is compared, and the query's length and height are
        // ignored.
        if (cylindrical) return sizesAgree(filter, {{PnContextId::eStructInnerDiameter, query.diameterOrWidth}});
        // Zero sizes are skipped here too: width 1200, length 0 and height 1500 compare just width
        // and height.
        return sizesAgree(filter, {{PnContextId::eStructInnerWidth, query.diameterOrWidth},
                                   {PnContextId::eStructInnerLength, query.length},
                                   {PnContextId::eStructHeight, query.height}});
      },
      familyId);
  // The manager's structure family is set from the matched item, not from the query, whose family
  // id may be empty.
  if (found.isNull() || !manager.setStructureFamily(familyId)) return OxDbObjectId();
  return found;
}
