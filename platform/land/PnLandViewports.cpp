// PnLandViewports.cpp — viewport transforms and clips of paper-space labels.
#include "land/PnLandViewports.h"

#include "ox/OxDbBlockTable.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbEntity.h"
#include "ox/OxDbViewport.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGiClipBoundary.h"
#include "win/WinNoCase.h"

namespace {

// The name of the block the entity lies in; empty when it does not open.
std::wstring ownerBlockName(const OxDbObjectId& ownerId) {
  // An empty result equals neither space name, so an owner that does not open makes the placement
  // test fail.
  OxDbBlockTableRecord* block = nullptr;
  if (oxdbOpenObject(block, ownerId, OxDb::kForRead) != Oxad::eOk) return {};
  std::wstring name = block->getName();
  block->close();
  return name;
}

}  // namespace

bool PnLandViewports::modelToPaper(const OxDbObjectId& viewportId, OxGeMatrix3d& xform) {
  OxDbViewport* viewport = nullptr;
  if (oxdbOpenObject(viewport, viewportId, OxDb::kForRead) != Oxad::eOk) return false;
  xform = viewport->modelToPaper();
  viewport->close();
  return true;
}

bool PnLandViewports::clipBoundary(const OxDbObjectId& viewportId, OxGiClipBoundary& boundary) {
  OxDbViewport* viewport = nullptr;
  if (oxdbOpenObject(viewport, viewportId, OxDb::kForRead) != Oxad::eOk) return false;
  OxGeExtents3d extents;
  // The status is kept rather than tested at once, so the viewport is closed on both paths.
  const Oxad::ErrorStatus es = viewport->getGeomExtents(extents);
  viewport->close();
  if (es != Oxad::eOk) return false;
  // Filled apart and assigned last: a failure leaves the caller's record alone, and a success
  // leaves none of its earlier values behind.
  OxGiClipBoundary clip;
  clip.normal = OxGeVector3d(0.0, 0.0, 1.0);
  clip.point = OxGePoint3d::kOrigin;
  clip.points = {{extents.minPoint().x, extents.minPoint().y}, {extents.maxPoint().x, extents.maxPoint().y}};
  boundary = clip;
  return true;
}

bool PnLandViewports::isPaperLabelOfModelView(const OxDbEntity& label, const OxDbObjectId& viewId) {
  // Tested first, so the view is opened only for labels in paper space.
  if (!WinNoCase::equals(ownerBlockName(label.blockId()), OXDB_PAPER_SPACE)) return false;
  OxDbEntity* view = nullptr;
  if (oxdbOpenObject(view, viewId, OxDb::kForRead) != Oxad::eOk) return false;
  // The owner id is taken while the view is open; the view is closed before its block is opened.
  const OxDbObjectId viewOwner = view->blockId();
  view->close();
  return WinNoCase::equals(ownerBlockName(viewOwner), OXDB_MODEL_SPACE);
}

bool PnLandViewports::applyViewport(const OxDbEntity& label, const OxDbObjectId& viewId, const OxDbObjectId& viewportId,
                                    OxGeMatrix3d& matrix, OxGiClipBoundary& clip) {
  if (viewportId.isNull() || !isPaperLabelOfModelView(label, viewId)) return false;
  OxGeMatrix3d toPaper;
  // The viewport's transform goes on the right of what the matrix already holds; swapping the
  // factors would change the result.
  if (modelToPaper(viewportId, toPaper)) matrix = matrix * toPaper;
  // The result is not needed: without extents the caller's clip stays, and the answer is still
  // true because it tells of the label's placement.
  clipBoundary(viewportId, clip);
  return true;
}
