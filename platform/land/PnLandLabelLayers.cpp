// PnLandLabelLayers.cpp — default label layers as drawing settings.
#include "land/PnLandLabelLayers.h"

#include <cstdint>

#include "ox/OxRxClass.h"
#include "pnv/PnvDrawingSettings.h"

namespace {

// Stores one text setting per class of labelled objects in the drawing's settings. Reading and
// writing build the same node path from the class name, so a name filed by one is found by the
// other.
constexpr wchar_t kNode[] = L"PnLandLabelLayers";
constexpr std::uint32_t kLayerNameAttr = 0x0400B700;

EvRmCString nodeOf(const OxRxClass* cls) { return EvRmCString(std::wstring(kNode) + L"\\" + cls->name()); }

}  // namespace

bool PnLandLabelLayers::getDefaultLayer(const OxDbDatabase* db, const OxRxClass* featureClass, std::wstring& layer) {
  if (db == nullptr || featureClass == nullptr) return false;
  EvRmCString value;
  // A setting that is there but empty counts as none, so filing an empty name takes the default
  // back.
  if (!PnvDrawingSettings::getString(db, nodeOf(featureClass), kLayerNameAttr, value) || value.isEmpty()) return false;
  layer = value.c_str();
  return true;
}

bool PnLandLabelLayers::setDefaultLayer(OxDbDatabase* db, const OxRxClass* featureClass, const std::wstring& layer) {
  if (db == nullptr || featureClass == nullptr) return false;
  return PnvDrawingSettings::setString(db, nodeOf(featureClass), kLayerNameAttr, EvRmCString(layer));
}
