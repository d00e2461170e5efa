// PnDbDispRepInterference.cpp — interferences in plan and model: markers at the clash pieces, the clash solid or spheres.
#include "interference/PnDbDispRepInterference.h"

#include <vector>

#include "display/PnDispRepFiling.h"
#include "ev/EvDisplayComponent.h"
#include "ev/EvStreamOxad.h"
#include "interference/PnDbInterference.h"
#include "interference/PnDbInterferenceStyle.h"
#include "interference/PnDispRepTDataInterference.h"
#include "interference/PnInterferenceDrawing.h"
#include "land/PnDbMarkerStyle.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxEditor.h"
#include "ox/OxGeExtents3d.h"
#include "parts/PnOpenedObject.h"

// Draws an interference in three steps that share one record: prepareDraw fills it with the
// entity, the opened style, the view choice and the body settings, draw reads it, and finishDraw
// releases the style. Drawing runs the markers first and then the body, and each step is skipped
// when its component is missing or hidden. Markers and spheres work on the separate pieces of the
// clash, the plain body on one solid. m_current carries the chosen component to the helpers that
// style the solids.
PN_DEFINE_DB_CLASS(PnDbDispRepInterference, PnDbDispRep, L"PN_DISP_REP_INTERFERENCE_PART", PnProxy::kObject, 25, 2047, -1)
PN_DEFINE_DISP_REP_FILING(PnDbDispRepInterference)

namespace {

using Record = PnDispRepTDataInterference;

// The style's component of the record's view when it is shown; null otherwise.
const EvDisplayComponent* shownComponent(const Record& record, int index) {
  // The same component index leads to different settings in plan and model, so the record's plan
  // flag must be set before this is called.
  const int view = record.plan ? PnDbStyle::kPlanView : PnDbStyle::kModelView;
  const EvDisplayComponent* component = record.style->getDisplayComponent(index, view);
  return component != nullptr && component->isVisible() ? component : nullptr;
}

}  // namespace

std::unique_ptr<EvDispRepTData> PnDbDispRepInterference::createData() const { return std::make_unique<Record>(); }

bool PnDbDispRepInterference::isPlanDrawing(const EvStreamOxad& stream) {
  // The command is tested before the direction: code 0 during 3DORBIT still gives false, and so
  // the model components. Without such a command, codes 0 and 1 give true and code 2 gives false.
  const std::wstring command = oxedEditor()->activeCommandName();
  if (command == L"3DORBIT" || command == L"EVOBJECTVIEWER") return false;
  const int code = stream.viewDirectionCode();
  return code == 0 || code == 1;
}

int PnDbDispRepInterference::prepareDraw(EvStreamOxad& stream, EvDispRepTData& data) {
  // Another result from the base class is passed on unchanged, before the record is touched.
  if (const int base = PnDbDispRep::prepareDraw(stream, data); base != kPrepareDraw) return base;
  m_current = nullptr;
  auto* record = Record::cast(&data);
  if (record == nullptr) return kPrepareNothing;
  // Released before the entity is looked at, so a reused record does not carry the earlier style
  // past an early return.
  record->releaseStyle();
  record->entity = PnDbInterference::cast(stream.entity());
  if (record->entity == nullptr) return kPrepareNothing;
  if (!PnInterferenceDrawing::openStyle(*record->entity, record->style)) return kPrepareNothing;
  record->plan = isPlanDrawing(stream);
  // Read for plan views too, because drawModelBody runs in both views and picks spheres or solid
  // from these values.
  PnInterferenceDrawing::readModelSettings(*record->style, record->modelOptions, record->sizeType,
                                           record->sizeOptions, record->size);
  return kPrepareDraw;
}

bool PnDbDispRepInterference::draw(EvStreamOxad& stream, EvDispRepTData& data) {
  const auto* record = Record::cast(&data);
  if (record == nullptr || record->entity == nullptr || record->style == nullptr) return false;
  drawMarkers(stream, *record);
  drawModelBody(stream, *record);
  // True says that entity and style were there, not that something was drawn: both steps may have
  // returned early.
  return true;
}

int PnDbDispRepInterference::finishDraw(EvStreamOxad& stream, EvDispRepTData& data) {
  // The style stays open from prepareDraw to here, since the components used in drawing are
  // reached through it.
  if (auto* record = Record::cast(&data)) record->releaseStyle();
  return PnDbDispRep::finishDraw(stream, data);
}

