// PnDbGravityPressureConstraintBase.cpp — registration of PnDbGravityPressureConstraintBase.
#include "structure/PnDbGravityPressureConstraintBase.h"

PN_DEFINE_DB_CLASS(PnDbGravityPressureConstraintBase, PnDbObject, L"PN_GRAVITY_PRESSURE_CONSTRAINT_BASE", PnProxy::kQuiet, 26, -1, -1)
