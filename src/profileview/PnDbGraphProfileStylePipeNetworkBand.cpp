// PnDbGraphProfileStylePipeNetworkBand.cpp — registration, options, components, collection and filing of the pipe-network band style.
#include "profileview/PnDbGraphProfileStylePipeNetworkBand.h"

#include <array>

#include "ev/EvClassNumbers.h"
#include "ev/EvClassReadScope.h"
#include "ev/EvOpenScope.h"
#include "ev/EvResMgr.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnResourceModule.h"
#include "land/PnDbBandLabelStyle.h"
#include "land/PnDbLabelStyleNode.h"
#include "land/PnLandModuleLoad.h"
#include "network/PnNetworkAttributeIds.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbHostApplicationServices.h"
#include "parts/PnComClassId.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvDrawingUnits.h"
#include "pnv/PnvFieldReference.h"
#include "pnv/PnvNameRegistry.h"
#include "style/PnStyleComponentTable.h"
#include "style/PnStyleOptionTable.h"

// Defines the band style that labels and ticks the structures and pipes of a network along a
// profile view. Static initialization puts schema registration, creation of the standard style and
// the default label style into frame callback slots, through which they are reached. Styles live
// in one collection per drawing; every lookup goes through getStyleCollectionId, and an object is
// made only when the caller asks for creation. Option values are kept as attributes and reached
// through PnStyleOptionTable. The label style upgrade is shared by reading from file and by the
// database defaults, and depends on components and options being in place first.
PN_DEFINE_DB_CLASS(PnDbGraphProfileStylePipeNetworkBand, PnDbGraphStyleProfileBands, L"PN_PROFILE_VIEW_PIPE_NETWORK_BAND_STYLE", PnProxy::kObject, 25, 2040, 1211)

