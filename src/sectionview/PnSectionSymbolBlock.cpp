// PnSectionSymbolBlock.cpp — a cut structure's section symbol block, sized by its style and placed in the section view.
#include <cmath>

#include "ev/EvStreamOxad.h"
#include "land/PnDbSectionView.h"
#include "land/PnLandBlockOutline.h"
#include "land/PnLandViewServices.h"
#include "ox/OxDbBlockReference.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeMatrix2d.h"
#include "ox/OxGeTol.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvStyleScale.h"
#include "sectionview/PnImpSectionPipeNetwork.h"
#include "structure/PnDbStructure.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnStyleOptionTable.h"

namespace {

constexpr std::uint32_t kSymbolBlockId = 0x10046130;
constexpr std::uint32_t kBlockXScale = 0x02046131;
constexpr std::uint32_t kBlockYScale = 0x02046132;
constexpr std::uint32_t kBlockZScale = 0x02046133;
constexpr std::uint32_t kSizeOption = 0x0D046135;
constexpr std::uint32_t kSizeX = 0x02046136;
constexpr std::uint32_t kSizeXPercent = 0x02046137;
constexpr std::uint32_t kSizeY = 0x02046138;
constexpr std::uint32_t kSizeYPercent = 0x02046139;
constexpr std::uint32_t kInsertLocation = 0x0D04613A;

// A real option, 1.0 when it cannot be read.
double realOf(const IPnAttributeBin& bin, std::uint32_t id) {
  double value = 1.0;
  if (!PnStyleOptionTable::readReal(bin, id, value)) value = 1.0;
  return value;
}

// A block extent within the tolerance of 0 counts as 1.
double sizeOrOne(double size) { return size <= OxGeContext::gTol.equalPoint() ? 1.0 : size; }

}  // namespace

// Finds the style's block, sizes it by the style's size option, then positions a reference and, on
// request, outlines it. `outlineWanted` works both ways: true on entry asks for the outline, and
// after the attempt it tells whether `outline` was filled. `placement.viewPosition` may be moved
// here, so read it afterwards, not before.
void PnImpSectionPipeNetwork::makeStructureSymbolBlock(Placement& placement, OxDbObjectId& blockId, OxGeVector3d& scale,
                                                       std::unique_ptr<OxDbBlockReference>& reference, bool& made,
                                                       EvPlanOutline& outline, bool& outlineWanted) {
  // The outputs are reset before the first check, so each early return leaves a null block id,
  // unit scale, no reference and `made` false.
  made = false;
  blockId = OxDbObjectId();
  scale = OxGeVector3d(1.0, 1.0, 1.0);
  reference.reset();
  if (placement.draw == nullptr || placement.structure == nullptr || placement.style == nullptr) return;
  const IPnAttributeBin* bin = IPnAttributeBin::of(placement.style);
  if (bin == nullptr) return;
  PnAttribute block(kSymbolBlockId);
  if (bin->getAttribute(block, nullptr) != 0) {
    // The value is read as an object id only for these five kinds; for others `blockId` stays null
    // and the next check returns.
    const std::uint32_t kind = block.kind();
    if (kind == 0x05 || kind == 0x0F || kind == 0x10 || kind == 0x11 || kind == 0x12) blockId = block.objectIdValue();
  }
  if (!blockId.isValid()) return;
  // An unreadable option becomes 0, which takes the default branch of the switch.
  std::int32_t option = 0;
  if (!PnStyleOptionTable::readInt(*bin, kSizeOption, option)) option = 0;
  // Made at the origin and not yet scaled, so the extents measured next are the block's own size;
  // position and scale are set at the end.
  reference = std::make_unique<OxDbBlockReference>(OxGePoint3d::kOrigin, blockId);
  double w = 1.0;
  double h = 1.0;
  if (OxGeExtents3d extents; reference->getGeomExtents(extents) == Oxad::eOk && extents.isValid()) {
    w = sizeOrOne(std::fabs(extents.maxPoint().x - extents.minPoint().x));
    h = sizeOrOne(std::fabs(extents.maxPoint().y - extents.minPoint().y));
  }
  const double sizeX = realOf(*bin, kSizeX);
  const double sizeY = realOf(*bin, kSizeY);
  switch (option) {
    case 1:
      scale = {realOf(*bin, kBlockXScale), realOf(*bin, kBlockYScale), realOf(*bin, kBlockZScale)};
      break;
    case 2:
      // Wanted size over the block's own size: a block 2 wide with `sizeX` 6 gets an x factor of
      // 3.
      scale = {sizeX / w, sizeY / h, 1.0};
      break;
    case 3: {
      const double s = PnLandViewServices::getDrawingScale(placement.draw);
      scale = {realOf(*bin, kSizeXPercent) * s / w, realOf(*bin, kSizeYPercent) * s / h, 1.0};
      break;
    }
    case 4: {
      double diameter = 0.0;
      double length = 0.0;
      double height = 0.0;
      // Only diameter and height are used; `length` is filled but ignored. A diameter of 4 on a
      // block 2 wide, with a style factor of 1, gives an x factor of 2.
      placement.structure->getDimensions(diameter, length, height);
      scale = {realOf(*bin, kBlockXScale) * diameter / w, realOf(*bin, kBlockYScale) * height / h,
               realOf(*bin, kBlockZScale)};
      break;
    }
    default: {
      // Sized in paper units: the structure's display scale factor turns them into the drawing's.
      const double k = PnvStyleScale::getEntityDrawingScale(placement.structure, 0);
      scale = {k * sizeX / w, k * sizeY / h, 1.0};
      break;
    }
  }
  // Applied after the switch so that the view's vertical stretch reaches the y factor of every
  // option; x and z are untouched.
  scale.y *= placement.verticalFactor;
  // Insert location 1 puts the symbol at the sump elevation. If the conversion fails, the position
  // stays as the caller gave it.
  if (std::int32_t insert = 0; PnStyleOptionTable::readInt(*bin, kInsertLocation, insert) && insert == 1 &&
                               placement.view != nullptr) {
    double x = 0.0;
    double y = 0.0;
    bool ok = false;
    if (placement.view->convertToView(0.0, placement.station, placement.structure->getSumpElevation(), x, y, ok) ==
            Oxad::eOk &&
        ok)
      placement.viewPosition = OxGePoint3d(x, y, placement.viewPosition.z);
  }
  made = true;
  reference->setPosition(placement.viewPosition);
  reference->setScaleFactors(scale);
  if (!outlineWanted) return;
  // Cleared before the attempt, so a failed outline reports false while the reference stays made.
  outlineWanted = false;
  EvPlanOutline blockOutline;
  if (PnLandBlockOutline::getBlockOutline(blockId, OxGeVector3d::kZAxis, scale.x, scale.y, scale.z, blockOutline) !=
      Oxad::eOk)
    return;
  outlineWanted = true;
  // The outline is asked for with scale but no position, so it is shifted to where the reference
  // was placed, including any move to the sump.
  blockOutline.transformBy(OxGeMatrix2d::translation(OxGeVector2d(placement.viewPosition.x, placement.viewPosition.y)));
  outline = blockOutline;
}
