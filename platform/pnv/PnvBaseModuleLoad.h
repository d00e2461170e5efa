// PnvBaseModuleLoad.h — loading the family base module: its classes, services and texts.
#pragma once

// The base module's application name; its load is entered in the framework's module
// directory under it.
inline constexpr const wchar_t* kPnvBaseAppName = L"PnvBase130";

// Registers the base module's runtime classes and publishes its services; answers
// whether the services are in the service dictionary. Loading again re-publishes.
bool pnvLoadBaseModule();

// The base module's descriptive registration text (it begins with its application name);
// classes the family stores for the base module carry it as their application string.
const wchar_t* pnvBaseAppRegistrationText();