namespace {

using Band = PnDbGraphProfileStylePipeNetworkBand;
using Kind = PnStyleOption::Kind;

// The seventeen options in registration order, each with its display-name resource and
// name flag 1. Two names are spelled with "GraphSTyle" as drawings have always held them.
const std::array<PnStyleOption, 17>& bandOptions() {
  // Built on the first call, so it does not depend on the order of static initialization. The
  // array size must follow the rows: with too few rows it still compiles and ends in empty
  // options.
  static const std::array<PnStyleOption, 17> options{{
      {Band::kStructureLabelStyleAttr, L"GraphStyleProfileBandDetailsPipeNetworkStructureLocationLabelStyle", 1399, nullptr, true, Kind::eObjectId, 0, nullptr, 0, 0, 0, false, false, 0},
      {Band::kStructureTickFullHeightAttr, L"GraphStyleProfileBandDetailsPipeNetworkStructureLocationTickInfoToFullBandHeight", 1401, nullptr, true, Kind::eBoolean, 0, nullptr, 0, 0, 0, false, false, 0},
      {Band::kStructureTicksAtTopAttr, L"GraphSTyleProfileBandDetailsPipeNetworkStructureLocationSmallTicksAtBandTop", 1406, nullptr, true, Kind::eBoolean, 0, nullptr, 0, 0, 0, false, false, 0},
      {Band::kStructureTicksAtMiddleAttr, L"GraphStyleProfileBandDetailsPipeNetworkStructureLocationSmallTicksAtBandMiddle", 1400, nullptr, true, Kind::eBoolean, 0, nullptr, 0, 0, 0, false, false, 0},
      {Band::kStructureTicksAtBottomAttr, L"GraphStyleProfileBandDetailsPipeNetworkStructureLocationSmallTicksAtBandBottom", 1405, nullptr, true, Kind::eBoolean, 0, nullptr, 0, 0, 0, false, false, 0},
      {Band::kStructureTopTickSizeAttr, L"GraphStyleProfileBandDetailsPipeNetworkStructureLocationTickSizeSmallTicksAtTop", 1404, nullptr, true, Kind::eSize, 0, nullptr, 0, 0, 0, false, false, 0},
      {Band::kStructureMiddleTickSizeAttr, L"GraphStyleProfileBandDetailsPipeNetworkStructureLocationTickSizeSmallTicksAtBandMiddle", 1403, nullptr, true, Kind::eSize, 0, nullptr, 0, 0, 0, false, false, 0},
      {Band::kStructureBottomTickSizeAttr, L"GraphStyleProfileBandDetailsPipeNetworkStructureLocationTickSizeSmallTicksAtBandBottom", 1402, nullptr, true, Kind::eSize, 0, nullptr, 0, 0, 0, false, false, 0},
      {Band::kPipeLabelStyleAttr, L"GraphStyleProfileBandDetailsPipeNetworkPipeLocationLabelStyle", 1392, nullptr, true, Kind::eObjectId, 0, nullptr, 0, 0, 0, false, false, 0},
      {Band::kPipeTickFullHeightAttr, L"GraphStyleProfileBandDetailsPipeNetworkPipeLocationTickInfoToFullBandHeight", 1393, nullptr, true, Kind::eBoolean, 0, nullptr, 0, 0, 0, false, false, 0},
      {Band::kPipeTicksAtTopAttr, L"GraphSTyleProfileBandDetailsPipeNetworkPipeLocationSmallTicksAtBandTop", 1398, nullptr, true, Kind::eBoolean, 0, nullptr, 0, 0, 0, false, false, 0},
      {Band::kPipeTicksAtMiddleAttr, L"GraphStyleProfileBandDetailsPipeNetworkPipeLocationSmallTicksAtBandMiddle", 1391, nullptr, true, Kind::eBoolean, 0, nullptr, 0, 0, 0, false, false, 0},
      {Band::kPipeTicksAtBottomAttr, L"GraphStyleProfileBandDetailsPipeNetworkPipeLocationSmallTicksAtBandBottom", 1397, nullptr, true, Kind::eBoolean, 0, nullptr, 0, 0, 0, false, false, 0},
      {Band::kPipeTopTickSizeAttr, L"GraphStyleProfileBandDetailsPipeNetworkPipeLocationTickSizeSmallTicksAtTop", 1396, nullptr, true, Kind::eSize, 0, nullptr, 0, 0, 0, false, false, 0},
      {Band::kPipeMiddleTickSizeAttr, L"GraphStyleProfileBandDetailsPipeNetworkPipeLocationTickSizeSmallTicksAtBandMiddle", 1395, nullptr, true, Kind::eSize, 0, nullptr, 0, 0, 0, false, false, 0},
      {Band::kPipeBottomTickSizeAttr, L"GraphStyleProfileBandDetailsPipeNetworkPipeLocationTickSizeSmallTicksAtBandBottom", 1394, nullptr, true, Kind::eSize, 0, nullptr, 0, 0, 0, false, false, 0},
      {Band::kTitleLabelStyleAttr, L"GraphStyleProfileBandDetailsPipeDataTitleLabelStyle", 1301, nullptr, true, Kind::eObjectId, 0, nullptr, 0, 0, 0, false, false, 0},
  }};
  return options;
}

const PnStyleOptionTable& optionTable() {
  // The option array is a static too, so it exists before the table that is built from it and
  // lives until the process ends.
  static const PnStyleOptionTable table(bandOptions());
  return table;
}

// Components 0-2 are named by the land module's texts, 3-7 by this module's.
struct ComponentName {
  // Number of the text within the module that land selects.
  int resourceId;
  bool land;
};
// Indexed by component, in step with the color table below: component 0 takes land text 5393 and
// color 2, component 3 takes this module's text 1996 and color 1. A new component needs an entry
// in both tables, since a missing one would silently be zero.
constexpr ComponentName kComponentNames[Band::kComponentCount] = {
    {5393, true}, {5440, true}, {5441, true}, {1996, false}, {1997, false}, {1993, false}, {1994, false}, {1995, false}};
constexpr std::int16_t kComponentColors[Band::kComponentCount] = {2, 5, 3, 1, 3, 1, 2, 2};

// The location groups of the read upgrade: the component holding the label style's object
// and the band attribute naming the label style.
struct UpgradeGroup {
  int component;
  std::uint32_t labelStyleAttr;
};
// Only the two location label styles are upgraded; the title style, though settled together with
// them below, has no component that holds an object for it.
constexpr UpgradeGroup kUpgradeGroups[] = {{Band::kStructureLabelComponent, Band::kStructureLabelStyleAttr},
                                           {Band::kPipeLabelComponent, Band::kPipeLabelStyleAttr}};

constexpr std::uint32_t kSettledLabelStyles[] = {Band::kStructureLabelStyleAttr, Band::kPipeLabelStyleAttr,
                                                 Band::kTitleLabelStyleAttr};

// The title label style's property: an object reference of the land module's group.
constexpr std::uint32_t kTitlePropertyGroup = 3485;
constexpr int kTitlePropertyName = 1881;
constexpr std::pair<int, int> kStructureLocationProperties{3594, Band::kStructureTickKind};
constexpr std::pair<int, int> kPipeLocationProperties{3595, Band::kPipeTickKind};

constexpr int kTitleTextStringId = 1008;

// Boolean options are stored as the integers 1 and 0, so they are set through the integer setter.
bool setBool(IPnAttributeBin& bin, std::uint32_t id, bool value) { return PnStyleOptionTable::setInt(bin, id, value ? 1 : 0); }

// The settings initializers of the profile-view commands: every drawing whose settings
// are prepared holds the standard band style.
bool ensureStandardBandStyle(OxDbObject* settings) {
  // Settings that are not in a drawing have nowhere to put a style, so this is reported as false
  // and nothing is created.
  if (settings == nullptr || settings->database() == nullptr) return false;
  Band::getOrCreateDefault(settings->database(), true);
  return true;
}

// The constant exists only so that its initializer runs during static initialization. Both ensure
// slots take the same function, so the graph and the command route prepare a drawing alike.
const bool g_slotsFilled = [] {
  PnFrameCallbacks& slots = pnFrameCallbacks();
  slots.pipeNetworkBandStyleSchema = &Band::registerAttributeSchema;
  slots.ensurePipeNetworkBandStyleForGraph = &ensureStandardBandStyle;
  slots.ensurePipeNetworkBandStyleForCommand = &ensureStandardBandStyle;
  slots.bandDefaultLabelStyle = pnLandCallback(&Band::getDefaultLabelStyle);
  return true;
}();

}  // namespace

