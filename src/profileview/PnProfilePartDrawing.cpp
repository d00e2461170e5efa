// PnProfilePartDrawing.cpp — the regeneration over a part's profile views: layer and filter tests, view clips, markers; cropping and joint decisions.
#include "profileview/PnProfilePartDrawing.h"

#include <cmath>
#include <numbers>

#include "ev/EvStreamOxad.h"
#include "land/PnDbProfileViewStyle.h"
#include "land/PnLandProfileViewServices.h"
#include "ox/OxDbLayerTableRecord.h"
#include "ox/OxGiDisplayList.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnvStyleScale.h"
#include "profileview/PnDbDispRepGraphProfileNetworkPart.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"
#include "profileview/PnImpGraphProfileNetworkPart.h"
#include "profileview/PnProfileDrawingSupport.h"
#include "structure/PnDbStructure.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnPipeStyleOptionIds.h"
#include "style/PnStructureStyleOptionIds.h"

using namespace pnprofile;

namespace {

// The base module's layer test: a view on a layer that is off or frozen is not drawn.
bool isLayerHidden(const OxDbObjectId& layerId) {
  // A null layer id, like a layer that does not open, counts as visible, so the view is still
  // drawn.
  if (layerId.isNull()) return false;
  const PnOpenedObject<OxDbLayerTableRecord> layer(layerId, OxDb::kForRead);
  return layer && (layer->isOff() || layer->isFrozen());
}

}  // namespace

// The implementation and the stream are held by reference and must outlive this object.
PnProfilePartDrawing::PnProfilePartDrawing(PnImpGraphProfileNetworkPart& imp, const OxDbObjectId& profilePartId,
                                           EvStreamOxad& stream)
    : m_imp(imp), m_profilePartId(profilePartId), m_stream(stream) {}

void PnProfilePartDrawing::readViewStyle(const PnDbProfileView& view, double& verticalExaggeration, bool& rightToLeft) {
  // Both results are set before the style is opened, so a caller gets usable values even when it
  // does not open.
  verticalExaggeration = 1.0;
  rightToLeft = false;
  const PnOpenedObject<PnDbProfileViewStyle> style(view.styleId(), OxDb::kForRead);
  if (!style) return;
  // A missing, zero or negative exaggeration would flatten or flip the walls.
  if (const double e = realOption(*style, PnDbProfileViewStyle::kVerticalExaggerationAttr);
      std::isfinite(e) && e > tolerance())
    verticalExaggeration = e;
  boolOption(*style, PnDbProfileViewStyle::kRightToLeftAttr, rightToLeft);
}

double PnProfilePartDrawing::viewStyleExaggeration(const PnDbProfileView& view) {
  double exaggeration = 1.0;
  bool rightToLeft = false;
  readViewStyle(view, exaggeration, rightToLeft);
  return exaggeration;
}

void PnProfilePartDrawing::crossingStretch(double angle, double verticalExaggeration, double& across, double& up) {
  // An angle of 0 would divide by zero. Held to 5 degrees it gives 1 / 0.0872, a stretch of about
  // 11.47; a right angle gives 1.
  const double a = angle < kMinCrossingAngle ? kMinCrossingAngle : angle;
  across = 1.0 / std::sin(a);
  up = verticalExaggeration;
}

