// PnImpStructureSizes.cpp — a structure's sizes from its part data, its bounding shape and sump, body extents and plan footprint.
#include <cmath>

#include "catalog/PnDataField.h"
#include "catalog/PnDataFieldHeader.h"
#include "ev/EvCurveSet.h"
#include "ev/EvOpenScope.h"
#include "ev/EvPlanOutline.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbEntity.h"
#include "ox/OxGeExtents3d.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnGeUtils.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"
#include "structure/PnStructureStatus.h"

namespace {

// The data type of text fields.
constexpr std::uint32_t kTextDataType = 4;
// The footprint of a structure that tells nothing of its size.
constexpr double kFallbackFootprintRadius = 0.5;

// Decides whether a part's size is looked up as a diameter or as a width.
bool isCircular(std::uint32_t shape) { return shape == PnBoundingShape::eCylinder || shape == PnBoundingShape::eSphere; }

}  // namespace

double PnImpStructure::getHeight() const { return getPartDataDouble(PnContextId::eStructHeight, 0); }
double PnImpStructure::getLength() const { return getPartDataDouble(PnContextId::eStructLength, 0); }
double PnImpStructure::getInnerLength() const { return getPartDataDouble(PnContextId::eStructInnerLength, 0); }

double PnImpStructure::getDiameterOrWidth() const {
  return getPartDataDouble(isCircular(getBoundingShape()) ? PnContextId::eStructDiameter : PnContextId::eStructWidth, 0);
}

double PnImpStructure::getInnerDiameterOrWidth() const {
  return getPartDataDouble(
      isCircular(getBoundingShape()) ? PnContextId::eStructInnerDiameter : PnContextId::eStructInnerWidth, 0);
}

double PnImpStructure::getSumpElevation() const {
  // By elevation the stored value holds whatever the rim does. Otherwise the sump hangs below the
  // rim: a rim at 105 with a height of 6 gives 99, and raising the rim raises the sump.
  if (m_sumpControl == kSumpByElevation) return m_sumpElevation;
  return m_location.z - getPartDataDouble(PnContextId::eStructRimToSumpHeight, 0);
}

std::uint32_t PnImpStructure::getBoundingShape() const {
  // The part data wins when it holds the shape as text, and the result is kept in m_boundingShape
  // even though the method is const. With no such field the last known shape is returned.
  const PnDataField* field = getPartDataFieldValue(PnContextId::eStructBoundingShape, 0);
  if (field != nullptr && field->getHeader() != nullptr && field->getHeader()->getDataType() == kTextDataType)
    m_boundingShape = static_cast<std::uint32_t>(PnNetworkPartEnumMapMgr::getBoundingShapeId(field->getStringValue()));
  return m_boundingShape;
}

Oxad::ErrorStatus PnImpStructure::getDimensions(double& diameterOrWidth, double& length, double& height) const {
  height = getPartDataDouble(PnContextId::eStructHeight, 0);
  const bool circular = isCircular(getBoundingShape());
  diameterOrWidth = getPartDataDouble(circular ? PnContextId::eStructDiameter : PnContextId::eStructWidth, 0);
  // A round structure has no length of its own to look up, so a diameter of 1.2 is also its
  // length.
  length = circular ? diameterOrWidth : getPartDataDouble(PnContextId::eStructLength, 0);
  // The three outputs are filled in either case; the status tells that at least one of them is not
  // above 0.
  if (height > 0.0 && diameterOrWidth > 0.0 && length > 0.0) return Oxad::eOk;
  return PnStructureStatus::eMissingDimension;
}

OxDbObjectId PnImpStructure::getPartBlockId() const {
  if (!getPartDefId().isValid()) return OxDbObjectId::kNull;
  const EvReadScope<PnDbNetworkPartDef> definition(getPartDefId());
  return definition.isOpen() ? definition->getBlockId() : OxDbObjectId::kNull;
}

OxDbObjectId PnImpStructure::getPartBodyBlockId() const {
  if (!getPartDefId().isValid()) return OxDbObjectId::kNull;
  const EvReadScope<PnDbNetworkPartDef> definition(getPartDefId());
  return definition.isOpen() ? definition->getSolidBlockId() : OxDbObjectId::kNull;
}

Oxad::ErrorStatus PnImpStructure::getPartBodyExtents(OxGeExtents3d& extents) const {
  // The definition is open for reading just as long as this scope lives.
  const EvReadScope<PnDbNetworkPartDef> definition(getPartDefId());
  if (!definition.isOpen()) return definition.status();
  return definition->getBodyExtents(extents);
}

