// OxDbPropertyFilterCustomizationPEPn.cpp — the base module's making of property-filter customizations.
#include "pnv/OxDbPropertyFilterCustomizationPEPn.h"

#include "ox/OxRxClass.h"

// Defines the extension's run-time class members and makes its instances on the heap, numbered
// from 1 in the order they are made.
OX_DEFINE_MEMBERS(OxDbPropertyFilterCustomizationPEPn, OxDbPropertyFilterCustomizationPE)

OxDbPropertyFilterCustomizationPEPn* OxDbPropertyFilterCustomizationPEPn::create() {
  static std::size_t made = 0;
  auto* pe = new OxDbPropertyFilterCustomizationPEPn;
  pe->m_number = ++made;
  return pe;
}
