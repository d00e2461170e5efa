// PnDbStructureStyleSizing.cpp — how large the structure style's symbol blocks are drawn.
#include <cmath>

#include "ev/EvStreamOxad.h"
#include "land/PnLandViewServices.h"
#include "ox/OxDbBlockReference.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeTol.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvStyleScale.h"
#include "structure/PnDbStructure.h"
#include "style/PnBlockExtentsCache.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnStructureStyleOptionIds.h"
#include "style/PnStyleOptionTable.h"

namespace {

namespace Opt = PnStructureStyleOption;

// The plan size types and the view option that draws the symbol block.
constexpr int kSizeByDrawingScale = 0;
constexpr int kSizeFixedScale = 1;
constexpr int kSizeAbsolute = 2;
constexpr int kSizeRelativeToView = 3;
constexpr int kSizeToPartDimensions = 4;
constexpr int kViewSymbolBlock = 1;
constexpr int kSymbolCurvePass = 1;

// The bound is inclusive and applies to the absolute value, so negative inputs and differences of
// two scales can be tested as well as lengths.
bool isTiny(double value) { return std::fabs(value) <= OxGeContext::gTol.equalPoint(); }

// A measure within the point tolerance counts 1.0, so that nothing is divided by zero.
double measure(double value) { return isTiny(value) ? 1.0 : value; }

}  // namespace

// Works cache first: the block is measured through a reference only when no size is stored for its
// id. The outputs are written at the very end, so on failure a caller keeps the values it passed
// in.
Oxad::ErrorStatus PnDbStructureStyle::getBlockExtents(const OxDbObjectId& blockId, double& dx, double& dy, double& dz) {
  if (!blockId.isValid()) return Oxad::eInvalidInput;
  PnBlockExtentsCache& cache = PnBlockExtentsCache::instance();
  PnBlockExtentsCache::Size size{};
  if (!cache.find(blockId, size)) {
    const OxDbBlockReference reference(OxGePoint3d::kOrigin, blockId);
    OxGeExtents3d extents;
    // A block whose extents cannot be computed is reported as such, not as a size.
    if (reference.getGeomExtentsBestFit(extents, OxGeMatrix3d::kIdentity) != Oxad::eOk) return Oxad::eInvalidInput;
    size = {std::fabs(extents.maxPoint().x - extents.minPoint().x), std::fabs(extents.maxPoint().y - extents.minPoint().y),
            std::fabs(extents.maxPoint().z - extents.minPoint().z)};
    // Reached only after a successful measurement, so a block that fails is not stored and is
    // measured again on the next call.
    cache.store(blockId, size);
  }
  dx = size[0];
  dy = size[1];
  dz = size[2];
  return Oxad::eOk;
}

// Shared by the three view methods, which differ only in the option ids they pass. A missing
// option reads as -1, which matches neither constant, so the answer is false. On false the scales
// are left untouched.
bool PnDbStructureStyle::viewScale(std::uint32_t viewOption, std::uint32_t sizeOption, std::uint32_t blockOption,
                                   double& xScale, double& yScale, const EvStreamOxad* stream) const {
  if (stream == nullptr) return false;
  const OxDbObjectId block = idOption(blockOption);
  if (!block.isValid()) return false;
  if (intOption(viewOption, -1) != kViewSymbolBlock || intOption(sizeOption, -1) != kSizeRelativeToView) return false;
  double dx = 0.0;
  double dy = 0.0;
  double dz = 0.0;
  const bool measured = getBlockExtents(block, dx, dy, dz) == Oxad::eOk;
  // With a stored percent of 0.1, a view size of 50 and a block 2 high, the scale is 0.1 * 50 / 2
  // = 2.5. The percent is multiplied as stored, so it acts as a fraction. A block that is
  // unmeasured or has no height in Y is drawn at 1.0, and the method still returns true.
  const double scale = !measured || isTiny(dy)
                           ? 1.0
                           : realOption(Opt::kPlanSizePercent, 0.0) * PnLandViewServices::getViewSize(stream) / dy;
  xScale = scale;
  yScale = scale;
  return true;
}

bool PnDbStructureStyle::getPlanSymbolViewScale(double& xScale, double& yScale, const EvStreamOxad* stream) const {
  return viewScale(Opt::kPlanViewOptions, Opt::kPlanSizeType, Opt::kPlanSymbolBlockId, xScale, yScale, stream);
}

bool PnDbStructureStyle::getProfileSymbolViewScale(double& xScale, double& yScale, const EvStreamOxad* stream) const {
  return viewScale(Opt::kProfileViewOptions, Opt::kProfileSizeOptions, Opt::kProfileSymbolBlockId, xScale, yScale,
                   stream);
}

bool PnDbStructureStyle::getSectionSymbolViewScale(double& xScale, double& yScale, const EvStreamOxad* stream) const {
  return viewScale(Opt::kSectionViewOptionsEx, Opt::kSectionSizeOptions, Opt::kSectionSymbolBlockId, xScale, yScale,
                   stream);
}

bool PnDbStructureStyle::createSymbolBlockReference(double& xScale, double& yScale, const EvStreamOxad* context) const {
  return getPlanSymbolViewScale(xScale, yScale, context);
}

