// PnSectionViewDrawing.cpp — the section view's parts handed to the view-relative representations.
#include "display/PnSectionViewDrawing.h"

#include "display/PnDbDispRepPipeCSV.h"
#include "display/PnDbDispRepStructureCSV.h"
#include "ev/EvStreamOxad.h"
#include "land/PnDbSampleLine.h"
#include "land/PnLandSectionViewFrame.h"
#include "ox/OxGeExtents2d.h"
#include "ox/OxGeExtents3d.h"
#include "pipe/PnDbPipe.h"
#include "structure/PnDbStructure.h"

namespace {

// A pipe's plan box is its plan centreline's, grown by half its outer width; other
// entities give their extents.
bool planBoxOf(const OxDbEntity& entity, OxGeExtents3d& box) {
  if (const PnDbPipe* pipe = PnDbPipe::cast(&entity)) {
    if (pipe->getPlanExtents(box) != Oxad::eOk || !box.isValid()) return false;
    // The centreline box has no width of its own: an outer height of 2 grows it by 1, so a line
    // that touches only the pipe's wall still meets the box.
    const double half = 0.5 * pipe->getOuterHeight();
    if (half > 0.0) box.expandBy(half);
    return true;
  }
  return entity.getGeomExtents(box) == Oxad::eOk;
}

}  // namespace

// The index keeps a pointer to planBoxOf, through which it gets the box of an entity.
PnSectionViewDrawing::PnSectionViewDrawing() : m_pipes(std::make_unique<PnDbDispRepPipeCSV>()), m_index(&planBoxOf) {}
// Defined here because the header only declares the pipe representation, and unique_ptr needs the
// complete type to delete it.
PnSectionViewDrawing::~PnSectionViewDrawing() = default;

// The structures share the representation the pipes ask for their masks, and its caches.
PnDbDispRepStructureCSV& PnSectionViewDrawing::structures() { return m_pipes->structureRepresentation(); }

bool PnSectionViewDrawing::drawEntity(EvStreamOxad& stream, const OxDbEntity& entity) {
  PnDbDispRep* representation = nullptr;
  if (PnDbPipe::cast(&entity) != nullptr)
    representation = m_pipes.get();
  else if (PnDbStructure::cast(&entity) != nullptr)
    representation = &structures();
  // Hidden entities are refused before the stream is touched, so this early return has nothing to
  // restore.
  if (representation == nullptr || !PnDbDispRepPipeCSV::isVisibleInView(stream, &entity)) return false;
  const OxDbEntity* before = stream.entity();
  stream.setEntity(&entity);
  const bool drawn = representation->drawEntity(stream);
  stream.setEntity(before);
  return drawn;
}

std::size_t PnSectionViewDrawing::draw(OxDbDatabase& db, const PnLandSectionViewFrame& frame,
                                       const PnDbSampleLine& line, EvStreamOxad& stream) {
  std::size_t drawn = 0;
  // The callback captures the counter by reference, so drawParts must finish calling it before it
  // returns. An entity handed over more than once counts each time it draws.
  frame.drawParts(db, line, m_index, stream, [&](const OxDbEntity& entity) {
    if (drawEntity(stream, entity)) ++drawn;
  });
  return drawn;
}

OxGeExtents2d PnSectionViewDrawing::frameExtents(const PnLandSectionViewFrame& frame) {
  const OxGePoint2d low(frame.location.x, frame.location.y);
  // Only height is exaggerated. At location (5,5), offsets -20 to 30 and elevations 100 to 110
  // with exaggeration 2 give a width of 50 and a height of 20, so the high corner is (55,25).
  const OxGePoint2d high(frame.location.x + frame.offsetHigh - frame.offsetLow,
                         frame.location.y + (frame.elevationHigh - frame.elevationLow) * frame.verticalExaggeration);
  return OxGeExtents2d(low, high);
}
