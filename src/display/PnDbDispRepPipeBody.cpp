// PnDbDispRepPipeBody.cpp — the pipe's 3D body and the display overrides of other modules.
#include "display/PnDbDispRepPipe.h"

#include "display/PnComponentEntityProps.h"
#include "display/PnDispRepTDataPipe.h"
#include "display/PnDisplayOverrides.h"
#include "ev/EvDisplayComponent.h"
#include "ev/EvStreamOxad.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxGiMapper.h"
#include "pipe/PnDbPipe.h"
#include "style/PnDbPipeStyle.h"

// Draws a pipe's solid body through the stream and hands the pipe to the registered display
// overrides. The body takes its visibility and properties from the style's body component for the
// view in use. A mapper of its own sits on the stream's traits while the solid draws, and the
// identity mapper is put there before the method returns.
bool PnDbDispRepPipe::drawModelBody(EvStreamOxad& stream, const PnDispRepTDataPipe& data, bool force) const {
  if (stream.isDragging()) return true;
  if (data.entity == nullptr) return false;
  const PnDbPipe& pipe = *data.entity;
  const int view = isPlanDrawing(stream) ? PnDbStyle::kPlanView : PnDbStyle::kModelView;
  const EvDisplayComponent* component =
      data.style != nullptr ? data.style->getDisplayComponent(kBody, view) : nullptr;
  const bool visible = component != nullptr && component->isVisible();
  // A missing style or component counts as hidden here; with force set, the drawing goes on and
  // applyTo may be given a null component.
  if (!visible && !force) return true;
  if (!stream.hasGraphicsContext()) return false;
  // A planar mapper without automatic transform while the body draws; the identity after.
  OxGiMapper mapper;
  mapper.setProjection(OxGiMapper::kPlanar);
  mapper.setAutoTransform(OxGiMapper::kNone);
  stream.traits().mapper = mapper;
  OxDb3dSolid solid;
  Oxad::ErrorStatus status = Oxad::eOk;
  // When the pipe yields no solid, nothing is drawn, but the mapper is still reset and the result
  // is still true.
  pipe.getBodySolid(status, solid);
  if (status == Oxad::eOk) {
    PnComponentEntityProps::applyTo(solid, component);
    if (EvRmCString material; pipe.getMaterial(material)) solid.setMaterial(material.c_str());
    PnComponentEntityProps::draw(stream, solid, kBody);
  }
  stream.traits().mapper = OxGiMapper::identity();
  return true;
}

int PnDbDispRepPipe::runPipeDisplayOverrides(EvStreamOxad& stream, const PnDbPipe* pipe, bool plan) {
  return PnDisplayOverrides::run(PnDisplayOverrides::pipeRegistry(), PnDisplayOverrides::pipeDataId(), stream, pipe,
                                 plan ? 1 : 2);
}
