// PnDbDispRep.cpp — runtime class of display representations.
#include "ev/PnDbDispRep.h"

#include <new>

#include "ev/EvDispRepTData.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnDbDispRep, PnDbObject)

int PnDbDispRep::prepareDraw(EvStreamOxad&, EvDispRepTData&) { return kPrepareDraw; }
bool PnDbDispRep::draw(EvStreamOxad&, EvDispRepTData&) { return false; }
int PnDbDispRep::finishDraw(EvStreamOxad&, EvDispRepTData&) { return kPrepareDraw; }

bool PnDbDispRep::drawEntity(EvStreamOxad& stream) {
  // A draw that runs out of memory (an entity of absurd size in a damaged drawing) has not
  // drawn: the caller gets false, never the exception.
  try {
    std::unique_ptr<EvDispRepTData> data = createData();
    if (data == nullptr) return false;
    if (prepareDraw(stream, *data) != kPrepareDraw) return false;
    const bool drawn = draw(stream, *data);
    finishDraw(stream, *data);
    return drawn;
  } catch (const std::bad_alloc&) {
    return false;
  }
}
