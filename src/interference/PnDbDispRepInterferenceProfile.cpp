// PnDbDispRepInterferenceProfile.cpp — interferences in profile views: a marker per clash piece in every view that shows it.
#include "interference/PnDbDispRepInterferenceProfile.h"

#include <vector>

#include "display/PnDispRepFiling.h"
#include "ev/EvDisplayComponent.h"
#include "ev/EvStreamOxad.h"
#include "interference/PnDbInterference.h"
#include "interference/PnDbInterferenceStyle.h"
#include "interference/PnDispRepTDataInterference.h"
#include "interference/PnInterferenceDrawing.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbMarkerStyle.h"
#include "land/PnDbProfileView.h"
#include "land/PnLandProfileViewServices.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxGeExtents3d.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"

// Marks an interference's clash pieces in the drawing's profile views. prepareDraw opens the style
// and makes the scratch pipe; draw hands the pieces one after another to drawPieceMarkers, which
// turns a piece's centre into a station on a view's alignment and then into a point on that view's
// graph. The pipe serves only to compute stations, and without it no marker is drawn. finishDraw
// gives up style and pipe, so the three calls belong in that order.
PN_DEFINE_DB_CLASS(PnDbDispRepInterferenceProfile, PnDbDispRep, L"PN_DISP_REP_INTERFERENCE_PART_PROFILE",
                   PnProxy::kObject, 25, 2048, -1)
PN_DEFINE_DISP_REP_FILING(PnDbDispRepInterferenceProfile)

namespace {

using Record = PnDispRepTDataInterference;

// Whether the point lies in the rectangle spanned by the two corners, boundary included.
bool inRectangle(const OxGePoint2d& p, const OxGePoint2d& a, const OxGePoint2d& b) {
  // Sorting each pair of coordinates makes the order of the corners irrelevant. With corners (0,
  // 50) and (100, 10), the point (100, 30) is inside, since 100 <= 100 and 10 <= 30 <= 50, while
  // (101, 30) is not.
  return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
         p.y <= std::max(a.y, b.y);
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares PnDbPipe,
// and unique_ptr needs the complete type to delete it.
PnDbDispRepInterferenceProfile::PnDbDispRepInterferenceProfile() = default;
PnDbDispRepInterferenceProfile::~PnDbDispRepInterferenceProfile() = default;

std::unique_ptr<EvDispRepTData> PnDbDispRepInterferenceProfile::createData() const {
  return std::make_unique<Record>();
}

int PnDbDispRepInterferenceProfile::prepareDraw(EvStreamOxad& stream, EvDispRepTData& data) {
  if (const int base = PnDbDispRep::prepareDraw(stream, data); base != kPrepareDraw) return base;
  auto* record = Record::cast(&data);
  if (record == nullptr) return kPrepareNothing;
  record->releaseStyle();
  record->entity = PnDbInterference::cast(stream.entity());
  if (record->entity == nullptr) return kPrepareNothing;
  m_current = nullptr;
  m_scratchPipe.reset();
  m_scratchPipe = std::make_unique<PnDbPipe>();
  // The pipe already exists when this fails; it then stays until the next prepareDraw, finishDraw
  // or the destructor.
  if (!PnInterferenceDrawing::openStyle(*record->entity, record->style)) return kPrepareNothing;
  return kPrepareDraw;
}

bool PnDbDispRepInterferenceProfile::draw(EvStreamOxad& stream, EvDispRepTData& data) {
  const auto* record = Record::cast(&data);
  if (record == nullptr || record->entity == nullptr || record->style == nullptr) return false;
  m_current = record->style->getDisplayComponent(PnDbInterferenceStyle::kMarkerComponent, PnDbStyle::kProfileView);
  if (m_current == nullptr || !m_current->isVisible()) return true;
  std::vector<std::unique_ptr<OxDb3dSolid>> pieces;
  if (!PnInterferenceDrawing::clashPieces(*record->entity, pieces)) return true;
  for (std::unique_ptr<OxDb3dSolid>& piece : pieces) {
    drawPieceMarkers(stream, *record, *piece);
    // Each solid is freed as soon as its markers are done, so only the remaining ones still take
    // up memory.
    piece.reset();
  }
  return true;
}

int PnDbDispRepInterferenceProfile::finishDraw(EvStreamOxad& stream, EvDispRepTData& data) {
  if (auto* record = Record::cast(&data)) record->releaseStyle();
  m_current = nullptr;
  m_scratchPipe.reset();
  return PnDbDispRep::finishDraw(stream, data);
}

int PnDbDispRepInterferenceProfile::drawPieceMarkers(EvStreamOxad& stream, const Record& record,
                                                     const OxDb3dSolid& piece) {
  const OxDbObjectId markerId = PnInterferenceDrawing::markerStyleId(*record.style);
  if (!markerId.isValid() || m_scratchPipe == nullptr) return 0;
  const PnOpenedObject<PnDbMarkerStyle> marker(markerId, OxDb::kForRead, PnDbMarkerStyle::desc());
  OxGeExtents3d extents;
  if (!marker || !PnInterferenceDrawing::extentsOf(piece, extents)) return 0;
  const double scale = stream.scaleMatrix().scale();
  const OxGePoint3d centre = PnInterferenceDrawing::centreOf(extents);
  const OxGeMatrix3d transform = stream.transformMatrix();
  PnLandMarkerOptions options;
  options.drawFlags = PnInterferenceDrawing::kMarkerDrawFlags;
  std::vector<OxDbObjectId> views;
  PnLandProfileViewServices::getProfileViewIds(record.entity->database(), views);
  int drawn = 0;
  for (const OxDbObjectId& viewId : views) {
    const PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForRead, PnDbProfileView::desc());
    if (!view) continue;
    const PnOpenedObject<PnDbAlignment> alignment(view->alignmentId(), OxDb::kForRead, PnDbAlignment::desc());
    if (!alignment) continue;
    double station = 0.0, offset = 0.0;
    bool beyond = false;
    // When the call sets beyond, this view is skipped. The offset is not looked at, so a sideways
    // distance alone sets no limit in this method.
    if (m_scratchPipe->getPointStationOffset(view->alignmentId(), centre, station, offset, beyond) != Oxad::eOk ||
        beyond)
      continue;
    double firstStation = 0.0, lastStation = 0.0, low = 0.0, high = 0.0;
    if (view->getStationRange(firstStation, lastStation) != Oxad::eOk ||
        view->getElevationRange(low, high) != Oxad::eOk)
      continue;
    OxGePoint2d at, cornerA, cornerB;
    // The graph's corners go through the same conversion as the marker point, so all three are
    // compared in the same coordinates, wherever the view stands and however it scales elevations.
    if (view->stationElevationToPoint(station, centre.z, at) != Oxad::eOk ||
        view->stationElevationToPoint(firstStation, high, cornerA) != Oxad::eOk ||
        view->stationElevationToPoint(lastStation, low, cornerB) != Oxad::eOk || !inRectangle(at, cornerA, cornerB))
      continue;
    // The scope is entered only after every test has passed, so a skip above leaves none open.
    // leaveComponentScope below runs whether or not the marker was drawn.
    if (!stream.enterComponentScope(m_current, PnDbInterferenceStyle::kMarkerComponent, OxDbObjectId::kNull))
      continue;
    if (marker->drawMarker(stream, OxGePoint3d(at.x, at.y, 0.0), scale, PnDbMarkerStyle::kViewMode, &options,
                           transform, nullptr) == Oxad::eOk)
      ++drawn;
    stream.leaveComponentScope();
  }
  return drawn;
}
