// PnAttributeInitializer.cpp — attribute initializers enter the base module's registry when made.
#include "pnv/PnAttributeInitializer.h"

#include "pnv/PnvManagerRegistry.h"

PnAttributeInitializer::PnAttributeInitializer(const wchar_t* groupName) : m_groupName(groupName ? groupName : L"") {
  PnvManagerRegistry::enter(this);
}
PnAttributeInitializer::~PnAttributeInitializer() { PnvManagerRegistry::leave(this); }
