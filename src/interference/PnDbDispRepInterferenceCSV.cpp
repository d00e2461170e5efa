// PnDbDispRepInterferenceCSV.cpp — interferences in section views: the clash pieces the cut passes through, as markers and bodies.
#include "interference/PnDbDispRepInterferenceCSV.h"

#include <vector>

#include "display/PnDispRepFiling.h"
#include "ev/EvDisplayComponent.h"
#include "ev/EvStreamOxad.h"
#include "interference/PnDbInterference.h"
#include "interference/PnDbInterferenceStyle.h"
#include "interference/PnDispRepTDataInterferenceCSV.h"
#include "interference/PnInterferenceDrawing.h"
#include "land/PnDbMarkerStyle.h"
#include "land/PnLandSectionServices.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxGeBoundedPlane.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeLine3d.h"
#include "ox/OxGeLineSeg3d.h"
#include "parts/PnOpenedObject.h"

// Draws an interference in a section view by finding where its clash pieces meet the view's cut.
// prepareDraw fills the record with the interference, the cut segment, the stream and the opened
// style; draw reads that record, placing the markers first and then a sphere per piece or the
// whole clash solid. The drawing helpers share projectPiece, which decides whether a piece is
// shown and, for markers and spheres, where. finishDraw releases the style, so prepareDraw must
// come before draw and finishDraw after it.
PN_DEFINE_DB_CLASS(PnDbDispRepInterferenceCSV, PnDbDispRep, L"PN_DISP_REP_INTERFERENCE_PART_SECTION", PnProxy::kObject,
                   25, 2049, -1)
PN_DEFINE_DISP_REP_FILING(PnDbDispRepInterferenceCSV)

namespace {

using Record = PnDispRepTDataInterferenceCSV;

// Gives null for a hidden component as well as for a missing one, so callers need a single test
// before drawing.
const EvDisplayComponent* shownComponent(const Record& record, int index) {
  const EvDisplayComponent* component = record.style->getDisplayComponent(index, PnDbStyle::kSectionView);
  return component != nullptr && component->isVisible() ? component : nullptr;
}

}  // namespace

std::unique_ptr<EvDispRepTData> PnDbDispRepInterferenceCSV::createData() const { return std::make_unique<Record>(); }

int PnDbDispRepInterferenceCSV::prepareDraw(EvStreamOxad& stream, EvDispRepTData& data) {
  if (const int base = PnDbDispRep::prepareDraw(stream, data); base != kPrepareDraw) return base;
  auto* record = Record::cast(&data);
  if (record == nullptr) return kPrepareNothing;
  // The record may still hold the style of an earlier draw, which is let go before a new one is
  // opened into the same field.
  record->releaseStyle();
  record->entity = PnDbInterference::cast(stream.entity());
  if (record->entity == nullptr) return kPrepareNothing;
  // The line itself is not used: the call only tells whether the stream has a section line at all.
  if (OxGeLine3d line; PnLandSectionServices::getSectionLine(stream, line) != Oxad::eOk) return kPrepareHidden;
  OxGePoint3d start, end;
  if (!PnLandSectionServices::getCurrentSegment(stream, start, end)) return kPrepareHidden;
  // The elevations are dropped because the cut is treated as vertical; projectPiece supplies its
  // own lower and upper bounds.
  record->cutStart = start.convert2d();
  record->cutEnd = end.convert2d();
  // projectPiece needs the stream to convert points and the record keeps only its address, so
  // pieces can be projected only while this stream lives.
  record->drawContext = &stream;
  m_current = nullptr;
  if (!PnInterferenceDrawing::openStyle(*record->entity, record->style)) return kPrepareNothing;
  PnInterferenceDrawing::readModelSettings(*record->style, record->modelOptions, record->sizeType,
                                           record->sizeOptions, record->size);
  return kPrepareDraw;
}

std::optional<OxGePoint3d> PnDbDispRepInterferenceCSV::projectPiece(const Record& record, const OxDb3dSolid* piece) {
  OxGeExtents3d extents;
  if (piece == nullptr || record.drawContext == nullptr || !PnInterferenceDrawing::extentsOf(*piece, extents))
    return std::nullopt;
  const OxGeLineSeg3d probe(extents.minPoint(), extents.maxPoint());
  // Three corners span the rectangle: the foot of the cut's start, the foot of its end and the top
  // of its end. For a cut from (0, 0) to (10, 0) and extents from (4, -1, 2) to (6, 1, 4), the
  // diagonal crosses y = 0 at (5, 0, 3), which is inside, so that point goes on to be converted.
  const OxGePoint3d origin(record.cutEnd.x, record.cutEnd.y, -kCutReach);
  const OxGeBoundedPlane cut(OxGePoint3d(record.cutStart.x, record.cutStart.y, -kCutReach), origin,
                             OxGePoint3d(record.cutEnd.x, record.cutEnd.y, kCutReach));
  OxGePoint3d point;
  if (!cut.isValid() || !probe.intersectWith(cut, point)) return std::nullopt;
  if (PnLandSectionServices::toSectionDrawingPoint(*record.drawContext, point, record.entity->database()) != Oxad::eOk)
    return std::nullopt;
  return point;
}

