// PnLandOutlineCapture.cpp — plan outline capture.
#include "land/PnLandOutlineCapture.h"

#include <vector>

#include "ev/EvPlanOutline.h"
#include "ox/OxDbEntity.h"
#include "ox/OxGeExtents3d.h"

namespace {

// Draws an entity's plan outline by the first means that applies: the tracer if one is set, else
// the registered class drawings in turn, else the rectangle of its extents. Tracer and drawings
// are shared by all callers and made on first use, so they can be set during static
// initialization.
PnLandOutlineCapture::Tracer& tracer() {
  static PnLandOutlineCapture::Tracer current;
  return current;
}

std::vector<PnLandOutlineCapture::Tracer>& classDrawings() {
  static std::vector<PnLandOutlineCapture::Tracer> drawings;
  return drawings;
}

Oxad::ErrorStatus traceExtents(const OxDbEntity& entity, EvPlanOutline& outline) {
  OxGeExtents3d extents;
  if (const Oxad::ErrorStatus es = entity.getGeomExtents(extents); es != Oxad::eOk) return es;
  const OxGePoint3d lower = extents.minPoint();
  const OxGePoint3d upper = extents.maxPoint();
  // The heights are dropped: extents from (0, 0, 5) to (4, 3, 9) give a 4 by 3 rectangle.
  outline.appendRing(EvPlanRing::rectangle({lower.x, lower.y}, {upper.x, upper.y}));
  return Oxad::eOk;
}

}  // namespace

Oxad::ErrorStatus PnLandOutlineCapture::capture(const OxDbEntity& entity, const OxGeVector3d& direction,
                                                EvPlanOutline& outline) {
  // The length of the direction does not matter, but its sense does: -Z is refused.
  if (!direction.isCodirectionalTo(OxGeVector3d::kZAxis)) return Oxad::eInvalidInput;
  Oxad::ErrorStatus es = Oxad::eOk;
  if (tracer()) {
    es = tracer()(entity, outline);
  } else {
    // This starting value sends an entity to the extents when no drawing is registered.
    es = Oxad::eNotApplicable;
    // A drawing that fails with another status also ends the search, and the extents do not cover
    // up its error.
    for (const Tracer& drawing : classDrawings())
      if ((es = drawing(entity, outline)) != Oxad::eNotApplicable) break;
    if (es == Oxad::eNotApplicable) es = traceExtents(entity, outline);
  }
  if (es != Oxad::eOk) return es;
  return outline.isUsable() ? Oxad::eOk : Oxad::eInvalidExtents;
}

PnLandOutlineCapture::Tracer PnLandOutlineCapture::setTracer(Tracer replacement) {
  Tracer previous = std::move(tracer());
  tracer() = std::move(replacement);
  return previous;
}

void PnLandOutlineCapture::addClassDrawing(Tracer drawing) {
  // An empty function is dropped, since calling it in capture would throw.
  if (drawing) classDrawings().push_back(std::move(drawing));
}
