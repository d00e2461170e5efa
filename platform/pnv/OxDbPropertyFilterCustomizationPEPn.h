// OxDbPropertyFilterCustomizationPEPn.h — the base module's property-filter customization.
#pragma once
#include "ox/OxDbPropertyFilterCustomizationPE.h"
#include "pnv/PnProtocolExtensionManager.h"

// Attached to the family's part classes so the host's property filters offer their
// attribute-bin properties. Made only through the base module (create).
class OxDbPropertyFilterCustomizationPEPn : public OxDbPropertyFilterCustomizationPE {
  OX_DECLARE_MEMBERS(OxDbPropertyFilterCustomizationPEPn)
public:
  ~OxDbPropertyFilterCustomizationPEPn() override = default;
  static OxDbPropertyFilterCustomizationPEPn* create();
  std::size_t instanceNumber() const { return m_number; }

private:
  OxDbPropertyFilterCustomizationPEPn() = default;
  std::size_t m_number = 0;
};

// Protocol-extension managers make it through the base module.
template <>
struct PnProtocolExtensionFactory<OxDbPropertyFilterCustomizationPEPn> {
  static OxDbPropertyFilterCustomizationPEPn* create() { return OxDbPropertyFilterCustomizationPEPn::create(); }
};
