// PnImpStructureBodies.cpp — a structure's part body placed, scaled, sliced, sectioned, outlined and repaired.
#include <memory>
#include <vector>

#include "ev/EvCurveSet.h"
#include "ev/EvOpenScope.h"
#include "ox/OxCmColor.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbBody.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePlane.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnPartDataStatus.h"
#include "parts/PnSolidHiddenLines.h"
#include "structure/PnImpStructure.h"

namespace {

// The colour index of hidden-line edges of structures.
constexpr std::int16_t kHiddenLineColor = 100;

}  // namespace

// Placement turns about the Z axis through the definition's origin first, and the insertion point
// then fills the translation part of that pure rotation. With a quarter turn and a location of
// (10, 5, 0), the local point (1, 0, 0) turns to (0, 1, 0) and lands on (10, 6, 0).
OxGeMatrix3d PnImpStructure::placement() const {
  OxGeMatrix3d matrix = OxGeMatrix3d::rotation(m_rotation, OxGeVector3d::kZAxis);
  matrix.setTranslation(m_location - OxGePoint3d::kOrigin);
  return matrix;
}

Oxad::ErrorStatus PnImpStructure::getTransformedBody(OxDb3dSolid& solid, double sx, double sy, double sz) const {
  const OxDbObject* owner = ownerObject();
  if (owner == nullptr || !owner->objectId().isValid()) return Oxad::ePartBodyUnavailable;
  if (getPartDefId().isValid()) {
    const EvReadScope<PnDbNetworkPartDef> definition(getPartDefId());
    if (definition.isOpen()) definition->getBodySolid(&solid);
  }
  // A single factor of exactly 1 leaves the body unscaled.
  if (sx != 1.0 && sy != 1.0 && sz != 1.0) {
    OxGeExtents3d extents;
    // Scaling has to come before the placement, so that the factors act along the part's own axes.
    // The centre of the extents stays put: with all three factors 2, a body from z 0 to 2 comes to
    // span -1 to 3.
    if (solid.getGeomExtents(extents) == Oxad::eOk) solid.scaleAbout(extents.center(), sx, sy, sz);
  }
  solid.transformBy(placement());
  return Oxad::eOk;
}

// Any failure to copy the part body is reported as nothing to cut; after that the status is the
// one the slice gives.
Oxad::ErrorStatus PnImpStructure::getSlicedBody(const OxGePlane& plane, OxDb3dSolid& solid) const {
  OxDb3dSolid local;
  if (copyPartBody(local) != Oxad::eOk) return Oxad::eNothingToCut;
  // Moved to the insertion point only: sections are cut in the structure's own axes.
  local.transformBy(OxGeMatrix3d::translation(m_location - OxGePoint3d::kOrigin));
  solid.setBody(local.body());
  return solid.slice(plane);
}

// Only the status is of interest: the section is taken through a plain box as large as the owner's
// extents, not through the part body, and the resulting region is dropped on return.
Oxad::ErrorStatus PnImpStructure::getBoxSectionStatus(const OxGePlane& plane) const {
  const auto* entity = dynamic_cast<const OxDbEntity*>(ownerObject());
  if (entity == nullptr) return Oxad::eNothingToCut;
  OxGeExtents3d extents;
  entity->getGeomExtents(extents);
  const OxGeVector3d span = extents.maxPoint() - extents.minPoint();
  OxDb3dSolid box;
  if (const Oxad::ErrorStatus es = box.createBox(span.x, span.y, span.z); es != Oxad::eOk) return es;
  box.transformBy(OxGeMatrix3d::translation(m_location - OxGePoint3d::kOrigin));
  std::unique_ptr<OxDbBody> region;
  return box.getSection(plane, region);
}

Oxad::ErrorStatus PnImpStructure::getHiddenLineEdges(const OxGeVector3d& viewDirection, EvCurveSet& edges) const {
  OxCmColor color;
  color.setColorIndex(kHiddenLineColor);
  // Without a part definition an empty body goes through the same helper, so its status for that
  // case is the result.
  if (!getPartDefId().isValid()) return getSolidHiddenLineEdges(GkiBody(), edges, color, viewDirection);
  OxDb3dSolid body;
  {
    // The inner scope closes the definition once the body is copied out; the edges are then
    // computed from the local solid alone.
    const EvReadScope<PnDbNetworkPartDef> definition(getPartDefId());
    if (!definition.isOpen() || definition->getBodySolid(&body) != Oxad::eOk) return Oxad::ePartBodyUnavailable;
  }
  body.transformBy(placement());
  const GkiBody* locked = body.lockBody();
  if (locked == nullptr) return Oxad::ePartBodyUnavailable;
  // The status is held in a variable so that the unlock runs on failure too; a return between lock
  // and unlock would leave the body locked.
  const Oxad::ErrorStatus es = getSolidHiddenLineEdges(*locked, edges, color, viewDirection);
  body.unlockBody();
  return es;
}

