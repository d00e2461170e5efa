// PnMatcherProperty.cpp — reading a described part's shape and key dimensions from its properties.
#include "partslist/PnMatcherProperty.h"

#include <cwchar>
#include <optional>

#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnPipeMatcher.h"
#include "partslist/PnStructureMatcher.h"

namespace {

// The first property named by the context's display name (with case) with a value.
const PnMatcherProperty* propertyOf(const std::vector<PnMatcherProperty>& properties, int contextId) {
  const EvRmCString name = PnNetworkPartEnumMapMgr::getContextDisplayName(contextId);
  // A property with the right name but no value is passed over, so a later one of that name can
  // still answer. The result points into the caller's vector and is valid only while that vector
  // is unchanged.
  for (const PnMatcherProperty& property : properties)
    if (property.name == name && !property.value.empty()) return &property;
  return nullptr;
}

// The property's decimal number. Unit conversion belongs to the base module: values are
// taken in the unit they are given in.
std::optional<double> numberOf(const std::vector<PnMatcherProperty>& properties, int contextId) {
  const PnMatcherProperty* property = propertyOf(properties, contextId);
  if (property == nullptr) return std::nullopt;
  wchar_t* end = nullptr;
  const double value = std::wcstod(property->value.c_str(), &end);
  // An unmoved end pointer means no number was read, which keeps bad text apart from a real 0.
  // Text after the number is ignored: "12.5 in" gives 12.5, "abc" gives nothing.
  if (end == property->value.c_str()) return std::nullopt;
  return value;
}

}  // namespace

// The shape is read first because it decides which dimensions are required; a missing one ends the
// call with the null id. The matcher lives for this call only, so its cache starts empty, and the
// empty family and row ids leave the search to shape and dimensions.
void matchPipeProperties(OxDbObjectId& sizeFilterId, const std::vector<PnMatcherProperty>& properties,
                         const OxDbObjectId& partsListId, PnPartMgr& partMgr) {
  sizeFilterId = OxDbObjectId::kNull;
  const PnMatcherProperty* swept = propertyOf(properties, PnContextId::eSweptShape);
  // The name is checked before it is turned into an id, so an unknown shape name never reaches the
  // comparison below.
  if (swept == nullptr || !PnNetworkPartEnumMapMgr::hasSweptShapeName(swept->value)) return;
  const int shape = PnNetworkPartEnumMapMgr::getSweptShapeId(swept->value);
  double a = 0.0;
  double b = 0.0;
  if (shape == static_cast<int>(PnSweptShape::eCircular)) {
    const std::optional<double> diameter = numberOf(properties, PnContextId::ePipeInnerDiameter);
    if (!diameter) return;
    a = *diameter;
  } else {
    const std::optional<double> width = numberOf(properties, PnContextId::ePipeInnerWidth);
    const std::optional<double> height = numberOf(properties, PnContextId::ePipeInnerHeight);
    if (!width || !height) return;
    // Example: a non-circular pipe 24 wide and 18 high with a wall of 3 is passed on as a = 24, b
    // = 18, c = 3.
    a = *width;
    b = *height;
  }
  // The wall thickness is optional. A missing or unreadable one becomes 0.0, which the matcher
  // cannot tell from a stated 0.
  const double c = numberOf(properties, PnContextId::eWallThickness).value_or(0.0);
  PnPipeMatcher matcher(partsListId);
  matcher.findOrAddSizeFilter(sizeFilterId, partMgr, PnPartTypeId::ePipe, shape, a, b, c, EvRmCString(),
                              EvRmCString());
}

void matchStructureProperties(OxDbObjectId& sizeFilterId, const std::vector<PnMatcherProperty>& properties,
                              const OxDbObjectId& partsListId, PnPartMgr& partMgr) {
  sizeFilterId = OxDbObjectId::kNull;
  const PnMatcherProperty* type = propertyOf(properties, PnContextId::eCatalogPartType);
  const PnMatcherProperty* bounding = propertyOf(properties, PnContextId::eStructBoundingShape);
  // A bounding shape id of 0 or less counts as unknown and ends the call. The part type only has
  // to be present; its id is passed on unchecked.
  if (type == nullptr || bounding == nullptr || PnNetworkPartEnumMapMgr::getBoundingShapeId(bounding->value) <= 0)
    return;
  const int partType = PnNetworkPartEnumMapMgr::getPartTypeId(type->value);
  const int shape = PnNetworkPartEnumMapMgr::getBoundingShapeId(bounding->value);
  double a = 0.0;
  double b = 0.0;
  if (shape == static_cast<int>(PnBoundingShape::eCylinder)) {
    const std::optional<double> diameter = numberOf(properties, PnContextId::eStructInnerDiameter);
    if (!diameter) return;
    a = *diameter;
  } else {
    const std::optional<double> first = numberOf(properties, PnContextId::eStructInnerWidth);
    const std::optional<double> second = numberOf(properties, PnContextId::eStructInnerLength);
    if (!first || !second) return;
    a = *first;
    b = *second;
  }
  // As with the pipe wall, a missing height is passed on as 0.0 and does not stop the search.
  const double c = numberOf(properties, PnContextId::eStructHeight).value_or(0.0);
  PnStructureMatcher matcher(partsListId);
  matcher.findOrAddSizeFilter(sizeFilterId, partMgr, partType, shape, a, b, c, EvRmCString(), EvRmCString());
}

// An empty list answers false; otherwise one property with a non-empty first is enough to make the
// answer false.
bool isPlainPropertyList(const std::vector<PnMatcherProperty>& properties) {
  if (properties.empty()) return false;
  for (const PnMatcherProperty& property : properties)
    if (!property.first.empty()) return false;
  return true;
}
