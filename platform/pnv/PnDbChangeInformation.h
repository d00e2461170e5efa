// PnDbChangeInformation.h — what changed in an object, handed to the base module's change notifications.
#pragma once
#include "ox/OxRxObject.h"

// A transient record of a change; modules derive one per kind of object they report.
class PnDbChangeInformation : public OxRxObject {
  OX_DECLARE_MEMBERS(PnDbChangeInformation)
public:
  ~PnDbChangeInformation() override = default;
};
