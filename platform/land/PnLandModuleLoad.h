// PnLandModuleLoad.h — loading the land module: its classes and services.
#pragma once

inline constexpr const wchar_t* kPnLandAppName = L"PnLand130";

// Registers the land module's runtime classes and publishes its services; answers
// whether the services are in the service dictionary.
bool pnLandLoadModule();
