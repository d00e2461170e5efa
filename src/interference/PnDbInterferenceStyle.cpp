// PnDbInterferenceStyle.cpp — the interference style: schema, defaults, components, upgrade and collection.
#include "interference/PnDbInterferenceStyle.h"

#include <limits>
#include <memory>
#include <optional>

#include "ev/EvClassReadScope.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnResourceModule.h"
#include "interference/PnInterferenceAttributeIds.h"
#include "interference/PnInterferenceUnits.h"
#include "land/PnDbMarkerStyle.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbLinetype.h"
#include "parts/PnComClassId.h"
#include "partslist/PnPartsListNode.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvUnitConverter.h"
#include "style/PnStyleCollectionT.h"
#include "style/PnStyleComponentTable.h"
#include "style/PnStyleOptionTable.h"

PN_DEFINE_DB_CLASS(PnDbInterferenceStyle, PnDbStyle, L"PN_INTERFERENCE_STYLE", PnProxy::kObject, 25, 2057, 1202)

namespace {

namespace Attr = PnInterferenceStyleAttribute;
using Kind = PnAttributeTypeInfo::Kind;
using Collection = PnStyleCollectionT<PnDbInterferenceStyle, PnDbInterferenceStyle::kCollectionKey>;

// The frame's attribute initializer registers the class's schema through this slot.
const bool g_managerSlotsFilled = [] {
  // Runs during static initialization and stores only the function's address, so the attribute
  // registry is not touched until the frame calls through the slot.
  pnFrameCallbacks().interferenceStyleSchema = &PnDbInterferenceStyle::registerAttributeSchema;
  return true;
}();

constexpr wchar_t kResourceModule[] = L"PnNetwork130";
// The framework's category codes of the definitions.
constexpr std::uint32_t kReferenceCategory = 3392;
// The default category in definitionOf; only the marker style reference replaces it.
constexpr std::uint32_t kModelCategory = 3671;
// The sphere sizes of new styles, before they are converted into drawing units.
constexpr double kMetricSize = 5.0;
constexpr int kMetricSizeUnit = PnvUnitCode::eFoot;
constexpr double kOtherSize = 1.5;
constexpr int kOtherSizeUnit = PnvUnitCode::eMeter;
// The colour of the section components a record of an older version gains.
constexpr std::int16_t kUpgradedSectionColor = 1;

struct Option {
  std::uint32_t id;
  const wchar_t* name;
  int displayResource;
};
// Both passes of registerAttributeSchema walk this table. An option added here also needs a case
// in definitionOf, or it is silently defined as a scale.
constexpr Option kOptions[] = {
    {Attr::kMarkerStyleId, L"InterferenceStyleMarkerStyleId", 1307},
    {Attr::kModelOptions, L"InterferenceStyleModelOptions", 1308},
    {Attr::kModelSizeType, L"InterferenceStyleModelSizeType", 1312},
    {Attr::kModelSizeOptions, L"InterferenceStyleModelSizeOptions", 1311},
    {Attr::kModelSizeAbsolute, L"InterferenceStyleModelSizeAbsolute", 1309},
    {Attr::kModelSizeVexScale, L"InterferenceStyleModelSizeVexScale", 1310},
};

// Builds a two-way choice whose stored values are 0 and 1; the arguments are the text resources
// for each, in that order.
PnvEnumValueList valuesOf(int zero, int one) {
  PnvEnumValueList values(kResourceModule);
  values.addValue(0, zero);
  values.addValue(1, one);
  return values;
}

std::unique_ptr<PnAttributeTypeInfo> definitionOf(std::uint32_t id) {
  std::unique_ptr<PnAttributeTypeInfo> info;
  std::uint32_t category = kModelCategory;
  switch (id) {
    case Attr::kMarkerStyleId:
      // The descriptor class comes from the marker style's runtime class, so the reference follows
      // that class's registered name without a second copy of it here.
      info = std::make_unique<PnAttributeTypeInfo>(Kind::eObjectReference);
      info->setDescriptorClass(PnDbMarkerStyle::desc()->name());
      category = kReferenceCategory;
      break;
    case Attr::kModelOptions: info = std::make_unique<PnAttributeTypeInfo>(valuesOf(2133, 2132)); break;
    case Attr::kModelSizeType: info = std::make_unique<PnAttributeTypeInfo>(valuesOf(2131, 2134)); break;
    case Attr::kModelSizeOptions: info = std::make_unique<PnAttributeTypeInfo>(valuesOf(2129, 2130)); break;
    case Attr::kModelSizeAbsolute:
      info = PnAttributeTypeInfo::makeReal(1);
      info->setRange({0.0, std::numeric_limits<double>::max(), true, true});
      break;
    // Among the ids in kOptions, only the model size scale arrives here.
    default:
      info = std::make_unique<PnAttributeTypeInfo>(Kind::eScale);
      info->setParameter(5);
      break;
  }
  info->setGroupCode(category);
  info->setResourceModule(kResourceModule);
  return info;
}

// (view, component, visible, colour): the six components and their defaults.
struct ComponentDefault {
  int view;
  int index;
  bool visible;
  std::int16_t color;
};
// createComponents and setComponentDefaults both walk this table, so a row added here is created
// and given its defaults together. In each view exactly one component is visible: the marker in
// plan and section, the body in the model view.
constexpr ComponentDefault kComponentDefaults[] = {
    {PnDbStyle::kPlanView, PnDbInterferenceStyle::kMarkerComponent, true, OxCmColor::kByLayer},
    {PnDbStyle::kPlanView, PnDbInterferenceStyle::kModelBodyComponent, false, 3},
    {PnDbStyle::kModelView, PnDbInterferenceStyle::kMarkerComponent, false, OxCmColor::kByLayer},
    {PnDbStyle::kModelView, PnDbInterferenceStyle::kModelBodyComponent, true, 3},
    {PnDbStyle::kSectionView, PnDbInterferenceStyle::kMarkerComponent, true, OxCmColor::kByLayer},
    {PnDbStyle::kSectionView, PnDbInterferenceStyle::kModelBodyComponent, false, 1},
};

}  // namespace

