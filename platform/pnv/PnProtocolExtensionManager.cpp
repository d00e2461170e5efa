// PnProtocolExtensionManager.cpp — protocol-extension managers enter the base module's registry when made.
#include "pnv/PnProtocolExtensionManager.h"

#include "pnv/PnvManagerRegistry.h"

PnProtocolExtensionManager::PnProtocolExtensionManager(const wchar_t* groupName)
    : m_groupName(groupName ? groupName : L"") {
  PnvManagerRegistry::enter(this);
}
PnProtocolExtensionManager::~PnProtocolExtensionManager() { PnvManagerRegistry::leave(this); }
