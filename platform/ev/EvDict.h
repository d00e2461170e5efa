// EvDict.h — the framework's access object for a named dictionary of a drawing.
#pragma once
#include "ox/OxRxObject.h"

// Modules derive one per dictionary they keep in drawings (its name, its record class);
// the object itself is not filed.
class EvDict : public OxRxObject {
  OX_DECLARE_MEMBERS(EvDict)
public:
  ~EvDict() override = default;
};
