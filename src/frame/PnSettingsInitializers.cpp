// PnSettingsInitializers.cpp — the initializers of the command-settings nodes: the defaults
// a node takes when the framework prepares it, and those still handed to their slots (the
// structure node's own is with its schema, PnStructureSettings.cpp).
#include "frame/PnSettingsInitializers.h"

#include <string>

#include "ev/EvOpenScope.h"
#include "ev/EvResMgr.h"
#include "frame/PnCommandSettingsAttr.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnResourceModule.h"
#include "frame/PnSettingsFill.h"
#include "land/PnDbRenderMaterialMapping.h"
#include "land/PnLandDefaultStyles.h"
#include "ox/OxCmColor.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbObject.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeBin.h"
#include "pnv/PnDbSettingsNode.h"
#include "pnv/PnvDrawingUnits.h"
#include "pnv/PnvNameTemplates.h"
#include "pnv/PnvUnitConverter.h"

namespace A = PnCommandSettingsAttr;

namespace {

using Initializer = bool (*)(OxDbObject*);

// The slot's initializer. While the slot is empty nothing was prepared, so the answer is
// false; an object outside any drawing is refused either way.
bool runInitializer(Initializer PnFrameCallbacks::*slot, OxDbObject* settings) {
  if (!acceptSettingsNode(settings)) return false;
  const Initializer initializer = pnFrameCallbacks().*slot;
  return initializer != nullptr && initializer(settings);
}

// The node's bin when the node may be prepared; null otherwise.
bool open(OxDbObject* settings, PnSettingsFill& fill) { return acceptSettingsNode(settings) && fill.valid(); }

// A length given in one unit, in the units of the node's drawing.
double inDrawingUnits(const OxDbObject* node, double value, int unitCode) {
  const PnvUnitPair pair = PnvDrawingUnits::getUnitPair(node->database());
  return value * PnvUnitConverter::factor(unitCode, pair.linearUnit, pair.footDefinition);
}

// A setting's imperial and metric values, stored as they stand.
struct UnitDefault {
  std::uint32_t id;
  double imperial;
  double metric;
};

// The hydraulic values of the network analysis command.
constexpr UnitDefault kAnalysisDefaults[] = {
    {0x02061018, 2.0, 0.6},    {0x02061019, 2.0, 0.6},    {0x0206101A, 2.0, 0.186},  {0x0206101B, 0.0, 0.0},
    {0x0206101C, 4.0, 100.0},  {0x0206101D, 4.0, 1.2},    {0x0206101E, 2.0, 0.6},    {0x0206101F, 15.0, 4.6},
    {0x02061020, 3.0, 1.0},    {0x02061021, 0.012, 0.012}, {0x02061022, 0.1, 0.03},  {0x02061023, 0.72, 0.72},
    {0x02061024, 5.0, 5.0},    {0x02061025, 0.0, 0.0},    {0x02061026, 0.02, 0.02},  {0x02061027, 0.05, 0.05},
    {0x02061028, 2.0, 0.6},    {0x02061029, 0.013, 0.013}, {0x0206102A, 0.02, 0.02},
};

void fillByUnits(PnSettingsFill& fill, const OxDbObject* node, const UnitDefault* first, const UnitDefault* last) {
  const bool imperial = PnvDrawingUnits::isImperialDrawing(node->database());
  for (const UnitDefault* d = first; d != last; ++d) fill.real(d->id, imperial ? d->imperial : d->metric);
}

// The mapping id older drawings kept in the root node.
constexpr std::uint32_t kOldRenderMapping = PnRenderMaterialAttribute::kMappingOfEntity;

// The label styles new networks take, each the land module's default of its kind.
struct LabelStyleDefault {
  std::uint32_t id;
  std::uint32_t kind;
};
constexpr std::uint32_t kPipeLabels = 0x0F00B43B;
constexpr std::uint32_t kStructureLabels = 0x0F00B43C;
constexpr std::uint32_t kSectionPipeLabels = 0x0F00B45C;
constexpr std::uint32_t kProfilePartLabels = 0x0F00B603;
constexpr LabelStyleDefault kLabelStyleDefaults[] = {
    {0x1005C10F, kStructureLabels}, {0x1005C113, kStructureLabels}, {0x1005C115, kStructureLabels},
    {0x1005C110, kPipeLabels},      {0x1005C114, kPipeLabels},      {0x1005C116, kSectionPipeLabels},
    {0x1005C18D, kProfilePartLabels},
};

// The profile and section dimension anchors and label placements, in their order.
struct DimensionDefault {
  std::uint32_t id;
  bool isOption;
  int option;
};
constexpr DimensionDefault kDimensionDefaults[] = {
    {0x0D061001, true, 0},  {0x02061002, false, 0}, {0x02061003, false, 0}, {0x0D061004, true, 0},
    {0x02061005, false, 0}, {0x02061006, false, 0}, {0x0D061007, true, 1},  {0x0D06100C, true, 0},
    {0x0206100D, false, 0}, {0x0206100E, false, 0}, {0x0D06100F, true, 0},  {0x02061010, false, 0},
    {0x02061011, false, 0}, {0x0D061012, true, 1},  {0x0D061013, true, 1},
};

// The maker of a drawing's standard object through its slot, created when missing; the
// null id while the slot is empty.
auto defaultObject(PnFrameCallbacks::DefaultObjectGetter getter, OxDbDatabase* db) {
  return [getter, db] { return getter != nullptr ? getter(db, true) : OxDbObjectId::kNull; };
}

// The interference objects' render material: the current material when missing; a stored
// render-material mapping gives way to its material (the current one when it names none);
// anything else, or an object that does not open, stays.
void settleRenderMaterial(PnSettingsFill& fill, OxDbDatabase* db) {
  PnAttribute stored(A::kInterferenceRenderMaterialStyle);
  if (!fill.read(stored)) {
    fill.objectId(A::kInterferenceRenderMaterialStyle, [db] { return db->currentMaterialId(); });
    return;
  }
  if (!PnAttribute::isObjectIdKind(stored.kind())) return;
  OxDbObjectId material;
  {
    EvReadScope<PnDbRenderMaterialMapping> mapping(stored.objectIdValue());
    if (!mapping.isOpen()) return;
    material = mapping->getMaterialId();
  }
  stored.setObjectIdValue(material.isValid() ? material : db->currentMaterialId());
  fill.store(stored);
}

// The table defaults of a table command of the given table-style kind.
bool initTableSettings(OxDbObject* settings, int kind) {
  PnSettingsFill fill(settings);
  if (!open(settings, fill)) return false;
  OxDbDatabase* db = settings->database();
  // Both kinds are asked, so that the drawing's default of each is settled.
  PnLandDefaultStyles::tableStyleId(db, A::kPipeTableKind, PnLandDefaultStyles::kDefaultFlag);
  PnLandDefaultStyles::tableStyleId(db, A::kStructureTableKind, PnLandDefaultStyles::kDefaultFlag);
  if (!fill.holds(A::kTableStyle)) {
    PnAttribute style(A::kTableStyle);
    style.setObjectIdValue(PnLandDefaultStyles::tableStyleId(db, kind, PnLandDefaultStyles::kDefaultFlag));
    fill.store(style);
    PnAttribute code(A::kTableKindCode);
    code.setIntValue(kind);
    fill.store(code);
  }
  fill.boolean(A::kTableDynamic, true);
  fill.integer(A::kTableMaxRows, 20);
  fill.integer(A::kTableColumns, 3);
  fill.real(A::kTableRowHeight, 1.0 / 24.0);
  fill.integer(A::kTableSplitOrder, 0);
  return true;
}

}  // namespace

