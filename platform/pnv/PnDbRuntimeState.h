// PnDbRuntimeState.h — the per-drawing runtime state objects of the family's modules.
#pragma once
#include "ev/PnDbEntity.h"

// One per drawing and module; holds what a module keeps about a drawing while it is open.
class PnDbRuntimeState : public PnDbEntity {
  OX_DECLARE_MEMBERS(PnDbRuntimeState)
public:
  ~PnDbRuntimeState() override = default;
};
