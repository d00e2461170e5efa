// PnNetworkPropMapBase.cpp — what pipe and structure property maps share: creation, display names, codes, family choices and the family group.
#include "partslist/PnNetworkPropMapBase.h"

#include <cwchar>

#include "catalog/PnDataPartFamily.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataPartsList.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartCatalogMap.h"
#include "frame/PnResourceModule.h"
#include "ox/OxRxClass.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkUtils.h"
#include "partslist/PnGravityContentMatcher.h"
#include "partslist/PnPartMgr.h"
#include "partslist/PnPipePropMap.h"
#include "partslist/PnStructurePropMap.h"
#include "pnv/PnvAttributeRegistry.h"

namespace {

// The bench texts are consecutive string resources, so the digit of the code is added to this id:
// code "3" loads 2517.
constexpr int kFirstBenchText = 2514;
constexpr int kBenchTypes = 6;

// Framework value-type codes of lengths and elevations, imperial and metric.
constexpr std::int32_t kImperialLength = 31;
constexpr std::int32_t kMetricLength = 25;
constexpr std::int32_t kImperialElevation = 30;
constexpr std::int32_t kMetricElevation = 2;

// The current catalog is looked up again at each call, so nothing here holds on to a catalog that
// is no longer current. Callers take null to mean that there is no catalog.
PnPartCatalog* currentCatalog() {
  PnPartCatalogId id;
  return getPartCatalog(getPartCatalogMap(), getCurrentPartCatalogId(id));
}

}  // namespace

// The class is matched by its exact name and not by descent, so a class derived from a pipe class
// under another name gets null. The map is made with new and not kept here.
PnNetworkPropMapBase* PnNetworkPropMapBase::create(const OxRxClass* runtimeClass) {
  if (runtimeClass == nullptr) return nullptr;
  if (runtimeClass->name() == L"PnDbPipe") return new PnPipePropMap(runtimeClass);
  if (runtimeClass->name() == L"PnDbStructure") return new PnStructurePropMap(runtimeClass);
  return nullptr;
}

void PnNetworkPropMapBase::getPropertyDisplayName(std::wstring& text, const std::wstring& name) const {
  // Context names are tried first, so a name known to both vocabularies shows its Context text.
  if (PnNetworkPartEnumMapMgr::hasContextName(name)) {
    text = PnNetworkPartEnumMapMgr::getContextDisplayName(PnNetworkPartEnumMapMgr::getContextId(name));
    return;
  }
  const PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  const std::uint32_t id = registry.findId(name);
  // Id 0 means that the registry does not know the name. An unknown name and an attribute without
  // a display name both fall back to the name itself.
  const EvRmCString display = id != 0 ? registry.getDisplayName(id) : EvRmCString();
  text = display.empty() ? name : std::wstring(display);
}

void PnNetworkPropMapBase::benchTypeDisplayText(std::wstring& text, const std::wstring& code) {
  text.clear();
  // The length is tested first, so reading code[0] is valid and a text such as "10" is refused
  // instead of being read as bench 1.
  if (code.size() != 1 || code[0] < L'0' || code[0] >= L'0' + kBenchTypes) return;
  text = loadModuleString(kFirstBenchText + (code[0] - L'0'));
}

std::uint32_t PnNetworkPropMapBase::sweptShapeFlag(const std::wstring& name) {
  if (name == L"SweptShape_Circular") return 1;
  if (name == L"SweptShape_Rectangular") return 2;
  if (name == L"SweptShape_EggShaped") return 4;
  if (name == L"SweptShape_Elliptical") return 8;
  return 0;
}

std::uint32_t PnNetworkPropMapBase::boundingShapeFlag(const std::wstring& name) {
  if (name == L"BoundingShape_Cylinder") return 1;
  if (name == L"BoundingShape_Box") return 2;
  return 0;
}

// The third size and the two ids are asked for because the matcher's call needs them, and are then
// dropped. Whether a size was found is told by a shape other than 0, not by a result of the call.
PnNetworkPropMapBase::DefaultSize PnNetworkPropMapBase::defaultSizeOf(PnGravityContentMatcher& matcher) {
  PnPartMgr manager;
  OxDbObjectId filterId;
  DefaultSize size;
  double c = 0.0;
  EvRmCString familyId;
  EvRmCString rowId;
  matcher.getDefaultSizeFilter(filterId, manager, size.partType, size.shape, size.a, size.b, c, familyId, rowId);
  size.found = size.shape != 0;
  return size;
}

