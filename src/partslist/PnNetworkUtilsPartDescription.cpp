// PnNetworkUtilsPartDescription.cpp — the description a new part takes from its parts-list size filter.
#include "ev/EvOpenScope.h"
#include "frame/PnResourceModule.h"
#include "network/PnNetworkAttributeIds.h"
#include "parts/PnNetworkUtils.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnDbPartSizeFilter.h"
#include "partslist/PnPartMgr.h"
#include "pnv/PnvDrawingSettings.h"
#include "win/WinNoCase.h"

namespace {

// Chooses the description text for a part from its size filter: the filter's own name when an
// integer drawing setting is non-zero, otherwise the name of the family item that owns the filter.
constexpr wchar_t kPipeNetworkSettings[] = L"PnPipeNetwork";
constexpr int kNullStructureDisplayName = 2189;

}  // namespace

Oxad::ErrorStatus PnNetworkUtils::getPartDescription(const PnDbPartSizeFilter& sizeFilter, EvRmCString& text) {
  int fromFilterName = 0;
  PnvDrawingSettings::getInteger(sizeFilter.database(), kPipeNetworkSettings, PnNetworkAttribute::kSettingFlagA,
                                 fromFilterName);
  if (fromFilterName != 0) {
    text = sizeFilter.getName();
    return Oxad::eOk;
  }
  // A filter without an owner still returns eOk and leaves `text` as the caller passed it, so eOk
  // alone does not prove that a description was written.
  if (sizeFilter.ownerId().isNull()) return Oxad::eOk;
  PnDbPartFamilyItem* item = nullptr;
  // An owner of another class and a proxy are both reported as eWrongObjectType; other open errors
  // pass through unchanged.
  if (const Oxad::ErrorStatus es = PnDbPartFamilyItem::open(item, sizeFilter.ownerId(), OxDb::kForRead);
      es != Oxad::eOk)
    return es == Oxad::eNotThatKindOfClass || es == Oxad::eWasProxy ? Oxad::eWrongObjectType : es;
  text = WinNoCase::equals(item->getFamilyId(), PnPartMgr::kNullStructureFamilyId)
             ? loadModuleString(kNullStructureDisplayName)
             : item->getFamilyName();
  item->close();
  return Oxad::eOk;
}
