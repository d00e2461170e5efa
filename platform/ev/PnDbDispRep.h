// PnDbDispRep.h — a display representation: how objects of one class are drawn in one kind of view.
#pragma once
#include "ev/PnDbObject.h"

// The framework keeps display representations as database objects of the drawing's
// display sets; the module's representations derive from this and draw their objects.
class PnDbDispRep : public PnDbObject {
  OX_DECLARE_MEMBERS(PnDbDispRep)
public:
  ~PnDbDispRep() override = default;
};