bool PnDbStructureStyle::getSymbolScale(double& scale, const EvStreamOxad* context) const {
  if (context == nullptr || !hasPlanSymbolBlock()) return false;
  if (intOption(Opt::kPlanViewOptions, -1) != kViewSymbolBlock ||
      intOption(Opt::kPlanSizeType, -1) != kSizeByDrawingScale)
    return false;
  double a = PnvStyleScale::getStyleScale(context);
  double b = 1.0;
  OxDbDatabase* db = database();
  // Without a settings object the style scale is compared with 1.0 unchanged. With one, a style
  // scale of 40, a unit factor of 2 and a drawing scale of 10 give 20 / 10 = 2.0.
  if (!PnvDrawingSettings::drawingSettingsId(db).isNull()) {
    a /= PnvStyleScale::getUnitFactor(db, 0);
    PnvStyleScale::getDrawingScale(db, b);
  }
  // When the two agree within tolerance, scale is not written although the result is true, so the
  // caller must initialise it.
  if (!isTiny(a - b)) scale = a / b;
  return true;
}

// The target keeps plain pointers to the structure and the stream, so both must outlive it.
PnDbStructureStyle::PlanSymbolTarget PnDbStructureStyle::planSymbolTargetOf(const PnDbStructure& structure,
                                                                          const EvStreamOxad* stream) {
  PlanSymbolTarget target;
  target.structure = &structure;
  target.stream = stream;
  target.curvePass = structure.getCurvePass();
  OxGeExtents3d body;
  // Only coinciding corners are rejected; a body that is flat in one direction still supplies its
  // extents.
  if (structure.getPartBodyExtents(body) == Oxad::eOk && body.isValid() &&
      !body.minPoint().isEqualTo(body.maxPoint(), OxGeContext::gTol)) {
    const OxGeVector3d size = body.maxPoint() - body.minPoint();
    target.bodyExtents = std::array<double, 3>{std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
  }
  std::array<double, 3> dimensions{};
  if (structure.getDimensions(dimensions[0], dimensions[1], dimensions[2]) == Oxad::eOk) target.dimensions = dimensions;
  return target;
}

void PnDbStructureStyle::getPlanSymbolScales(const PlanSymbolTarget& target, double& x, double& y, double& z) const {
  const OxDbObjectId block = idOption(Opt::kPlanSymbolBlockId);
  const double size = realOption(Opt::kPlanSize, 1.0);
  double ex = 1.0;
  double ey = 1.0;
  double ez = 1.0;
  // On failure the three sizes stay 1.0, so the divisions below leave the scale as it is.
  if (getBlockExtents(block, ex, ey, ez) == Oxad::eOk) {
    ex = measure(ex);
    ey = measure(ey);
    ez = measure(ez);
  }
  // Z gets the same factor as X and Y, and the callers derive it from the block's Y size alone,
  // which keeps the block's proportions.
  const auto uniform = [&](double scale) { x = y = z = scale; };
  switch (intOption(Opt::kPlanSizeType, -1)) {
    // A plan size of 6 with a block 3 high gives 2.0 on all axes.
    case kSizeAbsolute: uniform(size / ey); break;
    case kSizeByDrawingScale: {
      double factor = PnvStyleScale::getEntityDrawingScale(target.structure, 0);
      // While curves are collected in the symbol outline pass, the factor is rebuilt from the
      // drawing's own scale and unit factor, replacing the entity's scale. If no drawing scale can
      // be read, the factor, and with it the symbol's scale, becomes 0.
      if (target.curvePass == kSymbolCurvePass && target.stream != nullptr && target.stream->collectsCurves()) {
        // The structure's database comes first, then the style's, then the host's working database
        // for when neither object is in a drawing.
        OxDbDatabase* db = target.structure != nullptr ? target.structure->database() : nullptr;
        if (db == nullptr) db = database();
        if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
        double drawingScale = 0.0;
        factor = PnvStyleScale::getDrawingScale(db, drawingScale) ? drawingScale * PnvStyleScale::getUnitFactor(db, 1)
                                                                  : 0.0;
      }
      uniform(factor * size / ey);
      break;
    }
    case kSizeRelativeToView:
      uniform(realOption(Opt::kPlanSizePercent, 0.0) * PnLandViewServices::getViewSize(target.stream) / ey);
      break;
    case kSizeFixedScale:
      // The incoming value is the fallback for a missing option, so x, y and z must be set before
      // the call.
      x = realOption(Opt::kPlanSymbolBlockXScale, x);
      y = realOption(Opt::kPlanSymbolBlockYScale, y);
      z = realOption(Opt::kPlanSymbolBlockZScale, z);
      break;
    case kSizeToPartDimensions: {
      x = realOption(Opt::kPlanSymbolBlockXScale, x);
      y = realOption(Opt::kPlanSymbolBlockYScale, y);
      z = realOption(Opt::kPlanSymbolBlockZScale, z);
      // Starting from the block's own size makes each ratio 1 when the target has neither extents
      // nor dimensions, leaving just the stored scales. Body extents win over dimensions when both
      // are present.
      std::array<double, 3> dims{ex, ey, ez};
      if (target.bodyExtents.has_value()) dims = *target.bodyExtents;
      else if (target.dimensions.has_value()) dims = *target.dimensions;
      // A stored X scale of 1.5, a body 5 wide and a block 2 wide give 1.5 * 5 / 2 = 3.75. Each
      // axis is fitted separately, so the symbol may be stretched.
      x *= dims[0] / ex;
      y *= dims[1] / ey;
      z *= dims[2] / ez;
      break;
    }
    // An unknown or missing size type leaves the caller's scales as they came in.
    default: break;
  }
}
