// PnLandOutlineBuilder.h — the land module's outline builder: the outline of a collection of curves seen along a direction.
#pragma once
#include "ox/OxadErrorStatus.h"

class EvCurveSet;
class EvEntityCollection;
class OxGeVector3d;

// Takes the curves of a closed entity collection, already laid into the view plane by
// whoever gathered them, and appends them to the output in collection order, each in
// its entity's colour. Members that are no curve of the five kinds are passed over.
class PnLandOutlineBuilder {
public:
  // eInvalidInput for a collection not closed yet or a zero direction, leaving the
  // output as it was.
  static Oxad::ErrorStatus buildOutline(const EvEntityCollection& collection, const OxGeVector3d& direction,
                                        EvCurveSet& output);
};