PnDbInterferenceStyle::PnDbInterferenceStyle() = default;

// All names are registered before the first definition, and both loops take the display resource
// from the same table row, so the two cannot drift apart.
void PnDbInterferenceStyle::registerAttributeSchema() {
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  for (const Option& option : kOptions)
    registry.registerName(option.id, option.name, loadModuleString(option.displayResource));
  for (const Option& option : kOptions) {
    auto info = definitionOf(option.id);
    info->setResourceIds(option.displayResource);
    registry.registerTypeInfo(option.id, std::move(info));
  }
}

// This and the next four methods forward to the shared collection template, which is bound to this
// class and its collection key; the lookup rules live there, not here.
OxDbObjectId PnDbInterferenceStyle::getStyleCollectionId(OxDbDatabase* db, bool create) {
  return Collection::getStyleCollectionId(db, create);
}

OxDbObjectId PnDbInterferenceStyle::getDefaultStyleId(OxDbDatabase* db, bool create) {
  return Collection::getDefaultStyleId(db, create);
}

// `create` and `ignoreCase` are passed in another position than here, after the drawing, so check
// the order when changing either signature.
OxDbObjectId PnDbInterferenceStyle::getOrCreateStyle(const EvRmCString& key, OxDbDatabase* db, bool create,
                                                     bool ignoreCase) {
  return Collection::getStyleId(key, db, create, ignoreCase);
}

bool PnDbInterferenceStyle::getStyleList(std::vector<OxDbObjectId>& ids, OxDbDatabase* db) {
  return Collection::getStyleIds(ids, db);
}

bool PnDbInterferenceStyle::findInCollection(const EvRmCString& key, OxDbDatabase* db) {
  return Collection::styleExists(key, db);
}

Oxad::ErrorStatus PnDbInterferenceStyle::subGetClassID(WinGuid& classId) const {
  // Shared by all styles and kept between calls, so the resolver is handed back whatever it stored
  // earlier.
  static std::optional<WinGuid> cached;
  return pnResolveComClassId(kClassIdResource, cached, classId);
}

// The base class goes first so that the values below have the last word. They depend on no
// drawing; those that do are set in setDatabaseDefaults.
void PnDbInterferenceStyle::setDefaults() {
  PnDbStyle::setDefaults();
  PnStyleOptionTable::setInt(*this, Attr::kModelOptions, kDrawSpheres);
  // The numbers are positions in the choices built by definitionOf: 1 selects the text of resource
  // 2134 for the size type, and 0 below selects 2129 for the size options.
  PnStyleOptionTable::setInt(*this, Attr::kModelSizeType, 1);
  PnStyleOptionTable::setInt(*this, Attr::kModelSizeOptions, 0);
}

void PnDbInterferenceStyle::setDatabaseDefaults() {
  PnDbStyle::setDatabaseDefaults();
  // A style that is not yet in a drawing takes the working drawing, whose units and marker styles
  // then decide the defaults.
  OxDbDatabase* db = database() ? database() : oxdbHostApplicationServices()->workingDatabase();
  const double size = PnInterferenceUnits::isImperial(db)
                          ? PnInterferenceUnits::toDrawingUnits(db, kOtherSize, kOtherSizeUnit)
                          : PnInterferenceUnits::toDrawingUnits(db, kMetricSize, kMetricSizeUnit);
  PnStyleOptionTable::setReal(*this, Attr::kModelSizeAbsolute, size);
  PnStyleOptionTable::setReal(*this, Attr::kModelSizeVexScale, size);
  PnStyleOptionTable::setId(*this, Attr::kMarkerStyleId, PnDbMarkerStyle::getDefaultMarkerStyleId(db, true));
}