PnDbGraphProfileStylePipeNetworkBand::PnDbGraphProfileStylePipeNetworkBand() {
  // The kind is held twice, in the base class and as an attribute, and the two must agree; setting
  // both here makes that true from construction on.
  setBandKind(kBandKind);
  PnStyleOptionTable::setInt(*this, kBandKindAttr, kBandKind);
}

void PnDbGraphProfileStylePipeNetworkBand::registerAttributeSchema() {
  registerOptionNames();
  registerTitleLabelStyleProperty();
}

void PnDbGraphProfileStylePipeNetworkBand::registerOptionNames() { optionTable().registerNames(); }

void PnDbGraphProfileStylePipeNetworkBand::registerTitleLabelStyleProperty() {
  // The base registers the properties of both location groups; the title label style does not
  // belong to either, so its type info is built by hand below.
  PnDbGraphStyleProfileBands::registerLocationProperties({kStructureLocationProperties, kPipeLocationProperties});
  std::unique_ptr<PnAttributeTypeInfo> info = PnAttributeTypeInfo::makeObjectId();
  info->setGroupCode(kTitlePropertyGroup);
  info->setResourceIds(kTitlePropertyName);
  info->setResourceModule(kPnLandAppName);
  info->setExtraFlag(true);
  // The registry takes ownership and info is empty afterwards, so every setting has to be made
  // before this call.
  PnvAttributeRegistry::instance().registerTypeInfo(kTitleLabelStyleAttr, std::move(info));
}

std::uint16_t PnDbGraphProfileStylePipeNetworkBand::getClassValue() { return EvClassNumbers::numberOf(desc()); }

// --- Collection ------------------------------------------------------------------------------

OxDbObjectId PnDbGraphProfileStylePipeNetworkBand::getStyleCollectionId(OxDbDatabase* db, bool create) {
  // The collection hangs below the style root. With create false a missing root ends the search
  // here, and nothing is added to the drawing.
  if (getStyleRootId(db, create).isNull()) return OxDbObjectId::kNull;
  const OxDbObjectId found = findCollection(db, kCollectionKey);
  if (!found.isNull() || !create) return found;
  // The collection is an object of the same class as the styles it holds; what marks it is its
  // name id, kCollectionKey, by which findCollection looks it up next time.
  auto* collection = new PnDbGraphProfileStylePipeNetworkBand;
  collection->setNameId(kCollectionKey);
  return createCollection(db, collection);
}