void PnNetworkPropMapBase::appendDimension(const wchar_t* name, const DefaultSize& size, bool given, double value) {
  const std::int32_t length = lengthCode();
  // The entry is appended before the size is tested, so the property is offered even when it has
  // no default value.
  PropertyMapEntry& entry = append(name, length);
  if (!size.found || !given) return;
  entry.value = formatted(value);
  entry.valueType = length;
}

// With sweptShapeFlag, a circular value and an egg-shaped choice that has a text give 1 | 4 = 5; a
// choice with an empty text adds nothing. A missing entry ends in `all`, as does one whose names
// are unknown, so the mask is 0 only if `all` is.
std::uint32_t PnNetworkPropMapBase::recomputeShapeMask(const wchar_t* entryName,
                                                       std::uint32_t (*flag)(const std::wstring&), std::uint32_t all) {
  std::uint32_t mask = 0;
  if (const PropertyMapEntry* entry = findEntry(entryName)) {
    mask = flag(entry->value);
    for (const auto& [choice, text] : entry->choices)
      if (!text.empty()) mask |= flag(choice);
  }
  if (mask == 0) mask = all;
  m_shapeMask = mask;
  return mask;
}

std::int32_t PnNetworkPropMapBase::lengthCode() {
  return PnNetworkUtils::getDrawingUnitFlag() ? kImperialLength : kMetricLength;
}

std::int32_t PnNetworkPropMapBase::elevationCode() {
  return PnNetworkUtils::getDrawingUnitFlag() ? kImperialElevation : kMetricElevation;
}

std::wstring PnNetworkPropMapBase::formatted(double value) {
  wchar_t text[64];
  // "%f" writes six decimals, so 12.5 becomes "12.500000".
  std::swprintf(text, sizeof text / sizeof text[0], L"%f", value);
  return text;
}

PropertyMapEntry& PnNetworkPropMapBase::append(const wchar_t* name, std::int32_t propertyType) {
  PropertyMapEntry entry;
  entry.name = name;
  entry.propertyType = propertyType;
  entries().push_back(std::move(entry));
  // The reference is to the stored entry, not to the local one, so callers can fill it in place.
  return entries().back();
}

void PnNetworkPropMapBase::fillChoicesFromCatalog(PropertyMapEntry& entry, std::int32_t domain,
                                                  std::int32_t partType) {
  // Cleared before anything can fail, so a missing catalog or a failed query leaves no stale
  // choices behind.
  entry.choices.clear();
  PnPartCatalog* catalog = currentCatalog();
  if (catalog == nullptr) return;
  PnDataQuery query;
  query.setDomain(domain);
  query.setPartType(partType);
  query.setHiddenFilter(PnDataQuery::eEither);
  PnDataPartsList hits;
  if (!catalog->runQuery(&query, &hits)) return;
  for (int i = 0; i < hits.getCount(); ++i) {
    const PnDataPartLookup* hit = hits.getAt(i);
    PnDataPartFamily family;
    // A hit whose family description cannot be read is passed over; the other hits still count.
    if (hit == nullptr || !catalog->getPartFamilyDescription(hit->getTableUrl(), domain, family)) continue;
    const EvRmCString id = family.getFamilyId();
    if (!id.empty()) entry.choices.emplace(id, std::wstring());
  }
}

bool PnNetworkPropMapBase::familyName(std::int32_t domain, const std::wstring& familyId, std::wstring& name) {
  PnPartCatalog* catalog = currentCatalog();
  PnDataPartLookup family;
  if (catalog == nullptr || !catalog->findPartFamily(domain, familyId, family)) return false;
  name = family.getName();
  return true;
}

void PnNetworkPropMapBase::replaceFirstOf(std::initializer_list<const wchar_t*> names, const PropertyMapEntry& entry) {
  // The order of the names is their priority: the search ends at the first one present, and
  // nothing changes when none is.
  for (const wchar_t* name : names) {
    if (PropertyMapEntry* own = findEntry(name)) {
      *own = entry;
      return;
    }
  }
}

bool PnNetworkPropMapBase::setFamilyAlternative(const PropertyMapEntry& entry) {
  // Works on a copy, as the choices are changed before the entry is stored and the caller's entry
  // must stay as it was.
  PropertyMapEntry given = entry;
  if (entry.name == kPartName) {
    // The choices come from the concrete map through the virtual call; the base version adds none.
    fillFamilyChoices(given);
    replaceFirstOf({kPartId}, given);
    // True says that the name belongs to the family group, not that an entry was replaced. With
    // neither a family id nor a family name in the map, the result is the same and the map is
    // unchanged.
    return true;
  }
  if (entry.name == kPartId) {
    given.choices.clear();
    replaceFirstOf({kPartName}, given);
    return true;
  }
  return false;
}