// Succeeds only when at least one solid was rewritten; a block without any gives eKeyNotFound,
// just as a missing definition does.
Oxad::ErrorStatus PnImpStructure::repairLegacyBodySolids() const {
  const OxDbObject* owner = ownerObject();
  if (owner == nullptr || !owner->objectId().isValid() || !getPartDefId().isValid()) return Oxad::eKeyNotFound;
  OxDbObjectId blockId;
  {
    const EvReadScope<PnDbNetworkPartDef> definition(getPartDefId());
    if (!definition.isOpen()) return Oxad::eKeyNotFound;
    // The block id is copied out so that the definition is closed again before its block is opened
    // for writing.
    blockId = definition->getBlockId();
  }
  EvWriteScope<OxDbBlockTableRecord> block(blockId);
  if (!block.isOpen()) return Oxad::eKeyNotFound;
  bool repaired = false;
  for (const OxDbObjectId& entityId : block->entityIds()) {
    // The class is compared on the id, before the entity is opened for writing, and must match
    // exactly.
    if (entityId.objectClass() != OxDb3dSolid::desc()) continue;
    EvWriteScope<OxDb3dSolid> solid(entityId);
    if (!solid.isOpen()) continue;
    std::vector<std::unique_ptr<OxDb3dSolid>> parts;
    if (solid->separateBody(parts) != Oxad::eOk) continue;
    OxDb3dSolid work;
    for (const std::unique_ptr<OxDb3dSolid>& part : parts) {
      // The first piece is copied into the still null solid and later ones are united with it:
      // three pieces take one copy and two unions.
      const Oxad::ErrorStatus es = work.isNull() ? work.copyFrom(*part) : work.booleanUnion(*part);
      if (es != Oxad::eOk) return PnPartDataStatus::eBodyUnionFailed;
    }
    work.setLinetype(OxDb3dSolid::kByBlockLinetype);
    work.setColorIndex(OxCmColor::kByBlock);
    work.setLineWeight(OxDb3dSolid::kLineWeightByBlock);
    solid->copyFrom(work);
    // The by-block properties are set again after the copy, so they hold whatever the copy does
    // with them.
    solid->setLinetype(work.linetype());
    solid->setColorIndex(work.colorIndex());
    solid->setLineWeight(work.lineWeight());
    solid->recordGraphicsModified();
    repaired = true;
  }
  return repaired ? Oxad::eOk : Oxad::eKeyNotFound;
}

Oxad::ErrorStatus PnImpStructure::getGeomExtents(OxGeExtents3d& extents) const {
  if (!getPartDefId().isValid()) return Oxad::eInvalidExtents;
  const EvReadScope<PnDbNetworkPartDef> definition(getPartDefId());
  if (!definition.isOpen()) return Oxad::eInvalidExtents;
  if (const Oxad::ErrorStatus es = definition->getBodyExtents(extents); es != Oxad::eOk) return es;
  // Up to here the extents are in the definition's own coordinates.
  extents.transformBy(placement());
  return Oxad::eOk;
}

// A missing or unopenable definition counts as success and leaves the solid untouched. The body
// stays in the definition's coordinates, as no placement is applied here.
Oxad::ErrorStatus PnImpStructure::getDisplayBody(OxDb3dSolid& solid) const {
  if (!getPartDefId().isValid()) return Oxad::eOk;
  const EvReadScope<PnDbNetworkPartDef> definition(getPartDefId());
  if (!definition.isOpen()) return Oxad::eOk;
  const Oxad::ErrorStatus es = definition->getBodySolid(&solid);
  // Without a kept body the solids of the definition's solid block stand in.
  if (es == PnPartDataStatus::eNoBodyInSolidBlock) return definition->getBodySolids(&solid);
  return es;
}