std::unique_ptr<EvCurveSet> PnImpStructure::createViewDefObject() const {
  if (!getPartDefId().isValid()) return nullptr;
  const EvReadScope<PnDbNetworkPartDef> definition(getPartDefId());
  return definition.isOpen() ? definition->createViewDefObject() : nullptr;
}

// The layer is set on the entities inside the part definition's block, not on the structure
// itself.
Oxad::ErrorStatus PnImpStructure::setPartBlockLayer(const OxDbObjectId& layerId) {
  const EvWriteScope<OxDbBlockTableRecord> block(getPartBlockId());
  if (!block.isOpen()) return block.status();
  // An entity that fails doesn't stop the others; the last failure is the one returned.
  Oxad::ErrorStatus status = Oxad::eOk;
  for (const OxDbObjectId& id : block->entityIds()) {
    const EvWriteScope<OxDbEntity> entity(id);
    if (!entity.isOpen()) {
      status = entity.status();
      continue;
    }
    if (const Oxad::ErrorStatus es = entity->setLayer(layerId); es != Oxad::eOk) status = es;
  }
  return status;
}

// An outline built from the structure's own sizes, with the database and change generation it was
// made for; it holds as long as both still match.
struct PnImpStructure::DisplaySizeCache {
  const OxDbDatabase* database = nullptr;
  std::uint64_t changeGeneration = 0;
  EvPlanOutline outline;
};

void PnImpStructure::getDisplaySize(EvPlanOutline& outline) const {
  // Rings the caller brings along are taken as the answer and are not added to.
  if (!outline.isEmpty()) return;
  const OxDbDatabase* db = database();
  const std::uint64_t generation = db != nullptr ? db->changeGeneration() : 0;
  // A structure outside a database has no generation to compare with, so its outline is built
  // afresh on every call.
  if (m_displaySize != nullptr && db != nullptr && m_displaySize->database == db &&
      m_displaySize->changeGeneration == generation) {
    outline.appendRings(m_displaySize->outline);
    return;
  }
  m_displaySize.reset();
  const OxGePoint2d at = m_location.convert2d();
  const double tol = OxGeContext::gTol.equalPoint();
  const double width = getDiameterOrWidth();
  const double length = getLength();
  const std::uint32_t shape = getBoundingShape();
  // A box needs both sizes. One with a width of 2 and no length falls through to the next branch
  // and gets a circle of radius 1, as a round shape of that diameter would.
  if (shape == PnBoundingShape::eBox && PnGeUtils::fuzzyGreaterThan(width, 0.0, tol) &&
      PnGeUtils::fuzzyGreaterThan(length, 0.0, tol))
    outline.appendRing(EvPlanRing::rotatedRectangle(at, width, length, m_rotation));
  else if (PnGeUtils::fuzzyGreaterThan(width, 0.0, tol))
    outline.appendRing(EvPlanRing::circle(at, width * 0.5));
  if (!outline.isEmpty()) {
    // Kept only when it comes from the structure's own sizes: the outlines below follow
    // the body's block, which changes apart from the drawing's objects.
    if (db != nullptr) {
      // The rings are copied, so what the caller does with its outline later doesn't reach the
      // cache.
      auto made = std::make_shared<DisplaySizeCache>();
      made->database = db;
      made->changeGeneration = generation;
      made->outline.appendRings(outline);
      m_displaySize = std::move(made);
    }
    return;
  }
  // The body's extent in the part's own coordinates decides.
  if (OxGeExtents3d body; getPartBodyExtents(body) == Oxad::eOk && body.isValid()) {
    // Differences of the corners, so where the body lies in its own coordinates doesn't matter;
    // the footprint is centred on the structure's location.
    const double dx = std::fabs(body.maxPoint().x - body.minPoint().x);
    const double dy = std::fabs(body.maxPoint().y - body.minPoint().y);
    // A body that is flat in either plan direction is passed over for the fallback circle.
    if (dx > tol && dy > tol) {
      if (shape == PnBoundingShape::eBox) outline.appendRing(EvPlanRing::rotatedRectangle(at, dx, dy, m_rotation));
      else outline.appendRing(EvPlanRing::circle(at, std::min(dx, dy) * 0.5));
      return;
    }
  }
  // Reached when neither the sizes nor the body gave anything, so the caller gets at least one
  // ring.
  outline.appendRing(EvPlanRing::circle(at, kFallbackFootprintRadius));
}