bool acceptSettingsNode(OxDbObject* settings) { return settings != nullptr && settings->database() != nullptr; }

bool ensurePipeNetworkBandStyleForGraph(OxDbObject* settings) {
  return runInitializer(&PnFrameCallbacks::ensurePipeNetworkBandStyleForGraph, settings);
}

bool initPipeNetworkSettings(OxDbObject* settings) {
  PnSettingsFill fill(settings);
  if (!open(settings, fill)) return false;
  OxDbDatabase* db = settings->database();
  const PnFrameCallbacks& slots = pnFrameCallbacks();

  // A mapping id older drawings kept here is withdrawn.
  if (auto* node = PnDbSettingsNode::cast(settings); node != nullptr && fill.holds(kOldRenderMapping))
    if (PnAttributeBin* bin = PnAttributeBin::of(node->implementation())) bin->removeAttribute(kOldRenderMapping);

  fill.objectId(A::kPipeDefaultStyle, defaultObject(slots.getDefaultPipeStyleId, db));
  fill.objectId(A::kStructureDefaultStyle, defaultObject(slots.getDefaultStructureStyleId, db));
  for (const LabelStyleDefault& d : kLabelStyleDefaults)
    if (!fill.holds(d.id))
      if (const OxDbObjectId style = PnLandDefaultStyles::labelStyleId(db, d.kind, PnLandDefaultStyles::kDefaultFlag,
                                                                        PnLandDefaultStyles::kNewObjectPurpose);
          !style.isNull())
        fill.objectId(d.id, [&style] { return style; });
  fill.objectId(A::kPipeDefaultRules, defaultObject(slots.getDefaultPipeRulesId, db));
  fill.objectId(A::kImportStormSewerDefaults, defaultObject(slots.getImportStormSewerDefaultsId, db));
  fill.boolean(A::kImportFlagC189, false);
  fill.boolean(A::kImportFlagC18E, true);
  fill.boolean(A::kImportFlagC18C, true);
  fill.integer(A::kNetworkUtilityType, 1);
  fill.objectId(A::kImportStormSewerPartsList, defaultObject(slots.getDefaultPartsListId, db));
  fill.boolean(A::kAllowPartFamilySwapping, true);
  fill.boolean(A::kUseImportedPartId, false);
  fill.objectId(A::kStructureDefaultRules, defaultObject(slots.getDefaultStructureRulesId, db));
  fill.text(A::kPipeNameTemplate, [settings] { return PnSettingsFill::nameTemplate(settings, 2400, false); });
  fill.text(A::kStructureNameTemplate, [settings] { return PnSettingsFill::nameTemplate(settings, 2401, false); });
  fill.text(A::kNetworkNameTemplate, [settings] { return PnSettingsFill::nameTemplate(settings, 2359, false); });
  for (const DimensionDefault& d : kDimensionDefaults) {
    if (d.isOption) fill.integer(d.id, d.option);
    else fill.real(d.id, 0.0);
  }
  fill.objectId(PnRenderMaterialAttribute::kMaterialOfEntity, [db] { return db->currentMaterialId(); });
  settleRenderMaterial(fill, db);
  fill.text(A::kInterferenceNameTemplate, [settings] { return PnSettingsFill::nameTemplate(settings, 2403, false); });
  fill.text(A::kInterferenceCheckNameTemplate, [settings] { return PnSettingsFill::nameTemplate(settings, 2404, false); });
  fill.objectId(A::kInterferenceDefaultStyle, defaultObject(slots.getDefaultInterferenceStyleId, db));
  fill.text(A::kNetworkPartNameTemplate, [settings] { return PnSettingsFill::nameTemplate(settings, 2402, true); });
  fill.objectId(A::kDefaultPartsList, [] { return OxDbObjectId::kNull; });
  // The pair is asked for whether or not the node lacks it.
  EvRmCString structureCatalog;
  EvRmCString pipeCatalog;
  if (slots.getDefaultCatalogIds != nullptr) slots.getDefaultCatalogIds(structureCatalog, pipeCatalog);
  fill.text(A::kStructureCatalogId, [&structureCatalog] { return std::wstring(structureCatalog); });
  fill.text(A::kPipeCatalogId, [&pipeCatalog] { return std::wstring(pipeCatalog); });
  fill.objectId(A::kStructurePropertyMappings, defaultObject(slots.getPropertyMappingsId, db));
  return true;
}

