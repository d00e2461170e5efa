// PnNetworkAppNames.h — the names under which the module is known to the host and the family.
#pragma once

// Constant-initialized, so any static initializer of the module may read them.
// The application name is also the name of the module's resource module.
inline constexpr wchar_t kPnNetworkAppName[] = L"PnNetwork130";
// The family's second name of the application (without the release number).
inline constexpr wchar_t kPnNetworkAppBaseName[] = L"PnNetwork";
// The module's descriptive registration text: the application string of its stored classes.
inline constexpr wchar_t kPnNetworkRegistrationText[] = L"PnNetwork130|Gravity pipe network objects";

// The three group names of the module's managers, registered with the base module at start-up.
inline constexpr wchar_t kPnNetworkGroup[] = L"PnNetwork130";
inline constexpr wchar_t kPnCsiPipeNetworkGroup[] = L"PnCsiPipeNetwork";
inline constexpr wchar_t kPnCsiPipeStructureGroup[] = L"PnCsiPipeStructure";
