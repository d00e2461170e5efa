// PnLandOutlineBuilder.cpp — copying a collection's curves into an outline.
#include "land/PnLandOutlineBuilder.h"

#include "ev/EvCurveSet.h"
#include "ev/EvEntityCollection.h"
#include "ox/OxDbCurve.h"
#include "ox/OxGeVector3d.h"

// Appends the curves among a collection's members to the output. Both checks come before the first
// append, so a refused call adds nothing, while a closed collection without curves succeeds and
// adds nothing either.
Oxad::ErrorStatus PnLandOutlineBuilder::buildOutline(const EvEntityCollection& collection,
                                                     const OxGeVector3d& direction, EvCurveSet& output) {
  if (!collection.isClosed() || direction.isZeroLength()) return Oxad::eInvalidInput;
  for (const OxDbEntity* entity : collection.members())
    if (const OxDbCurve* curve = OxDbCurve::cast(entity)) output.addCurve(*curve);
  return Oxad::eOk;
}