bool ensurePipeNetworkBandStyleForCommand(OxDbObject* settings) {
  return runInitializer(&PnFrameCallbacks::ensurePipeNetworkBandStyleForCommand, settings);
}

bool initPipeTableSettings(OxDbObject* settings) { return initTableSettings(settings, A::kPipeTableKind); }

bool initStructureTableSettings(OxDbObject* settings) { return initTableSettings(settings, A::kStructureTableKind); }

bool initAnalyzeNetworkSettings(OxDbObject* settings) {
  PnSettingsFill fill(settings);
  if (!open(settings, fill)) return false;
  fillByUnits(fill, settings, std::begin(kAnalysisDefaults), std::end(kAnalysisDefaults));
  fill.color(A::kHgl, 150);
  fill.color(A::kEgl, 2);
  fill.color(A::kNewPipeSize, 92);
  return true;
}

bool initAlignFromNetworkSettings(OxDbObject* settings) {
  PnSettingsFill fill(settings);
  if (!open(settings, fill)) return false;
  fill.integer(A::kAlignmentOption, 4);
  return true;
}

bool initInterferenceCheckCriteria(OxDbObject* settings) {
  PnSettingsFill fill(settings);
  if (!open(settings, fill)) return false;
  fill.boolean(A::kApplyProximity, false);
  fill.integer(A::kUseDistanceOrScaleFactor, 0);
  if (!fill.holds(A::kProximityDistance)) {
    const bool imperial = PnvDrawingUnits::isImperialDrawing(settings->database());
    fill.real(A::kProximityDistance, imperial ? inDrawingUnits(settings, 10.0, PnvUnitCode::eFoot)
                                              : inDrawingUnits(settings, 3.0, PnvUnitCode::eMeter));
  }
  fill.real(A::kProximityScaleFactor, 2.0);
  return true;
}

bool initInterferenceCheckSettings(OxDbObject* settings) { return initInterferenceCheckCriteria(settings); }

bool initCreateNetworkSettings(OxDbObject* settings) {
  PnSettingsFill fill(settings);
  if (!open(settings, fill)) return false;
  for (const std::uint32_t id : {A::kAutoPipePlanLabels, A::kAutoPipeProfileLabels, A::kAutoLabelFlag,
                                 A::kAutoStructurePlanLabels, A::kAutoStructureProfileLabels})
    fill.boolean(id, false);
  fill.integer(A::kDefaultLayoutCommand, 100);
  return true;
}

bool initEditNetworkSettings(OxDbObject* settings) {
  PnSettingsFill fill(settings);
  if (!open(settings, fill)) return false;
  fill.integer(A::kDefaultLayoutCommand, 100);
  return true;
}
