// PnNetworkCreationParams.h — the parameter block a new network is created from, and the part layer templates.
#pragma once
#include <cstdint>
#include <string>

#include "ox/OxDbObjectId.h"

class OxDbDatabase;

// Five layer entries (base layer, modifier kind, modifier text): (T1, N1, T2) for pipes,
// (T3, N2, T4) for structures, (T5, N3, T6) and (T7, N4, T8) for profile-view and section
// projection parts, (T9, N5, T10) for the section pipe network. "*" in a name stands for
// the name of the object the layer is for.
struct PnPartLayerTemplates {
  std::int32_t n[5] = {0, 0, 0, 0, 0};
  std::wstring t[10];

  const std::wstring& baseLayer(int entry) const { return t[2 * entry]; }
  std::int32_t modifierKind(int entry) const { return n[entry]; }
  const std::wstring& modifierText(int entry) const { return t[2 * entry + 1]; }
};

// What the caller fills in to create a network; creation writes the new id (and a null
// database is replaced by the working one).
struct PnNetworkCreationParams {
  OxDbDatabase* database = nullptr;
  std::wstring nameTemplate;
  std::wstring description;
  OxDbObjectId partsList;
  OxDbObjectId pipePlanLabelStyle;
  OxDbObjectId structurePlanLabelStyle;
  PnPartLayerTemplates partLayers;
  std::uint8_t entitySetting = 0;
  bool copyMode = false;
  bool surfaceFlag = false;
  bool alignmentFlag = false;
  bool frameworkFlags = false;
  OxDbObjectId referenceAlignment;
  OxDbObjectId referenceSurface;
  OxDbObjectId newNetwork;
};
