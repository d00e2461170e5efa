// PnDbDispRepSectionPipeNetworkDrawing.cpp — binding and drawing of section pipe networks by their representation.
#include <new>

#include "ev/EvStreamOxad.h"
#include "sectionview/PnDbDispRepSectionPipeNetwork.h"
#include "sectionview/PnDbSectionPipeNetwork.h"
#include "sectionview/PnDispRepTDataSectionPipeNetwork.h"

// Carries a section pipe network from the display stream to its own drawing code. createData makes
// the record, prepareDraw must then bind the stream's entity into it, and draw hands the stream to
// the bound network; without that binding draw returns false. The network forwards the call to its
// implementation object.
std::unique_ptr<EvDispRepTData> PnDbDispRepSectionPipeNetwork::createData() const {
  return std::make_unique<PnDispRepTDataSectionPipeNetwork>();
}

int PnDbDispRepSectionPipeNetwork::prepareDraw(EvStreamOxad& stream, EvDispRepTData& data) {
  if (const int base = PnDbDispRep::prepareDraw(stream, data); base != kPrepareDraw) return base;
  auto* record = PnDispRepTDataSectionPipeNetwork::cast(&data);
  if (record == nullptr) return kPrepareNothing;
  record->drawnObject = PnDbSectionPipeNetwork::cast(stream.entity());
  // An entity of another class casts to null, which leaves the record unbound and skips the draw.
  if (record->drawnObject == nullptr) return kPrepareNothing;
  record->drawable = stream.entity();
  return kPrepareDraw;
}

bool PnDbDispRepSectionPipeNetwork::draw(EvStreamOxad& stream, EvDispRepTData& data) {
  const auto* record = PnDispRepTDataSectionPipeNetwork::cast(&data);
  if (record == nullptr || record->drawnObject == nullptr) return false;
  return record->drawnObject->drawInSectionViews(&stream);
}

bool PnDbSectionPipeNetwork::drawInSectionViews(EvStreamOxad* draw) const {
  const Imp* imp = impForRead<Imp>();
  // Running out of memory is a draw that did not happen, never an exception for the caller.
  try {
    // The pointer from impForRead is held const, hence the cast; a null one gives false.
    return imp != nullptr && const_cast<Imp*>(imp)->drawInSectionViews(draw);
  } catch (const std::bad_alloc&) {
    return false;
  }
}
