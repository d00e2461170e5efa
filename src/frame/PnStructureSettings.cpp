// PnStructureSettings.cpp — the inlet settings of structures: schema and new-drawing defaults.
#include "frame/PnStructureSettings.h"

#include <cstdint>
#include <memory>

#include "ev/EvResMgr.h"
#include "frame/PnNetworkAppNames.h"
#include "frame/PnSettingsInitializers.h"
#include "ox/OxDbObject.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvDrawingUnits.h"

namespace {

// Runs three passes over one constant table of inlet and gutter settings: registering names,
// registering type information, and writing defaults into a drawing's settings object. The id in
// each row ties the passes together, so a row added to the table reaches all three. The two
// registration passes fill the shared attribute registry; the defaults pass touches just the
// object it is given and can be repeated.
enum class Family { dimension, area, slope, coefficient };

// The settings in registration order. The defaults are stored as they stand, without unit
// conversion: the imperial ones for a drawing in imperial units, the metric ones otherwise.
struct Setting {
  std::uint32_t id;
  const wchar_t* name;
  Family family;
  std::uint32_t category;
  // Resource string number: resolved to text at once when names are registered, but handed over as
  // a number for the type's display name.
  int text;
  double imperial;
  double metric;
};
constexpr std::uint32_t kInlet = 4074;
constexpr std::uint32_t kGutter = 4075;
// Ids do not follow row order: 0x02061035 stands last, so look a row up by id, never by offset.
constexpr Setting kSettings[] = {
    {0x02061030, L"SettingsStructureGrateWidth", Family::dimension, kInlet, 2471, 2.0, 0.6},
    {0x02061031, L"SettingsStructureGrateLength", Family::dimension, kInlet, 2472, 2.0, 0.6},
    {0x02061032, L"SettingsStructureGrateOpenArea", Family::area, kInlet, 2473, 2.0, 0.186},
    {0x02061033, L"SettingsStructureCurbOpeningHeight", Family::dimension, kInlet, 2475, 1.0 / 3.0, 0.1},
    {0x02061034, L"SettingsStructureCurbOpeningLength", Family::dimension, kInlet, 2476, 4.0, 1.2},
    {0x02061036, L"SettingsStructureRoadSx", Family::slope, kGutter, 2485, 0.02, 0.02},
    {0x02061037, L"SettingsStructureGutterSw", Family::slope, kGutter, 2486, 0.05, 0.05},
    {0x02061038, L"SettingsStructureGutterWidth", Family::dimension, kGutter, 2487, 2.0, 0.6},
    {0x02061039, L"SettingsStructureLongtitudinalSlope", Family::slope, kGutter, 2489, 0.02, 0.02},
    {0x0206103A, L"SettingsStructureGutterNValue", Family::coefficient, kGutter, 2488, 0.013, 0.013},
    {0x02061035, L"SettingsStructureLocalDepression", Family::dimension, kGutter, 2474, 0.0, 0.0},
};

// Builds a new object on each call, and the caller owns it. registerStructureSettingTypes uses the
// result without a null test, so a new family needs its own case here.
std::unique_ptr<PnAttributeTypeInfo> typeInfoOf(const Setting& setting) {
  using Kind = PnAttributeTypeInfo::Kind;
  switch (setting.family) {
    case Family::dimension: return PnAttributeTypeInfo::make(Kind::eDimension, true);
    case Family::area: return PnAttributeTypeInfo::make(Kind::eArea, true);
    case Family::slope: return PnAttributeTypeInfo::make(Kind::eSlope, true);
    case Family::coefficient: {
      auto info = PnAttributeTypeInfo::make(Kind::eRealGeneral, false);
      info->setRange({0.0, 1.0, true, true});
      return info;
    }
  }
  return nullptr;
}

}  // namespace

void registerStructureSettingNames() {
  static bool registered = false;
  if (registered) return;
  // Set before the loop, so a call made while names are being registered returns at once.
  registered = true;
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  for (const Setting& setting : kSettings)
    registry.registerName(setting.id, setting.name, EvResMgr::loadString(kPnNetworkAppName, setting.text), false);
}

void registerStructureSettingTypes() {
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  for (const Setting& setting : kSettings) {
    std::unique_ptr<PnAttributeTypeInfo> info = typeInfoOf(setting);
    info->setDisplayName(setting.text, kPnNetworkAppName);
    info->setGroupCode(setting.category);
    // Ownership passes to the registry here, so the display name and group code must be set first.
    registry.registerTypeInfo(setting.id, std::move(info));
  }
}

bool initPipeStructureSettings(OxDbObject* settings) {
  if (!acceptSettingsNode(settings)) return false;
  IPnAttributeBin* bin = IPnAttributeBin::of(settings);
  // An object without an attribute bin counts as success, with nothing written.
  if (bin == nullptr) return true;
  const bool imperial = PnvDrawingUnits::isImperialDrawing(settings->database());
  for (const Setting& setting : kSettings) {
    PnAttribute value(setting.id);
    // A value already present is left alone, so a second run changes nothing. In a metric drawing
    // a missing grate width becomes 0.6, while a stored 0.9 stays 0.9.
    if (bin->getAttribute(value, nullptr) != 0) continue;
    value.setRealValue(imperial ? setting.imperial : setting.metric);
    bin->setAttribute(value, nullptr);
  }
  return true;
}
