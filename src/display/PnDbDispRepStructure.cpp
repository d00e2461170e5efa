// PnDbDispRepStructure.cpp — structures in plan and model: prepare, the draw by stream and outline pass, routing, finish.
#include "display/PnDbDispRepStructure.h"

#include <memory>

#include "display/PnDbDispRepPipe.h"
#include "display/PnDispRepFiling.h"
#include "display/PnDisplayGate.h"
#include "display/PnDispRepTDataStructure.h"
#include "display/PnDisplayOverrides.h"
#include "display/PnStructurePlanProfiles.h"
#include "ev/EvDisplayComponent.h"
#include "ev/EvStreamOxad.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxGiMapper.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnAttribute.h"
#include "structure/PnDbStructure.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnPipeStyleOptionIds.h"
#include "style/PnStructureStyleOptionIds.h"
#include "style/PnStyleOptionTable.h"

// Draws a structure's body, plan outline or symbol, and hatch as its style asks. One data record
// carries the entity, the open style and the options through three steps: prepareDraw fills it and
// decides whether anything is drawn, draw uses it, and finishDraw releases the style. The order
// matters, because draw relies on the style that prepareDraw opened. Within draw the stream
// decides the route: collecting curves, handing over a solid to be sliced, or normal drawing of
// model and plan parts.
PN_DEFINE_DB_CLASS(PnDbDispRepStructure, PnDbDispRep, L"PN_DISP_REP_STRUCTURE", PnProxy::kObject, 25, 2054, -1)

namespace {

namespace Opt = PnStructureStyleOption;

std::int32_t intOption(const IPnAttributeBin& style, std::uint32_t id, std::int32_t fallback) {
  // The parameter is a local copy that the read can overwrite, so if the read leaves it alone the
  // caller gets its own default back.
  PnStyleOptionTable::readInt(style, id, fallback);
  return fallback;
}

int viewKindOf(const PnDispRepTDataStructure& data) {
  return data.planView ? PnDbStyle::kPlanView : PnDbStyle::kModelView;
}

bool isVisible(const EvDisplayComponent* component) { return component != nullptr && component->isVisible(); }

// A copy of the style with every component hidden but the ones named (index, view kind).
std::unique_ptr<PnDbStructureStyle> passStyle(const PnDbStructureStyle& style,
                                              std::initializer_list<std::pair<int, int>> shown) {
  // Visibility is changed on a clone so that the style shared by other structures keeps its
  // settings. The caller owns the clone and must keep it alive while the data record points to it.
  std::unique_ptr<PnDbStructureStyle> copy(PnDbStructureStyle::cast(style.clone()));
  if (copy == nullptr) return nullptr;
  for (int view = PnDbStyle::kPlanView; view <= PnDbStyle::kSectionView; ++view)
    for (const int index : {0, 1, 2, 3}) {
      // The component with index 3 is touched only from the profile view kind onwards; the earlier
      // kinds are cleared for indices 0 to 2.
      if (index == 3 && view < PnDbStyle::kProfileView) continue;
      if (EvDisplayComponent* component = copy->getDisplayComponent(index, view)) component->setVisible(false);
    }
  for (const auto& [index, view] : shown)
    if (EvDisplayComponent* component = copy->getDisplayComponent(index, view)) component->setVisible(true);
  return copy;
}

}  // namespace

std::unique_ptr<EvDispRepTData> PnDbDispRepStructure::createData() const {
  return std::make_unique<PnDispRepTDataStructure>();
}

