// OxDbPropertyFilterCustomizationPE.h — the host's protocol for customizing property filters.
#pragma once
#include "ox/OxRxObject.h"

// Attached to a class, it tells the host's property filters which properties objects of
// that class offer. Modules attach an implementation under this protocol class.
class OxDbPropertyFilterCustomizationPE : public OxRxObject {
  OX_DECLARE_MEMBERS(OxDbPropertyFilterCustomizationPE)
public:
  ~OxDbPropertyFilterCustomizationPE() override = default;
  // Whether the property filters show the class's properties at all.
  virtual bool offersProperties(const OxRxClass* cls) const { return true; }
};