// Tries three sources in turn: the style the collection records as standard, a child with the
// standard key, and, only with create, a new style. A null id means that none was found or that
// the collection could not be opened.
OxDbObjectId PnDbGraphProfileStylePipeNetworkBand::getOrCreateDefault(OxDbDatabase* db, bool create) {
  const EvReadScope<PnDbStyle> collection(getStyleCollectionId(db, create));
  if (!collection.isOpen()) return OxDbObjectId::kNull;
  const OxDbObjectId standard = collection->getStandardStyleId();
  if (!standard.isNull() || !create) return standard;
  // A child may carry the standard key without being recorded as the standard style. Returning it
  // keeps a second style with the same key from being added.
  const OxDbObjectId keyed = collection->findChild(kStandardStyleKey);
  if (!keyed.isNull()) return keyed;
  // The collection is opened for read and upgraded only when a style has to be added, so plain
  // lookups never need write access.
  if (collection->upgradeOpen() != Oxad::eOk) return OxDbObjectId::kNull;
  auto* style = new PnDbGraphProfileStylePipeNetworkBand;
  const OxDbObjectId id = collection->addStandardStyle(style);
  // A null id means the collection did not take the style, so it still belongs to this function
  // and has to be freed. After a successful add the drawing owns it.
  if (id.isNull()) delete style;
  return id;
}

// Finds a style by key and can make it when it is missing. The two int arguments act as switches:
// any nonzero value means yes.
OxDbObjectId PnDbGraphProfileStylePipeNetworkBand::getStyleId(std::int32_t key, OxDbDatabase* db, const int& create,
                                                              const int& lookupFlag) {
  const EvReadScope<PnDbStyle> collection(getStyleCollectionId(db, create != 0));
  if (!collection.isOpen()) return OxDbObjectId::kNull;
  const EvRmCString name = PnvNameRegistry::instance().nameOf(key);
  // The lookup goes by name only if the flag is set and the key has a name. With lookupFlag 1 and
  // a key without a name, the child is searched by key, just as with lookupFlag 0.
  const OxDbObjectId found = lookupFlag != 0 && !name.empty() ? collection->findStyle(name, true) : collection->findChild(key);
  // A new style needs a real name, so kNoName is never used to create one, even when create is
  // nonzero.
  if (!found.isNull() || create == 0 || key == PnvNameRegistry::kNoName) return found;
  if (collection->upgradeOpen() != Oxad::eOk) return OxDbObjectId::kNull;
  auto* style = new PnDbGraphProfileStylePipeNetworkBand;
  // Named before it is added, so that the style already has its key when the collection receives
  // it.
  style->setNameId(key);
  const OxDbObjectId id = collection->addStyle(style);
  if (id.isNull()) delete style;
  return id;
}

bool PnDbGraphProfileStylePipeNetworkBand::getStyleIds(std::vector<OxDbObjectId>& ids, OxDbDatabase* db) {
  ids.clear();
  // Asking for the list creates the collection if it is missing. False therefore means it could be
  // neither opened nor made, and ids is then empty.
  const EvReadScope<PnDbStyle> collection(getStyleCollectionId(db, true));
  if (!collection.isOpen()) return false;
  ids = collection->getStyleIds();
  return true;
}

bool PnDbGraphProfileStylePipeNetworkBand::styleExists(std::int32_t key, OxDbDatabase* db) {
  // Passes create false, so a mere check never adds a collection to the drawing.
  const EvReadScope<PnDbStyle> collection(getStyleCollectionId(db, false));
  return collection.isOpen() && !collection->findChild(key).isNull();
}

Oxad::ErrorStatus PnDbGraphProfileStylePipeNetworkBand::subGetClassID(WinGuid& classId) const {
  static std::optional<WinGuid> cached;
  return pnResolveComClassId(kClassIdStringId, cached, classId);
}

// --- A new style -------------------------------------------------------------------------------

