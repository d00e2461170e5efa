// PnPipePropMap.cpp — pipe property defaults, applicability by shape and the end-elevation groups.
#include "partslist/PnPipePropMap.h"

#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnPipeMatcher.h"
#include "win/WinGuid.h"

namespace {

// Builds the properties offered for a new pipe, with their defaults and choices, and answers which
// of them apply to the chosen shape. Each pipe end has three interchangeable elevations;
// initProperties puts in the first of each group, and setProperty lets another member take its
// place. The family works the same way through its name and id.
constexpr const wchar_t* kStartNames[] = {L"StartInvertElevation", L"PipeStartElevation", L"StartCrownElevation"};
constexpr const wchar_t* kEndNames[] = {L"EndInvertElevation", L"PipeEndElevation", L"EndCrownElevation"};
constexpr wchar_t kSweptShape[] = L"SweptShape";
// With no shape offered every shape may be given.
constexpr std::uint32_t kAllSweptShapes = 15;

// The parameter takes arrays of exactly three names, so a group that grows or shrinks stops
// compiling here until this is adapted.
bool isOneOf(const std::wstring& name, const wchar_t* const (&names)[3]) {
  for (const wchar_t* candidate : names)
    if (name == candidate) return true;
  return false;
}

}  // namespace

// During construction the virtual calls reach this class's initProperties and fillFamilyChoices,
// not those of a class derived from it.
PnPipePropMap::PnPipePropMap(const OxRxClass* runtimeClass) : PnNetworkPropMapBase(runtimeClass) { initProperties(); }

void PnPipePropMap::initProperties() {
  PnPipeMatcher matcher(OxDbObjectId::kNull);
  const DefaultSize size = defaultSizeOf(matcher);
  const bool circular = size.shape == static_cast<std::int32_t>(PnSweptShape::eCircular);
  const std::int32_t length = lengthCode();

  PropertyMapEntry& swept = append(kSweptShape);
  // Without a default size the shape gets no value but still offers its four choices. The
  // reference is finished with before the next append.
  if (size.found) swept.value = PnNetworkPartEnumMapMgr::getSweptShapeName(size.shape);
  for (const wchar_t* choice :
       {L"SweptShape_Circular", L"SweptShape_Rectangular", L"SweptShape_Elliptical", L"SweptShape_EggShaped"})
    swept.choices.emplace(choice, std::wstring());
  // The size holds the diameter or the width in a, so the same number is passed twice and the flag
  // tells which of the two properties it belongs to.
  appendDimension(L"PipeInnerDiameter", size, circular, size.a);
  appendDimension(L"PipeInnerWidth", size, !circular, size.a);
  appendDimension(L"PipeInnerHeight", size, !circular, size.b);
  append(L"WallThickness", length);
  append(kStartNames[0], elevationCode());
  append(kEndNames[0], elevationCode());
  fillFamilyChoices(append(kPartName));
  append(L"Catalog_BasicTableRowID");
}

void PnPipePropMap::fillFamilyChoices(PropertyMapEntry& entry) {
  fillChoicesFromCatalog(entry, PnDomain::ePipe, PnPartTypeId::ePipe);
}

void PnPipePropMap::setProperty(const PropertyMapEntry& entry) {
  // A name already in the map goes to the base class. Otherwise it may replace a member of its
  // group: with StartInvertElevation in the map, StartCrownElevation is not found here and goes on
  // to the start group below.
  if (findEntry(entry.name) != nullptr) {
    PnPropMapBase::setProperty(entry);
    return;
  }
  if (setFamilyAlternative(entry)) return;
  if (isOneOf(entry.name, kStartNames))
    replaceFirstOf({kStartNames[0], kStartNames[1], kStartNames[2]}, entry);
  else if (isOneOf(entry.name, kEndNames))
    replaceFirstOf({kEndNames[0], kEndNames[1], kEndNames[2]}, entry);
}

void PnPipePropMap::getValueDisplayText(std::wstring& text, const std::wstring& value) const {
  if (PnNetworkPartEnumMapMgr::hasSweptShapeName(value)) {
    text = PnNetworkPartEnumMapMgr::getSweptShapeDisplayName(PnNetworkPartEnumMapMgr::getSweptShapeId(value));
    return;
  }
  WinGuid guid;
  // A family id whose name cannot be found falls through and is shown as it stands.
  if (WinGuid::parse(std::wstring_view(value), guid) && familyName(PnDomain::ePipe, value, text)) return;
  text = value;
}

bool PnPipePropMap::isPropertyApplicable(const std::wstring& name) {
  if (name == kSweptShape) return true;
  const std::uint32_t mask = recomputeShapeMask(kSweptShape, &sweptShapeFlag, kAllSweptShapes);
  // Bit 0 brings in the diameter, higher bits the width and height. Mask 1 gives the diameter
  // only, 2 the width and height only, 3 all three, and 0 none of them.
  if (name == L"PipeInnerDiameter") return (mask & 1u) != 0;
  if (name == L"PipeInnerWidth" || name == L"PipeInnerHeight") return mask > 1;
  return false;
}

bool PnPipePropMap::hasValueChoices(const std::wstring& name) const { return name == kSweptShape || name == kPartName; }

// The names accepted here must stay the ones getAlternativeProperties knows groups for.
bool PnPipePropMap::isAlternativeProperty(const std::wstring& name) const {
  return name == kPartId || name == kPartName || isOneOf(name, kStartNames) || isOneOf(name, kEndNames);
}

void PnPipePropMap::getAlternativeProperties(std::vector<std::wstring>& names, const std::wstring& name) const {
  // Clearing first means a name without a group gives an empty list; otherwise the list includes
  // the name asked for.
  names.clear();
  if (isOneOf(name, kStartNames))
    names.assign(std::begin(kStartNames), std::end(kStartNames));
  else if (isOneOf(name, kEndNames))
    names.assign(std::begin(kEndNames), std::end(kEndNames));
  else if (name == kPartName || name == kPartId)
    names = {kPartName, kPartId};
}
