// PnCommandSettingsNodes.h — the module's node records of the command-settings tree.
#pragma once
#include <cstddef>

#include "pnv/PnvSettingsNodeRecord.h"

// Four category roots ("PnPipeNetworkGraph", "PnPipe", "PnPipeNetwork", "PnPipeStructure")
// and 85 command nodes below "PnPipeNetwork", exported as data for the command modules.
inline constexpr std::size_t kPnCommandSettingsNodeCount = 89;
extern const PnvSettingsNodeRecord g_pnCommandSettingsNodes[kPnCommandSettingsNodeCount];