void PnDbGraphProfileStylePipeNetworkBand::setDefaults() {
  // The base defaults come first, so that the values below win over them.
  PnDbGraphStyleProfileBands::setDefaults();
  OxDbDatabase* working = oxdbHostApplicationServices()->workingDatabase();
  const EvRmCString title =
      PnvFieldReference::forDrawing(PnNetworkAttribute::kNetworkName, working) + L" " + loadModuleString(kTitleTextStringId);
  PnAttribute text(kTitleTextAttr);
  text.setText(PnvFieldReference::toLabelTextForm(title));
  setAttribute(text, nullptr);

  const double top = defaultTopTickSize();
  const double middle = defaultMiddleTickSize();
  const double bottom = defaultBottomTickSize();
  // Structures start with one full-height tick and no small ticks, pipes with small ticks at top
  // and bottom only. All six sizes are set even where the tick is off, so switching on the middle
  // tick finds a size ready.
  setBool(*this, kStructureTickFullHeightAttr, true);
  setBool(*this, kStructureTicksAtTopAttr, false);
  setBool(*this, kStructureTicksAtMiddleAttr, false);
  setBool(*this, kStructureTicksAtBottomAttr, false);
  PnStyleOptionTable::setReal(*this, kStructureTopTickSizeAttr, top);
  PnStyleOptionTable::setReal(*this, kStructureMiddleTickSizeAttr, middle);
  PnStyleOptionTable::setReal(*this, kStructureBottomTickSizeAttr, bottom);
  setBool(*this, kPipeTickFullHeightAttr, false);
  setBool(*this, kPipeTicksAtTopAttr, true);
  setBool(*this, kPipeTicksAtMiddleAttr, false);
  setBool(*this, kPipeTicksAtBottomAttr, true);
  PnStyleOptionTable::setReal(*this, kPipeTopTickSizeAttr, top);
  PnStyleOptionTable::setReal(*this, kPipeMiddleTickSizeAttr, middle);
  PnStyleOptionTable::setReal(*this, kPipeBottomTickSizeAttr, bottom);
}

void PnDbGraphProfileStylePipeNetworkBand::setDatabaseDefaults() {
  PnDbGraphStyleProfileBands::setDatabaseDefaults();
  OxDbDatabase* db = database() != nullptr ? database() : oxdbHostApplicationServices()->workingDatabase();
  // Set after the base database defaults so that this band's own text height replaces theirs. The
  // style's own drawing decides the value; the working one serves only while the style is in none.
  setDefaultTextHeight(PnvDrawingUnits::unitDefault(db, 7.5, 0.15));
  // The label styles must be settled before the upgrade on the next line, which skips a group
  // whose option still holds a null id.
  for (std::uint32_t id : kSettledLabelStyles) settleLabelStyle(id, false);
  upgradeAfterRead();
}

void PnDbGraphProfileStylePipeNetworkBand::settleLabelStyles() {
  for (std::uint32_t id : kSettledLabelStyles) settleLabelStyle(id, true);
}

EvRmCString PnDbGraphProfileStylePipeNetworkBand::getComponentName(int index, int) const {
  // Keeps the index inside the eight-entry table: 8 or -1 gives an empty name, 2 gives land text
  // 5441 and 5 gives this module's text 1993. The second argument is ignored, so the name does not
  // depend on it.
  if (index < 0 || index >= kComponentCount) return EvRmCString();
  const ComponentName& name = kComponentNames[index];
  return name.land ? EvResMgr::loadString(kPnLandAppName, name.resourceId) : loadModuleString(name.resourceId);
}

void PnDbGraphProfileStylePipeNetworkBand::createComponents() {
  // Adds components 0 to 7 for the plan view only. This has to happen before setComponentDefaults,
  // which passes over components that do not exist.
  for (int index = 0; index < kComponentCount; ++index) addDisplayComponent(index, kPlanView);
}

void PnDbGraphProfileStylePipeNetworkBand::setComponentDefaults() {
  for (int index = 0; index < kComponentCount; ++index)
    if (EvDisplayComponent* component = getDisplayComponent(index, kPlanView)) component->setVisible(true);
  for (int index = 0; index < kComponentCount; ++index)
    if (EvDisplayComponent* component = getDisplayComponent(index, kPlanView))
      component->setColorIndex(kComponentColors[index]);
}

// --- Options -----------------------------------------------------------------------------------

int PnDbGraphProfileStylePipeNetworkBand::getAttribute(PnAttribute& attribute, void* context) const {
  // The type name comes from this module's texts and not from a stored attribute, so it is
  // answered before the base class is asked.
  if (attribute.id() == PnCommonAttribute::kTypeName) {
    const EvRmCString text = loadModuleString(kTypeNameStringId);
    // The text is filled in only if the caller's attribute can hold one, and the old contents are
    // freed first. The result is 1 either way, so a caller with another kind learns that the
    // attribute exists but gets no value.
    if (PnAttribute::isTextKind(attribute.kind())) {
      attribute.freeContents();
      attribute.setText(text);
    }
    return 1;
  }
  return PnDbGraphStyleProfileBands::getAttribute(attribute, context);
}

