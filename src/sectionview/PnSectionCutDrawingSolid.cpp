// PnSectionCutDrawingSolid.cpp — a cut structure's body as a transient solid placed in the section view, and its outline.
#include <cmath>

#include "ox/OxDb3dSolid.h"
#include "ox/OxGeMatrix2d.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGeTol.h"
#include "profileview/PnViewPartGeometry.h"
#include "sectionview/PnImpSectionPipeNetwork.h"
#include "structure/PnDbStructure.h"

namespace {

// The colour index the hidden-line edges of structures are given.
constexpr std::int16_t kEdgeColor = 100;

double tolerance() { return OxGeContext::gTol.equalPoint(); }

// The outline the solid's hidden-line edges enclose seen down the view (the body locked
// for the service); false when the service is missing or fails, or the edges enclose nothing.
bool hiddenLineOutline(const OxDb3dSolid& solid, EvPlanOutline& outline) {
  if (solid.lockBody() == nullptr) return false;
  const Oxad::ErrorStatus es = solidEdgeOutline(solid, kEdgeColor, -OxGeVector3d::kZAxis, outline);
  solid.unlockBody();
  return es == Oxad::eOk && !outline.isEmpty();
}

}  // namespace

void PnImpSectionPipeNetwork::makeStructureSectionSolid(const Placement& placement, OxDb3dSolid& solid, bool& made,
                                                        EvPlanOutline& outline, bool& outlineWanted) {
  made = false;
  if (placement.structure == nullptr) return;
  OxGeVector3d sight = placement.direction.perpVector();
  if (placement.station <= tolerance()) sight = -sight;
  const OxDbObjectId structureId = placement.structure->objectId();
  const double factor = placement.verticalFactor;
  const PnViewOutlineCache::Key key{structureId, placement.structure->getRotation(), std::atan2(sight.y, sight.x),
                                    factor};
  // The turned and stretched body is kept with its outline: each draw places a copy.
  if (const GkiBody* body = m_sectionSolidOutlines.findBody(key); body != nullptr) {
    if (solid.setBody(*body) != Oxad::eOk) return;
  } else {
    if (makePartRotationTransform(structureId, sight, solid) != Oxad::eOk || solid.isNull()) return;
    if (std::fabs(factor - 1.0) > tolerance() &&
        solid.scaleAbout(OxGePoint3d::kOrigin, 1.0, factor, 1.0) != Oxad::eOk)
      return;
    m_sectionSolidOutlines.keepBody(key, solid.body());
  }
  // The outline is taken before the move: seen down the view, moving the solid only moves
  // its outline, so one kept outline serves every position.
  const EvPlanOutline* kept = nullptr;
  EvPlanOutline seen;
  if (outlineWanted) {
    outlineWanted = false;
    kept = m_sectionSolidOutlines.find(key);
    if (kept == nullptr && hiddenLineOutline(solid, seen)) {
      m_sectionSolidOutlines.keep(key, seen);
      kept = &seen;
    }
  }
  const OxGePoint3d& at = placement.viewPosition;
  if (solid.transformBy(OxGeMatrix3d::translation(at.asVector())) != Oxad::eOk) return;
  made = true;
  if (kept == nullptr) return;
  outline = *kept;
  outline.transformBy(OxGeMatrix2d::translation(OxGeVector2d(at.x, at.y)));
  outlineWanted = true;
}
