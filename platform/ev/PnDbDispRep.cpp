// PnDbDispRep.cpp — runtime class of display representations.
#include "ev/PnDbDispRep.h"

#include "ev/EvDispRepTData.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnDbDispRep, PnDbObject)

int PnDbDispRep::prepareDraw(EvStreamOxad&, EvDispRepTData&) { return kPrepareDraw; }
bool PnDbDispRep::draw(EvStreamOxad&, EvDispRepTData&) { return false; }
int PnDbDispRep::finishDraw(EvStreamOxad&, EvDispRepTData&) { return kPrepareDraw; }

bool PnDbDispRep::drawEntity(EvStreamOxad& stream) {
  std::unique_ptr<EvDispRepTData> data = createData();
  if (data == nullptr) return false;
  if (prepareDraw(stream, *data) != kPrepareDraw) return false;
  const bool drawn = draw(stream, *data);
  finishDraw(stream, *data);
  return drawn;
}
