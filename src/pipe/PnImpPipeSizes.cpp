// PnImpPipeSizes.cpp — a pipe's wall, inner and outer sizes and cross-section profiles from its part data.
#include <cmath>

#include "catalog/PnDataField.h"
#include "ev/EvCurveSet.h"
#include "ev/EvOpenScope.h"
#include "ev/EvProfile.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxGeTol.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "pipe/PnImpPipe.h"
#include "pnv/PnGeUtils.h"

namespace {

// A field of the part data with a header; null otherwise.
const PnDataField* usableField(const PnImpPipe& pipe, int contextId) {
  const PnDataField* field = pipe.getPartDataFieldValue(contextId, 0);
  // Folding both null cases into one lets callers read the header after a single test.
  return field != nullptr && field->getHeader() != nullptr ? field : nullptr;
}

}  // namespace

// An empty result means that the field is missing or not a double, which callers can tell apart
// from a stored size of zero.
std::optional<double> PnImpPipe::sizeInDrawingUnits(int contextId) const {
  const PnDataField* field = usableField(*this, contextId);
  if (field == nullptr || field->getHeader()->getDataType() != PnDataType::eDouble) return std::nullopt;
  // A pipe not yet in a database is scaled by the working database; with neither, the stored value
  // is taken unscaled.
  OxDbDatabase* db = database() ? database() : oxdbHostApplicationServices()->workingDatabase();
  const double factor = db ? PnNetworkUtils::getUnitsScaleToDrawing(db, field) : 1.0;
  if (PnGeUtils::fuzzyEq(factor, 0.0, OxGeContext::gTol.equalPoint())) return 0.0;
  return field->getDoubleValue() * factor;
}

double PnImpPipe::getWallThickness() const {
  const double wall = sizeInDrawingUnits(PnContextId::eWallThickness).value_or(0.0);
  // A missing, zero or negative thickness all become 0, so callers need only test for a positive
  // wall.
  return wall > 0.0 ? wall : 0.0;
}

std::int32_t PnImpPipe::getCrossSectionShape() const {
  const PnDataField* field = usableField(*this, PnContextId::eSweptShape);
  // When the field is missing or not a string, the last shape stored in m_crossSectionShape is
  // returned instead.
  if (field != nullptr && field->getHeader()->getDataType() == PnDataType::eString) {
    EvRmCString name;
    field->getValueString(name);
    m_crossSectionShape = PnNetworkPartEnumMapMgr::getSweptShapeId(name);
  }
  return m_crossSectionShape;
}

// Returns 0 when the shape is undefined, and callers must test for that before looking up a field.
// A circular pipe uses its inner diameter for height and width alike.
int PnImpPipe::innerSizeContext(bool height) const {
  const std::int32_t shape = getCrossSectionShape();
  if (shape == static_cast<std::int32_t>(PnSweptShape::eUndefined)) return 0;
  if (shape == static_cast<std::int32_t>(PnSweptShape::eCircular)) return PnContextId::ePipeInnerDiameter;
  return height ? PnContextId::ePipeInnerHeight : PnContextId::ePipeInnerWidth;
}

double PnImpPipe::getInnerHeight() const {
  const int context = innerSizeContext(true);
  return context != 0 ? sizeInDrawingUnits(context).value_or(0.0) : 0.0;
}

double PnImpPipe::getInnerDiameterOrWidth() const {
  const int context = innerSizeContext(false);
  return context != 0 ? sizeInDrawingUnits(context).value_or(0.0) : 0.0;
}

// Without a positive wall the outer sizes are 0, not the inner ones.
double PnImpPipe::getOuterHeight() const {
  const double wall = getWallThickness();
  const int context = innerSizeContext(true);
  const std::optional<double> inner = context != 0 ? sizeInDrawingUnits(context) : std::nullopt;
  // The wall counts on both sides: an inner height of 300 with a wall of 10 gives 320. The
  // optional keeps a missing inner size from turning into a bare 2 * wall.
  return inner && wall > 0.0 ? *inner + 2.0 * wall : 0.0;
}

double PnImpPipe::getOuterDiameterOrWidth() const {
  const double wall = getWallThickness();
  const int context = innerSizeContext(false);
  const std::optional<double> inner = context != 0 ? sizeInDrawingUnits(context) : std::nullopt;
  return inner && wall > 0.0 ? *inner + 2.0 * wall : 0.0;
}

std::unique_ptr<EvProfile> PnImpPipe::getCrossSectionProfile() const {
  const OxDbObjectId definitionId = getPartDefId();
  if (!definitionId.isValid()) return nullptr;
  // The definition stays open for reading until the method returns, so the profile is built while
  // it is still open.
  const EvReadScope<PnDbNetworkPartDef> definition(definitionId);
  if (!definition.isOpen()) return nullptr;
  const std::unique_ptr<EvCurveSet> shape = definition->createViewData();
  if (shape == nullptr || shape->contentCount() == 0) return nullptr;
  return EvProfile::fromCurveSet(*shape);
}

std::unique_ptr<EvProfile> PnImpPipe::getOuterCrossSectionProfile() const {
  const std::unique_ptr<EvProfile> inner = getCrossSectionProfile();
  return inner ? inner->offset(getWallThickness()) : nullptr;
}

std::unique_ptr<EvProfile> PnImpPipe::getWallCrossSectionProfile() const {
  // The result is never null: without an inner profile it is an empty profile, and without an
  // outer one it holds the inner rings alone.
  auto wall = std::make_unique<EvProfile>();
  const std::unique_ptr<EvProfile> inner = getCrossSectionProfile();
  if (inner == nullptr) return wall;
  wall->addRings(*inner);
  if (const std::unique_ptr<EvProfile> outer = inner->offset(getWallThickness())) wall->addRings(*outer);
  return wall;
}