void PnDbDispRepInterference::drawMarkers(EvStreamOxad& stream, const Record& record) {
  const EvDisplayComponent* component = shownComponent(record, PnDbInterferenceStyle::kMarkerComponent);
  if (component == nullptr) return;
  m_current = component;
  const OxDbObjectId markerId = PnInterferenceDrawing::markerStyleId(*record.style);
  std::vector<std::unique_ptr<OxDb3dSolid>> pieces;
  if (!PnInterferenceDrawing::clashPieces(*record.entity, pieces)) return;
  if (!markerId.isValid()) return;
  // Held open for reading until the function returns, which covers the whole marker loop.
  const PnOpenedObject<PnDbMarkerStyle> marker(markerId, OxDb::kForRead, PnDbMarkerStyle::desc());
  if (!marker) return;
  const double scale = stream.scaleMatrix().scale();
  const OxGeMatrix3d transform = stream.transformMatrix();
  PnLandMarkerOptions options;
  options.drawFlags = PnInterferenceDrawing::kMarkerDrawFlags;
  const int mode = record.plan ? PnDbMarkerStyle::kPlanMode : PnDbMarkerStyle::kModelMode;
  // Must be paired with restoreComponent below. When it fails there is nothing to restore, and an
  // early return added after this point would have to restore first.
  if (!stream.applyComponent(component, PnDbInterferenceStyle::kMarkerComponent)) return;
  // A piece without extents gets no marker, and the others are still drawn.
  for (const std::unique_ptr<OxDb3dSolid>& piece : pieces)
    if (OxGeExtents3d extents; PnInterferenceDrawing::extentsOf(*piece, extents))
      marker->drawMarker(stream, PnInterferenceDrawing::centreOf(extents), scale, mode, &options, transform, nullptr);
  stream.restoreComponent();
}

void PnDbDispRepInterference::drawModelBody(EvStreamOxad& stream, const Record& record) {
  const EvDisplayComponent* component = shownComponent(record, PnDbInterferenceStyle::kModelBodyComponent);
  if (component == nullptr) return;
  // Must be set before either branch, as both helpers dereference m_current.
  m_current = component;
  // Spheres need this exact option; any other value draws the clash solid.
  if (record.modelOptions == PnDbInterferenceStyle::kDrawSpheres)
    drawSpheres(stream, record);
  else
    drawClashSolid(stream, record);
}

void PnDbDispRepInterference::drawClashSolid(EvStreamOxad& stream, const Record& record) {
  // This function owns the solid it restyles, which is destroyed on return.
  std::unique_ptr<OxDb3dSolid> copy = record.entity->getSolid();
  if (copy == nullptr) return;
  PnInterferenceDrawing::giveComponentProperties(*copy, *m_current);
  copy->setMaterial(PnInterferenceDrawing::renderMaterial(*record.entity), true);
  PnInterferenceDrawing::drawSolid(stream, *copy, PnDbInterferenceStyle::kModelBodyComponent);
}

void PnDbDispRepInterference::drawSpheres(EvStreamOxad& stream, const Record& record) {
  std::vector<std::unique_ptr<OxDb3dSolid>> pieces;
  if (!PnInterferenceDrawing::clashPieces(*record.entity, pieces)) return;
  // Material and rotation belong to the interference, not to a piece, so one reading serves the
  // whole loop.
  const OxDbObjectId material = PnInterferenceDrawing::renderMaterial(*record.entity);
  const double rotation = record.entity->getRotation();
  for (const std::unique_ptr<OxDb3dSolid>& piece : pieces) {
    piece->setMaterial(material, true);
    OxGeExtents3d extents;
    // Extents are measured before makeSphere receives the same piece, because they give the sphere
    // its centre. A piece that fails either step is left out without ending the loop.
    if (!PnInterferenceDrawing::extentsOf(*piece, extents)) continue;
    if (!PnInterferenceDrawing::makeSphere(*piece, extents, record.sizeType, record.size, rotation,
                                           PnInterferenceDrawing::centreOf(extents)))
      continue;
    PnInterferenceDrawing::giveComponentProperties(*piece, *m_current);
    PnInterferenceDrawing::drawSolid(stream, *piece, PnDbInterferenceStyle::kModelBodyComponent);
  }
}
