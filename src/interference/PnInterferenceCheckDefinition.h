// PnInterferenceCheckDefinition.h — what the command modules hand the check operations: a check to find or make and run.
#pragma once
#include <cstdint>
#include <string>

#include "interference/PnProximityCriteria.h"
#include "ox/OxDbObjectId.h"

// The settings of a check: what a new check is named, described and layered with, the
// networks it tests and the criteria of every pair, and the style and render material its
// interferences get. A definition made from scratch starts with the values below (the
// distance and scale factor as they stand, not in drawing units).
struct PnInterferenceCheckDefinition {
  // The name (or name template) of a new check; also what "*" in `layer` stands for.
  std::wstring name;
  std::wstring description;
  // The layer of a new check and its interferences; every "*" is replaced by `name`.
  std::wstring layer;
  // The layer the check's layer is made like, kept as the check's attribute 0x04067121.
  std::wstring layerBase;
  std::int32_t layerModifier = 0;
  std::wstring modifierValue;
  // Handed unchanged to the framework's entity setting of a new check.
  std::int32_t entitySetting = 1;
  OxDbObjectId sourceNetworkId;
  // The same as the source to test the parts of one network against each other.
  OxDbObjectId targetNetworkId;
  PnProximityCriteria criteria;
  OxDbObjectId partStyleId;
  OxDbObjectId renderMaterialId;
};