bool PnDbDispRepInterferenceCSV::draw(EvStreamOxad& stream, EvDispRepTData& data) {
  const auto* record = Record::cast(&data);
  if (record == nullptr || record->entity == nullptr || record->style == nullptr) return false;
  drawMarkers(stream, *record);
  if (const EvDisplayComponent* body = shownComponent(*record, PnDbInterferenceStyle::kModelBodyComponent)) {
    // Both helpers below dereference m_current, so it has to be set before either is called.
    m_current = body;
    if (record->modelOptions == PnDbInterferenceStyle::kDrawSpheres)
      drawSpheres(stream, *record);
    else
      drawClashSolid(stream, *record);
  }
  return true;
}

int PnDbDispRepInterferenceCSV::finishDraw(EvStreamOxad& stream, EvDispRepTData& data) {
  if (auto* record = Record::cast(&data)) record->releaseStyle();
  // The pointer came from the style just released, so it must not outlive this call.
  m_current = nullptr;
  return PnDbDispRep::finishDraw(stream, data);
}

void PnDbDispRepInterferenceCSV::drawMarkers(EvStreamOxad& stream, const Record& record) {
  const EvDisplayComponent* component = shownComponent(record, PnDbInterferenceStyle::kMarkerComponent);
  if (component == nullptr) return;
  m_current = component;
  const OxDbObjectId markerId = PnInterferenceDrawing::markerStyleId(*record.style);
  std::vector<std::unique_ptr<OxDb3dSolid>> pieces;
  if (!PnInterferenceDrawing::clashPieces(*record.entity, pieces) || !markerId.isValid()) return;
  const PnOpenedObject<PnDbMarkerStyle> marker(markerId, OxDb::kForRead, PnDbMarkerStyle::desc());
  if (!marker) return;
  const double scale = stream.scaleMatrix().scale();
  const OxGeMatrix3d transform = stream.transformMatrix();
  PnLandSectionData section;
  if (PnLandSectionServices::getSectionData(stream, section) != Oxad::eOk) return;
  // The returns above all come before the component is applied, so none of them leaves it on the
  // stream. From here on restoreComponent has to be reached.
  if (!stream.applyComponent(component, PnDbInterferenceStyle::kMarkerComponent)) return;
  for (const std::unique_ptr<OxDb3dSolid>& piece : pieces)
    if (const std::optional<OxGePoint3d> point = projectPiece(record, piece.get()))
      marker->drawMarker(stream, *point, scale, PnDbMarkerStyle::kViewMode, &PnLandMarkerOptions::sharedDefault(),
                         transform, &section);
  stream.restoreComponent();
}

void PnDbDispRepInterferenceCSV::drawSpheres(EvStreamOxad& stream, const Record& record) {
  std::vector<std::unique_ptr<OxDb3dSolid>> pieces;
  if (!PnInterferenceDrawing::clashPieces(*record.entity, pieces)) return;
  const OxDbObjectId material = PnInterferenceDrawing::renderMaterial(*record.entity);
  const double rotation = record.entity->getRotation();
  for (const std::unique_ptr<OxDb3dSolid>& piece : pieces) {
    const std::optional<OxGePoint3d> point = projectPiece(record, piece.get());
    OxGeExtents3d extents;
    // A piece the cut misses has no point and gets no sphere. Point and extents are both read
    // before makeSphere receives the piece as a non-const argument.
    if (!point || !PnInterferenceDrawing::extentsOf(*piece, extents)) continue;
    piece->setMaterial(material, true);
    if (!PnInterferenceDrawing::makeSphere(*piece, extents, record.sizeType, record.size, rotation, *point)) continue;
    PnInterferenceDrawing::giveComponentProperties(*piece, *m_current);
    PnInterferenceDrawing::drawSolid(stream, *piece, PnDbInterferenceStyle::kModelBodyComponent);
  }
}

void PnDbDispRepInterferenceCSV::drawClashSolid(EvStreamOxad& stream, const Record& record) {
  std::unique_ptr<OxDb3dSolid> copy = record.entity->getSolid();
  // The solid is tested as one body with one diagonal, unlike markers and spheres, which are
  // tested piece by piece. The point only decides whether to draw; its coordinates are not used.
  if (copy == nullptr || !projectPiece(record, copy.get())) return;
  // getSolid handed out a copy, so these properties do not reach the solid stored in the
  // interference.
  PnInterferenceDrawing::giveComponentProperties(*copy, *m_current);
  copy->setMaterial(PnInterferenceDrawing::renderMaterial(*record.entity), true);
  PnInterferenceDrawing::drawSolid(stream, *copy, PnDbInterferenceStyle::kModelBodyComponent);
}

bool PnDbDispRepInterferenceCSV::isVisibleInView(const EvStreamOxad& stream, const OxDbEntity* entity) {
  const PnDbInterference* interference = PnDbInterference::cast(entity);
  if (interference == nullptr) return true;
  OxDbObjectId one, two;
  interference->getPartOneId(one);
  interference->getPartTwoId(two);
  return !PnLandSectionServices::viewHidesObject(stream, one) && !PnLandSectionServices::viewHidesObject(stream, two);
}