int PnDbDispRepStructure::prepareDraw(EvStreamOxad& stream, EvDispRepTData& data) {
  if (const int base = PnDbDispRep::prepareDraw(stream, data); base != kPrepareDraw) return base;
  auto* record = PnDispRepTDataStructure::cast(&data);
  if (record == nullptr) return kPrepareNothing;
  // The record may still hold a style from an earlier prepare, so it is released before another is
  // opened into the same field.
  record->releaseStyle();
  const PnDbStructure* structure = PnDbStructure::cast(stream.entity());
  // Stored even when null, so that draw and finishDraw see that there is no structure and do not
  // use an old pointer.
  record->entity = structure;
  if (structure == nullptr) return kPrepareNothing;
  const OxDbObjectId styleId = structure->getStyleId();
  if (styleId.isNull() || PnDbStructureStyle::open(record->style, styleId, OxDb::kForRead) != Oxad::eOk) {
    record->style = nullptr;
    return kPrepareNothing;
  }
  const PnDbStructureStyle& style = *record->style;
  record->planView = PnDbDispRepPipe::isPlanDrawing(stream);
  // The record's current value is passed as the default, so an option the style does not supply
  // leaves it unchanged.
  record->modelViewOption = intOption(style, Opt::kModelViewOptions, record->modelViewOption);
  record->modelSimpleSolidType = intOption(style, Opt::kModelSimpleSolidType, record->modelSimpleSolidType);
  record->planViewOption = intOption(style, Opt::kPlanViewOptions, record->planViewOption);
  record->curvePass = structure->getCurvePass();
  // The block and its scales are needed only when the plan shows a symbol, which is option 1;
  // option 0 draws the outline.
  if (record->planViewOption == 1) {
    PnStyleOptionTable::readId(style, Opt::kPlanSymbolBlockId, record->planSymbolBlock);
    PnDbStructureStyle::PlanSymbolTarget target = PnDbStructureStyle::planSymbolTargetOf(*structure, &stream);
    target.curvePass = record->curvePass;
    style.getPlanSymbolScales(target, record->scaleX, record->scaleY, record->scaleZ);
  }
  // The mask setting changes only if the style has the attribute and it is a boolean; otherwise
  // the record keeps its value.
  if (PnAttribute mask(Opt::kPlanMaskConnectedObjects);
      style.getAttribute(mask, nullptr) != 0 && mask.kind() == PnAttribute::eBoolean)
    record->maskConnectedObjects = mask.intValue() != 0;
  // The gate is asked last, so a hidden structure still leaves a filled record with an open style
  // for finishDraw to release.
  if (!PnDisplayGate::admits(stream, *structure, structure->getNetworkId(), PnDisplayGate::NetworkId::kRefuseErased))
    return kPrepareHidden;
  return kPrepareDraw;
}

bool PnDbDispRepStructure::draw(EvStreamOxad& stream, EvDispRepTData& data) {
  auto* record = PnDispRepTDataStructure::cast(&data);
  if (record == nullptr || record->entity == nullptr) return false;
  const int viewClass = EvStreamOxad::viewClass(stream.viewDirection());
  const std::int32_t viewMode = viewClass > 1 ? 2 : 1;
  const bool context = stream.hasGraphicsContext();
  // The flags are saved before the drawing flag is added and put back on both ways out below, so
  // the change does not reach whatever is drawn next.
  const std::uint32_t flags = stream.traits().drawFlags;
  if (context) stream.traits().drawFlags |= kDrawingFlag;

  if (stream.collectsCurves()) {
    // The structure collects its own outline: its body in pass 0, its symbol in pass 1.
    PnDbStructureStyle* const original = record->style;
    std::unique_ptr<PnDbStructureStyle> copy;
    if (original != nullptr) {
      switch (record->curvePass) {
        case kBodyPass:
          // The body is switched on for both view kinds because drawModel looks up the component
          // by the current view, which can be either.
          copy = passStyle(*original, {{kBody, PnDbStyle::kModelView}, {kBody, PnDbStyle::kPlanView}});
          if (copy != nullptr) {
            record->style = copy.get();
            drawModel(stream, *record, false);
          }
          break;
        case kSymbolPass:
          if (original->hasPlanSymbolBlock()) {
            copy = passStyle(*original, {{kOutline, PnDbStyle::kPlanView}});
            if (copy != nullptr) {
              record->style = copy.get();
              // A symbol sized by the view is collected at its block's own size.
              double sx = 1.0, sy = 1.0;
              drawPlanSymbolBlock(stream, *record, !copy->getPlanSymbolViewScale(sx, sy, &stream));
            }
          }
          break;
        default:
          // Outside the two named passes the model and plan parts are collected together, with the
          // original style and its own visibility.
          drawModel(stream, *record, false);
          drawPlan(stream, *record);
      }
    }
    // The scales go back to 1 so that those used for this collection do not carry over in the
    // record.
    record->scaleX = record->scaleY = record->scaleZ = 1.0;
    record->style = original;
    stream.traits().drawFlags = flags;
    return true;
  }

  if (stream.slices()) {
    // The part body moved to the location (not turned) for the host to cut.
    OxDb3dSolid body;
    Oxad::ErrorStatus status = Oxad::eOk;
    record->entity->getDisplayBody(status, body);
    // Nothing is drawn if the body cannot be obtained or moved; the overrides below still run.
    if (status == Oxad::eOk &&
        body.transformBy(OxGeMatrix3d::translation(record->entity->getLocation().asVector())) == Oxad::eOk)
      stream.drawEntity(body);
  } else {
    drawModel(stream, *record, false);
    drawPlan(stream, *record);
  }
  // Overrides run after the structure's own graphics, in both the sliced and the normal case, but
  // not when curves are collected.
  PnDisplayOverrides::run(PnDisplayOverrides::structureRegistry(), PnDisplayOverrides::structureDataId(), stream,
                          record->entity, viewMode);
  stream.traits().drawFlags = flags;
  return true;
}

