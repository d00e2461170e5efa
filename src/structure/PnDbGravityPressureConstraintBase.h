// PnDbGravityPressureConstraintBase.h — the base of constraints between gravity structures and pressure parts.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnDbObject.h"

// Ties a structure to a part of a pressure network. Stored in drawings as
// "PN_GRAVITY_PRESSURE_CONSTRAINT_BASE".
class PnDbGravityPressureConstraintBase : public PnDbObject {
  PN_DECLARE_MEMBERS(PnDbGravityPressureConstraintBase)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbGravityPressureConstraintBase() override = default;
};
