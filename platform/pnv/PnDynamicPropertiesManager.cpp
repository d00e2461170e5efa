// PnDynamicPropertiesManager.cpp — dynamic-properties managers enter the base module's registry when made.
#include "pnv/PnDynamicPropertiesManager.h"

#include "pnv/PnvManagerRegistry.h"

PnDynamicPropertiesManager::PnDynamicPropertiesManager(const wchar_t* groupName, const wchar_t* categoryName)
    : m_groupName(groupName ? groupName : L""), m_categoryName(categoryName ? categoryName : L"") {
  PnvManagerRegistry::enter(this);
}
PnDynamicPropertiesManager::~PnDynamicPropertiesManager() { PnvManagerRegistry::leave(this); }
