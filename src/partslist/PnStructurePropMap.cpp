// PnStructurePropMap.cpp — structure property defaults, applicability by bounding shape and the display of types and benches.
#include "partslist/PnStructurePropMap.h"

#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnStructureMatcher.h"
#include "win/WinGuid.h"

namespace {

// Holds the editable properties of a new structure, with their defaults, choices and display
// texts. Construction fills the entries from the default size that a PnStructureMatcher finds.
// After that setProperty stores values, and isPropertyApplicable works out from the bounding shape
// which inner dimensions make sense. The family can be given by name or by id, and these two are
// treated as alternatives to each other.
constexpr wchar_t kPartType[] = L"Catalog_PartType";
constexpr wchar_t kBoundingShape[] = L"StructBoundingShape";
constexpr wchar_t kBenchType[] = L"StructBenchType";
// With no shape offered both shapes may be given.
constexpr std::uint32_t kAllBoundingShapes = 3;

}  // namespace

// Inside the constructor the virtual call reaches this class's initProperties, not an override in
// a derived class.
PnStructurePropMap::PnStructurePropMap(const OxRxClass* runtimeClass) : PnNetworkPropMapBase(runtimeClass) {
  initProperties();
}

void PnStructurePropMap::initProperties() {
  PnStructureMatcher matcher(OxDbObjectId::kNull);
  const DefaultSize size = defaultSizeOf(matcher);
  // The meaning of size.a hangs on this flag: the inner diameter of a cylinder, otherwise the
  // inner width, as in the matcher's readSizeKey.
  const bool cylinder = size.shape == static_cast<std::int32_t>(PnBoundingShape::eCylinder);
  const std::int32_t length = lengthCode();

  // Each entry reference is finished with before the next append, so nothing relies on earlier
  // entries staying in place.
  PropertyMapEntry& type = append(kPartType);
  if (size.found) type.value = PnNetworkPartEnumMapMgr::getPartTypeName(size.partType);
  type.choices = {{L"Struct_Junction", L""}, {L"Struct_InletOutlet", L""}};
  PropertyMapEntry& bounding = append(kBoundingShape);
  if (size.found) bounding.value = PnNetworkPartEnumMapMgr::getBoundingShapeName(size.shape);
  bounding.choices = {{L"BoundingShape_Cylinder", L""}, {L"BoundingShape_Box", L""}};
  appendDimension(L"StructInnerDiameter", size, cylinder, size.a);
  appendDimension(L"StructInnerWidth", size, !cylinder, size.a);
  appendDimension(L"StructInnerLength", size, !cylinder, size.b);
  append(L"StructHeight", length);
  PropertyMapEntry& bench = append(kBenchType);
  for (const wchar_t* code : {L"0", L"1", L"2", L"3", L"4"}) bench.choices.emplace(code, std::wstring());
  append(L"StructureSumpDepth", elevationCode());
  fillFamilyChoices(append(kPartName));
  append(L"Catalog_BasicTableRowID");
}

void PnStructurePropMap::fillFamilyChoices(PropertyMapEntry& entry) {
  fillChoicesFromCatalog(entry, PnDomain::eStructure, 0);
}

void PnStructurePropMap::setProperty(const PropertyMapEntry& entry) {
  // A name with an entry is stored as usual; others are tried as the family alternative, such as
  // kPartId, for which initProperties adds no entry.
  if (findEntry(entry.name) != nullptr) {
    PnPropMapBase::setProperty(entry);
    return;
  }
  setFamilyAlternative(entry);
}

void PnStructurePropMap::getValueDisplayText(std::wstring& text, const std::wstring& value) const {
  // The value comes without its property's name, so its form decides: shape name, part type name,
  // one-digit bench code, then family id.
  if (const int shape = PnNetworkPartEnumMapMgr::getBoundingShapeId(value); shape > 0) {
    text = PnNetworkPartEnumMapMgr::getBoundingShapeDisplayName(shape);
    return;
  }
  if (PnNetworkPartEnumMapMgr::hasPartTypeName(value)) {
    text = PnNetworkPartEnumMapMgr::getPartTypeDisplayName(PnNetworkPartEnumMapMgr::getPartTypeId(value));
    return;
  }
  if (value.size() == 1 && value[0] >= L'0' && value[0] <= L'5') {
    benchTypeDisplayText(text, value);
    return;
  }
  WinGuid guid;
  if (WinGuid::parse(std::wstring_view(value), guid) && familyName(PnDomain::eStructure, value, text)) return;
  // Also reached by a well-formed GUID that names no known family; the raw value is shown then.
  text = value;
}

bool PnStructurePropMap::isPropertyApplicable(const std::wstring& name) {
  if (name == kPartType || name == kBoundingShape) return true;
  // Bit 1 stands for the cylinder. A mask of 1 allows only the diameter, 2 only width and length,
  // and 3 all three.
  const std::uint32_t mask = recomputeShapeMask(kBoundingShape, &boundingShapeFlag, kAllBoundingShapes);
  if (name == L"StructInnerDiameter") return (mask & 1u) != 0;
  if (name == L"StructInnerWidth" || name == L"StructInnerLength") return mask >= 2;
  return false;
}

bool PnStructurePropMap::hasValueChoices(const std::wstring& name) const {
  return name == kPartType || name == kBoundingShape || name == kBenchType || name == kPartName;
}

bool PnStructurePropMap::isAlternativeProperty(const std::wstring& name) const {
  return name == kPartId || name == kPartName;
}

void PnStructurePropMap::getAlternativeProperties(std::vector<std::wstring>& names, const std::wstring& name) const {
  // Cleared first, so a name outside the group gives an empty list and not the caller's old
  // content.
  names.clear();
  if (name == kPartName || name == kPartId) names = {kPartName, kPartId};
}
