// PnSiblingModules.h — the stand-in sibling modules an object module of the family depends on.
#pragma once
#include <string>
#include <vector>

#include "land/PnLandModuleLoad.h"

// The collection module, the parametric-part module and the quantity-takeoff module enter
// themselves in the framework's module directory when the platform is mapped (the base
// and land modules do the same in their layers), so an application that names them as
// dependent modules gets them loaded. Loading the collection module publishes its services.
namespace PnSiblingModules {
inline constexpr const wchar_t* kCollectionApp = L"PnuCol130";
inline constexpr const wchar_t* kParamPartApp = L"PnParamPart130";
inline constexpr const wchar_t* kLandApp = kPnLandAppName;
inline constexpr const wchar_t* kQuantityTakeoffApp = L"PnQTO130";

// Loads every sibling module now (base, land, collection, parametric parts, quantity
// takeoff); answers whether all loaded.
bool loadAll();
// Publishes again the base, land and collection services that a test withdrew.
void republishServices();
}  // namespace PnSiblingModules
