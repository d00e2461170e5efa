// PnAppKmx.cpp — the family's application base.
#include "ev/PnAppKmx.h"

#include "ox/OxRxClass.h"

// Registers the runtime class under EvAppKmx, whose constructor takes the first three arguments
// while baseName is kept here.
OX_DEFINE_MEMBERS(PnAppKmx, EvAppKmx)

PnAppKmx::PnAppKmx(const wchar_t* appName, void* instanceHandle, EvExtensionModule* extensionModule,
                   const wchar_t* baseName)
    : EvAppKmx(appName, instanceHandle, extensionModule), m_baseName(baseName) {}