// The view plays no part, since a component has the same name in each of them; an unknown index
// gives the empty text.
EvRmCString PnDbInterferenceStyle::getComponentName(int index, int view) const {
  if (index == kMarkerComponent) return loadModuleString(1182);
  if (index == kModelBodyComponent) return loadModuleString(1181);
  return EvRmCString();
}

// Only adds the components; their appearance comes from setComponentDefaults, which finds nothing
// to set unless they exist.
void PnDbInterferenceStyle::createComponents() {
  for (const ComponentDefault& entry : kComponentDefaults) addDisplayComponent(entry.index, entry.view);
}

void PnDbInterferenceStyle::setComponentDefaults() {
  for (const ComponentDefault& entry : kComponentDefaults) {
    EvDisplayComponent* component = getDisplayComponent(entry.index, entry.view);
    // A component that is absent is skipped, so the remaining rows still get their defaults.
    if (component == nullptr) continue;
    component->setVisible(entry.visible);
    component->setColorIndex(entry.color);
    component->setLineweight(EvDisplayComponent::kLineweightByLayer);
    component->setLinetypeScale(1.0);
  }
}

int PnDbInterferenceStyle::getAttribute(PnAttribute& attribute, void* context) const {
  // The type name belongs to the class and not to stored data, so it is answered here from a
  // resource, though only with read access.
  if (attribute.id() == PnCommonAttribute::kTypeName) {
    if (assertReadEnabled() != Oxad::eOk) return 0;
    if (PnAttribute::isTextKind(attribute.kind())) attribute.setText(loadModuleString(kTypeNameResource));
    return 1;
  }
  return PnDbStyle::getAttribute(attribute, context);
}

void PnDbInterferenceStyle::listAttributeIds(std::vector<std::uint32_t>& ids) const {
  PnDbStyle::listAttributeIds(ids);
  // Without read access the list keeps what the base class added and gains none of the style's own
  // ids.
  if (assertReadEnabled() != Oxad::eOk) return;
  for (const std::uint32_t id : {Attr::kMarkerStyleId, Attr::kModelOptions, Attr::kModelSizeAbsolute,
                                 Attr::kModelSizeVexScale, Attr::kModelSizeOptions, Attr::kModelSizeType})
    ids.push_back(id);
}

Oxad::ErrorStatus PnDbInterferenceStyle::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  const EvClassReadScope scope(filer, kClassName);
  // The base class reads first, because the upgrade below works on the components that the record
  // has already brought in; a failed read returns before anything is added.
  if (const Oxad::ErrorStatus es = PnDbStyle::vexInFields(filer, version); es != Oxad::eOk) return es;
  // Nothing more is read from the filer for an older version: the section components are built in
  // memory, so the position in the record is unaffected.
  if (version < kSectionComponentsVersion) {
    OxDbDatabase* db = database();
    for (const int index : {kMarkerComponent, kModelBodyComponent}) {
      // When the component cannot be added it is left alone, so the upgrade does not overwrite its
      // settings.
      if (!addDisplayComponent(index, kSectionView)) continue;
      EvDisplayComponent* component = getDisplayComponent(index, kSectionView);
      // Shows the marker and hides the body, as kComponentDefaults does for the section view. The
      // colour differs for the marker: an upgraded one gets index 1, a new style's gets ByLayer.
      component->setVisible(index == kMarkerComponent);
      component->setColorIndex(kUpgradedSectionColor);
      component->setLineweight(EvDisplayComponent::kLineweightByLayer);
      component->setLinetypeScale(1.0);
      // Layer zero and the ByLayer linetype are objects of a drawing, so a style read without one
      // keeps what the new component came with.
      if (db != nullptr) {
        component->setLayerId(db->layerZeroId());
        component->setLinetypeId(OxDbLinetype::byLayerId(db));
      }
    }
  }
  // The filer's status is returned rather than eOk, so an error it recorded during the read still
  // reaches the caller.
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbInterferenceStyle::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  // The base class's filing is handed over as a callback, which lets the helper place it relative
  // to the class name. The lambda captures by reference and is valid only during this call.
  return PnPartsListNode::zexOut(filer, [&] { return PnDbStyle::zexOutFields(filer, version); }, kClassName);
}

Oxad::ErrorStatus PnDbInterferenceStyle::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  return PnPartsListNode::zexIn(filer, [&] { return PnDbStyle::zexInFields(filer, version); }, kClassName);
}

namespace {

// The frame's command-settings defaults reach this through its slot.
const bool g_frameDefaultSlotFilled = [] {
  // A function pointer carries no default arguments, so a caller going through the slot has to
  // pass both the drawing and the create flag.
  pnFrameCallbacks().getDefaultInterferenceStyleId = &PnDbInterferenceStyle::getDefaultStyleId;
  return true;
}();

}  // namespace