void PnDbGraphProfileStylePipeNetworkBand::onEditAttribute(PnLandBandEditTarget* target, std::uint32_t attributeId) {
  // The title text is the only attribute with an editor here; other ids, and a missing target, are
  // ignored.
  if (target == nullptr || attributeId != kTitleTextAttr) return;
  // The target is notified before the editor starts.
  target->notifyChange(kTitleChangedCode);
  editBand(target, kTitleEditMode);
}

void PnDbGraphProfileStylePipeNetworkBand::getLabelStyleAttributeIds(std::vector<std::uint32_t>& ids) const {
  // The base replies first and the two location styles are appended, so a caller sees the base's
  // ids at the front.
  PnDbGraphStyleProfileBands::getLabelStyleAttributeIds(ids);
  ids.push_back(kStructureLabelStyleAttr);
  ids.push_back(kPipeLabelStyleAttr);
}

Oxad::ErrorStatus PnDbGraphProfileStylePipeNetworkBand::getTitleLabelStyleId(OxDbObjectId& id) const {
  assertReadEnabled();
  // The status is eOk whether or not the option yields an id, so a caller should start with a null
  // id and test that afterwards.
  PnStyleOptionTable::readId(*this, kTitleLabelStyleAttr, id);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbGraphProfileStylePipeNetworkBand::setTitleLabelStyleId(const OxDbObjectId& id) {
  PnStyleOptionTable::setId(*this, kTitleLabelStyleAttr, id);
  return Oxad::eOk;
}

bool PnDbGraphProfileStylePipeNetworkBand::getBandSwitch() const {
  std::int32_t value = 0;
  // An attribute that cannot be read counts as off, the same as a stored 0.
  return PnStyleOptionTable::readInt(*this, kBandSwitchAttr, value) && value != 0;
}

// --- Filing --------------------------------------------------------------------------------------

void PnDbGraphProfileStylePipeNetworkBand::upgradeAfterRead() {
  for (const UpgradeGroup& group : kUpgradeGroups) {
    const EvDisplayComponent* component = getDisplayComponent(group.component, kPlanView);
    if (component == nullptr) continue;
    // The id kept in the component's layer slot is the object to be handed to the label style.
    const OxDbObjectId held = component->layerId();
    if (held.isNull()) continue;
    OxDbObjectId labelStyleId;
    if (!PnStyleOptionTable::readId(*this, group.labelStyleAttr, labelStyleId) || labelStyleId.isNull()) continue;
    // The label style is a separate object, so it needs its own write access; this style's access
    // does not cover it.
    const EvWriteScope<PnDbLabelStyleNode> labelStyle(labelStyleId);
    if (!labelStyle.isOpen()) continue;
    PnStyleOptionTable::setId(*labelStyle.get(), PnDbBandLabelStyle::kReferencedObjectAttr, held);
  }
}

Oxad::ErrorStatus PnDbGraphProfileStylePipeNetworkBand::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  // The style has no fields of its own to write, since its options are attributes. Any field added
  // here must be read at the same place in vexInFields.
  if (const Oxad::ErrorStatus es = PnDbGraphStyleProfileBands::vexOutFields(filer, version); es != Oxad::eOk)
    return es;
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbGraphProfileStylePipeNetworkBand::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  // Declared first so that it covers the whole read, the base fields included, and ends on every
  // return path.
  const EvClassReadScope scope(filer, kClassName);
  if (const Oxad::ErrorStatus es = PnDbGraphStyleProfileBands::vexInFields(filer, version); es != Oxad::eOk)
    return es;
  // Runs only for data older than the version that keeps the objects in the label styles, and only
  // after the base fields are read, because it needs the components and option values they fill.
  if (version < kLabelStyleObjectsVersion) upgradeAfterRead();
  return filer->filerStatus();
}

// There is no DXF form of this style; both directions return eNotImplemented and leave the filer
// untouched.
Oxad::ErrorStatus PnDbGraphProfileStylePipeNetworkBand::zexOutFields(OxDbDxfFiler*, std::int16_t) const {
  return Oxad::eNotImplemented;
}

Oxad::ErrorStatus PnDbGraphProfileStylePipeNetworkBand::zexInFields(OxDbDxfFiler*, std::int16_t) { return Oxad::eNotImplemented; }