Oxad::ErrorStatus PnProfilePartDrawing::decideCropping(const OxDbObjectId& networkPartId, bool& crop) {
  crop = false;
  if (networkPartId.isNull()) return Oxad::eNullObjectId;
  const PnOpenedObject<PnDbNetworkPart> part(networkPartId, OxDb::kForRead);
  if (!part) return part.status();
  if (PnDbPipe::cast(part.get()) != nullptr) {
    crop = true;
    return Oxad::eOk;
  }
  // Whatever is not a pipe is treated as a structure, and its style decides.
  const PnOpenedObject<PnDbStructureStyle> style(part->getStyleId(), OxDb::kForRead);
  if (!style) return style.status();
  bool cropped = false;
  if (boolOption(*style, PnStructureStyleOption::kProfileShowCropped, cropped)) crop = cropped;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnProfilePartDrawing::nullStructureHasJointCleanup(const PnDbStructure& structure, bool& flag) {
  flag = false;
  if (!structure.isNullStructure()) return Oxad::eOk;
  // The count starts at 0, so the loop does nothing unless the call below reports pipes.
  int count = 0;
  structure.getConnectedPipeCount(0, count);
  // Slots count from 1, and the search stops at the first pipe whose switch is on. Slots without a
  // valid part, and pipes or styles that do not open, are passed over.
  for (int slot = 1; slot <= count && !flag; ++slot) {
    const OxDbObjectId id = structure.getConnectedPartAt(slot);
    if (!id.isValid()) continue;
    const PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    if (!pipe) continue;
    const PnOpenedObject<PnDbPipeStyle> style(pipe->getStyleId(), OxDb::kForRead);
    if (!style) continue;
    bool on = false;
    if (boolOption(*style, PnPipeStyleOption::kProfileSwitch, on) && on) flag = true;
  }
  return Oxad::eOk;
}

void PnProfilePartDrawing::regenerate(bool fill) {
  const OxDbObjectId partId = m_imp.getNetworkPartId();
  std::vector<OxDbObjectId> viewIds;
  bool isStructure = false;
  bool isPipe = false;
  {
    // The block closes the part before any drawing starts; the draw methods take ids. If the part
    // does not open, the view list stays empty and only the markers are reset.
    const PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForRead);
    if (part) {
      viewIds = part->getProfileViewIds();
      isStructure = PnDbStructure::cast(part.get()) != nullptr;
      isPipe = PnDbPipe::cast(part.get()) != nullptr;
    }
  }
  // Must come before the loop, which registers a marker for each view drawn in this pass.
  m_imp.resetMarkers();
  const EvViewFilter* filter = m_stream.viewFilter();
  for (const OxDbObjectId& viewId : viewIds) {
    const PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForRead);
    if (!view) continue;
    if (isLayerHidden(view->layerId())) continue;
    // The scale is updated ahead of the filter test, so a view that the filter then leaves out has
    // had its scale updated too.
    PnLandProfileViewServices::updateScale(*view, 0, PnvStyleScale::getStyleScale(&m_stream));
    if (PnLandProfileViewServices::isViewExcluded(filter, *view)) continue;
    bool crop = false;
    bool clipped = false;
    // If the crop decision fails or the view has no boundary, the part is drawn unclipped rather
    // than skipped.
    if (PnLandClipBoundary boundary; decideCropping(partId, crop) == Oxad::eOk && crop &&
                                     PnLandProfileViewServices::getClipBoundary(*view, boundary) == Oxad::eOk) {
      if (auto outline = PnLandProfileViewServices::boundaryOutline(boundary)) {
        // The stream takes over the outline. `clipped` is set only after a push, which keeps the
        // pop at the end of the loop matched to it.
        m_stream.pushViewClip(std::move(outline));
        clipped = true;
      }
    }
    if (isStructure || isPipe) {
      const std::uint32_t marker = m_imp.registerMarkerView(viewId);
      // A marker of 0 means none was given; the part is still drawn, just without setting one.
      if (marker != 0) m_stream.setSelectionMarker(marker);
      if (isStructure)
        drawStructureInProfile(partId, viewId, fill);
      else
        drawPipeInProfile(partId, viewId, fill);
      m_stream.endSelectionMarker();
    }
    if (clipped) m_stream.popViewClip();
  }
}

int PnProfilePartDrawing::drawViewParts(const OxDbObjectId& viewId, OxGiDisplayList& list) {
  std::vector<OxDbObjectId> partIds;
  {
    // The view is open only while its part ids are copied, and is closed again before the parts
    // draw.
    const PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForRead);
    if (!view || view->getPartIds(partIds) != Oxad::eOk) return 0;
  }
  PnDbDispRepGraphProfileNetworkPart rep;
  int drawn = 0;
  for (const OxDbObjectId& id : partIds) {
    const PnOpenedObject<PnDbGraphProfileNetworkPart> part(id, OxDb::kForRead);
    if (!part) continue;
    // Each part gets a stream of its own, while all of them write into the one list the caller
    // passed.
    EvStreamOxad stream(EvStreamOxad::Kind::eDraw, part->database());
    stream.setDisplayList(&list);
    stream.setEntity(part.get());
    // Counts only parts for which the representation reports a draw, so the result can be smaller
    // than the view's list of parts.
    if (rep.drawEntity(stream)) ++drawn;
    // Detaches the entity while it is still open; the part closes at the end of this pass of the
    // loop.
    stream.setEntity(nullptr);
  }
  return drawn;
}
