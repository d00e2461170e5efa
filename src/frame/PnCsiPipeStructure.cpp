// PnCsiPipeStructure.cpp — the attribute schema of the structure inlet settings.
#include "frame/PnCsiPipeStructure.h"

#include <memory>

#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnvAttributeRegistry.h"

namespace {

using Kind = PnAttributeTypeInfo::Kind;

// The families of the pipe and structure schemas: sizes, areas, slopes and a coefficient.
enum class Family { dimension, area, slope, coefficient };

struct Row {
  std::uint32_t id;
  const wchar_t* name;
  Family family;
  int category;
  int text;  // the display name and the first text
};

using enum Family;
constexpr Row kRows[] = {
    {0x02061030, L"SettingsStructureGrateWidth", dimension, 4074, 2471},
    {0x02061031, L"SettingsStructureGrateLength", dimension, 4074, 2472},
    {0x02061032, L"SettingsStructureGrateOpenArea", area, 4074, 2473},
    {0x02061033, L"SettingsStructureCurbOpeningHeight", dimension, 4074, 2475},
    {0x02061034, L"SettingsStructureCurbOpeningLength", dimension, 4074, 2476},
    {0x02061036, L"SettingsStructureRoadSx", slope, 4075, 2485},
    {0x02061037, L"SettingsStructureGutterSw", slope, 4075, 2486},
    {0x02061038, L"SettingsStructureGutterWidth", dimension, 4075, 2487},
    {0x02061039, L"SettingsStructureLongtitudinalSlope", slope, 4075, 2489},
    {0x0206103A, L"SettingsStructureGutterNValue", coefficient, 4075, 2488},
    {0x02061035, L"SettingsStructureLocalDepression", dimension, 4075, 2474},
};

std::unique_ptr<PnAttributeTypeInfo> made(Family family) {
  switch (family) {
    case dimension: return PnAttributeTypeInfo::make(Kind::eDimension, true);
    case area: return PnAttributeTypeInfo::make(Kind::eArea, true);
    case slope: return PnAttributeTypeInfo::make(Kind::eSlope, true);
    case coefficient: {
      // A roughness: a plain number between 0 and 1.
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
  for (const Row& row : kRows)
    PnvAttributeRegistry::instance().registerName(row.id, row.name,
                                                   EvResMgr::loadString(getResourceModuleName(), row.text));
  registered = true;
}

void registerStructureSettingTypes() {
  for (const Row& row : kRows) {
    std::unique_ptr<PnAttributeTypeInfo> info = made(row.family);
    info->setDisplayName(row.text, getResourceModuleName());
    info->setGroupCode(static_cast<std::uint32_t>(row.category));
    PnvAttributeRegistry::instance().registerTypeInfo(row.id, std::move(info));
  }
}

void PnCsiPipeStructure::registerAttributeSchema() {
  registerStructureSettingNames();
  registerStructureSettingTypes();
}