int PnDbDispRepStructure::finishDraw(EvStreamOxad& stream, EvDispRepTData& data) {
  if (auto* record = PnDispRepTDataStructure::cast(&data)) {
    record->releaseStyle();
    const PnDbStructure* structure = record->entity;
    // The cheap tests come first, since the last one opens the connected pipes and their styles.
    // Only a null structure drawn in plan with the outline option can queue its neighbours.
    if (structure != nullptr && record->planView && structure->isNullStructure() && record->planViewOption == 0 &&
        hasSwitchedPipe(*structure))
      PnStructurePlanProfiles::queueConnectedForRegeneration(*structure);
  }
  return PnDbDispRep::finishDraw(stream, data);
}

bool PnDbDispRepStructure::hasSwitchedPipe(const PnDbStructure& structure) {
  std::vector<OxDbObjectId> parts;
  if (structure.getConnectedPartIds(parts) != Oxad::eOk) return false;
  for (const OxDbObjectId& id : parts) {
    // Parts that do not open as pipes, and pipes whose style does not open, are passed over. The
    // first pipe with the switch on settles the answer.
    const PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    if (!pipe) continue;
    const PnOpenedObject<PnDbPipeStyle> style(pipe->getStyleId(), OxDb::kForRead);
    if (!style) continue;
    if (PnAttribute on(PnPipeStyleOption::kPlanSwitch);
        style->getAttribute(on, nullptr) != 0 && on.kind() == PnAttribute::eBoolean && on.intValue() != 0)
      return true;
  }
  return false;
}

bool PnDbDispRepStructure::drawModel(EvStreamOxad& stream, PnDispRepTDataStructure& data, bool force) const {
  if (data.style == nullptr) return true;
  const bool visible = isVisible(data.style->getDisplayComponent(kBody, viewKindOf(data)));
  // Without a graphics context there are no traits to set a mapper on, so the body is not drawn,
  // even when forced.
  if (!stream.hasGraphicsContext()) return false;
  OxGiMapper mapper;
  mapper.setProjection(OxGiMapper::kPlanar);
  mapper.setAutoTransform(OxGiMapper::kNone);
  stream.traits().mapper = mapper;
  if (force || visible) {
    if (data.modelViewOption == 1) drawSimpleSolid(stream, data);
    else drawPartBody(stream, data);
  }
  // The planar mapper is meant for the body only; left in place it would also apply to the plan
  // parts drawn next.
  stream.traits().mapper = OxGiMapper::identity();
  return true;
}

bool PnDbDispRepStructure::drawPlan(EvStreamOxad& stream, PnDispRepTDataStructure& data) const {
  if (data.style == nullptr) return false;
  if (isVisible(data.style->getDisplayComponent(kOutline, viewKindOf(data)))) {
    // Option 0 draws the outline and 1 the symbol block; any other value draws neither, while the
    // hatch below does not depend on it.
    if (data.planViewOption == 0) drawPlanOutline(stream, data);
    else if (data.planViewOption == 1) drawPlanSymbolBlock(stream, data, true);
  }
  // The hatch needs a plan drawing as well as a visible component, so it is skipped in model
  // views.
  if (data.planView && isVisible(data.style->getDisplayComponent(kHatch, PnDbStyle::kPlanView)))
    drawPlanHatch(stream, data);
  return true;
}

int PnDbDispRepStructure::runDisplayOverrides(EvStreamOxad& stream, const PnDbStructure* structure, bool plan) {
  // The mode numbers match those in draw: 1 for plan, 2 for the other views.
  return PnDisplayOverrides::run(PnDisplayOverrides::structureRegistry(), PnDisplayOverrides::structureDataId(),
                                 stream, structure, plan ? 1 : 2);
}

PN_DEFINE_DISP_REP_FILING(PnDbDispRepStructure)
