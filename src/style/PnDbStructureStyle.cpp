// PnDbStructureStyle.cpp — registration, options, components, upgrades and filing of the structure style.
#include "style/PnDbStructureStyle.h"

#include "ox/OxDbHandOverSteps.h"

#include <array>
#include <numbers>

#include "ev/EvClassReadScope.h"
#include "ev/EvReferenceCollector.h"
#include "ev/EvRelationshipManager.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnResourceModule.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbLinetype.h"
#include "parts/PnComClassId.h"
#include "partslist/PnPartsListNode.h"
#include "pnv/PnAttribute.h"
#include "style/PnMsgObjStructureStyle.h"
#include "style/PnStructureStyleOptionIds.h"
#include "style/PnStructureStyleValueLists.h"
#include "style/PnStyleCollectionT.h"
#include "style/PnStyleComponentTable.h"
#include "style/PnStyleOptionTable.h"

// Runs structure styles from static tables: option rows drive attribute registration and defaults,
// and component rows drive creation, naming and default looks in each view. A binary read lets
// PnDbStyle load the record, then adds mask components, removes retired profile components and
// calls upgradeAfterRead, each step depending on what the record's version lacks or carries. The
// last step spreads components once kept in plan over the profile and section views. getAttribute
// and setAttribute tie the plain section-view option to its extended form. A style also owns at
// most one message object, dropped on replacement, hand-over and destruction.
PN_DEFINE_DB_CLASS(PnDbStructureStyle, PnDbStyle, L"PN_STUCTURE_STYLE", PnProxy::kObject, 25, 2068, 1206)

namespace {

namespace Opt = PnStructureStyleOption;
using Kind = PnStyleOption::Kind;
using Lists = PnStructureStyleValueLists;
using View = PnDbStyle::ViewKind;
using Collection = PnStyleCollectionT<PnDbStructureStyle, PnDbStructureStyle::kCollectionKey>;

// The percent rows use kScaleUnit like the scale rows; kSizeUnit belongs to the size rows alone.
constexpr int kScaleUnit = 5;
constexpr int kSizeUnit = 1;

// The options in table order; the first four carry the name flag.
const std::array<PnStyleOption, 39>& structureOptions() {
  // Rows may share resource strings. The extended section-view option in the last row reuses 1713,
  // 1715 and 1714 from the plain one but has its own value list and ends in 3 instead of 0, so
  // changing one of those strings alters both options.
  static const std::array<PnStyleOption, 39> options{{
      {Opt::kDefaultColor, L"StructureStyleDefaultColor", 2055, nullptr, true, Kind::eColor, 0, nullptr, 3073, 0, 0, true, true, 2},
      {Opt::kPlanSymbolBlockId, L"StructureStylePlanSymbolBlockId", 1639, nullptr, true, Kind::eObjectId, 0, nullptr, 3672, 1641, 1640, false, true, 0},
      {Opt::kModelSimpleSolidType, L"StructureStyleModelSimpleSolidType", 1620, nullptr, true, Kind::eEnumeration, 0, &Lists::simpleSolidType(), 3671, 1619, 1618, false, true, 0},
      {Opt::kSectionSymbolType, L"StructureStyleSectionSymbolType", 1711, nullptr, true, Kind::eEnumeration, 0, &Lists::sectionSymbolType(), 3073, 1712, 0, true, true, 5},
      {Opt::kPlanSymbolBlockXScale, L"StructureStylePlanSymbolBlockXScale", 1630, nullptr, false, Kind::eScale, kScaleUnit, nullptr, 3672, 1632, 1631, false, true, 1.0},
      {Opt::kPlanSymbolBlockYScale, L"StructureStylePlanSymbolBlockYScale", 1633, nullptr, false, Kind::eScale, kScaleUnit, nullptr, 3672, 1635, 1634, false, true, 1.0},
      {Opt::kPlanSymbolBlockZScale, L"StructureStylePlanSymbolBlockZScale", 1636, nullptr, false, Kind::eScale, kScaleUnit, nullptr, 3672, 1638, 1637, false, true, 1.0},
      {Opt::kPlanMaskConnectedObjects, L"StructureStylePlanMaskConnectedObjects", 1615, nullptr, false, Kind::eBoolean, 0, nullptr, 3672, 1617, 1616, false, true, 1},
      {Opt::kProfileMaskConnectedObjects, L"StructureStyleProfileMaskConnectedObjects", 1647, nullptr, false, Kind::eBoolean, 0, nullptr, 3673, 1649, 1648, false, true, 1},
      {Opt::kModelViewOptions, L"StructureStyleModelViewOptions", 1612, nullptr, false, Kind::eEnumeration, 0, &Lists::modelViewOptions(), 3671, 1614, 1613, false, true, 0},
      {Opt::kPlanViewOptions, L"StructureStylePlanViewOptions", 1642, nullptr, false, Kind::eEnumeration, 0, &Lists::planViewOptions(), 3672, 1614, 1643, false, true, 0},
      {Opt::kProfileViewOptions, L"StructureStyleProfileViewOptions", 1677, nullptr, false, Kind::eEnumeration, 0, &Lists::profileViewOptions(), 3673, 1679, 1678, false, true, 0},
      {Opt::kSectionViewOptions, L"StructureStyleSectionViewOptions", 1713, nullptr, false, Kind::eEnumeration, 0, &Lists::sectionViewOptions(), 3674, 1715, 1714, false, true, 0},
      {Opt::kProfileBlockInsertLocation, L"StructureStyleProfileBlockInsertLocation", 1644, nullptr, false, Kind::eEnumeration, 0, &Lists::profileInsertLocation(), 3673, 1646, 1645, false, true, 0},
      {Opt::kPlanSizeType, L"StructureStylePlanSizeType", 1627, nullptr, false, Kind::eEnumeration, 0, &Lists::sizeType(), 3672, 1629, 1628, false, true, 2},
      {Opt::kPlanSize, L"StructureStylePlanSize", 1621, nullptr, false, Kind::eSize, kSizeUnit, nullptr, 3672, 1623, 1622, false, true, 1.0},
      {Opt::kPlanSizePercent, L"StructureStylePlanSizePercent", 1624, nullptr, false, Kind::ePercent, kScaleUnit, nullptr, 3672, 1626, 1625, false, true, 0.05},
      {Opt::kProfileSymbolBlockId, L"StructureStyleProfileSymbolBlockId", 1674, nullptr, false, Kind::eObjectId, 0, nullptr, 3673, 1676, 1675, false, true, 0},
      {Opt::kProfileSizeOptions, L"StructureStyleProfileSizeOptions", 1650, nullptr, false, Kind::eEnumeration, 0, &Lists::sizeType(), 3673, 1652, 1651, false, true, 2},
      {Opt::kProfileSizeX, L"StructureStyleProfileSizeX", 1653, nullptr, false, Kind::eSize, kSizeUnit, nullptr, 3673, 1655, 1654, false, true, 1.0},
      {Opt::kProfileSizeXPercent, L"StructureStyleProfileSizeXPercent", 1656, nullptr, false, Kind::ePercent, kScaleUnit, nullptr, 3673, 1658, 1657, false, true, 0.05},
      {Opt::kProfileSizeY, L"StructureStyleProfileSizeY", 1659, nullptr, false, Kind::eSize, kSizeUnit, nullptr, 3673, 1661, 1660, false, true, 1.0},
      {Opt::kProfileSizeYPercent, L"StructureStyleProfileSizeYPercent", 1662, nullptr, false, Kind::ePercent, kScaleUnit, nullptr, 3673, 1664, 1663, false, true, 0.05},
      {Opt::kProfileSymbolBlockXScale, L"StructureStyleProfileSymbolBlockXScale", 1665, nullptr, false, Kind::eScale, kScaleUnit, nullptr, 3673, 1667, 1666, false, true, 1.0},
      {Opt::kProfileSymbolBlockYScale, L"StructureStyleProfileSymbolBlockYScale", 1668, nullptr, false, Kind::eScale, kScaleUnit, nullptr, 3673, 1670, 1669, false, true, 1.0},
      {Opt::kProfileSymbolBlockZScale, L"StructureStyleProfileSymbolBlockZScale", 1671, nullptr, false, Kind::eScale, kScaleUnit, nullptr, 3673, 1673, 1672, false, true, 1.0},
      {Opt::kProfileShowCropped, L"StructureStyleProfileShowCropped", 2469, nullptr, false, Kind::eBoolean, 0, nullptr, 3673, 2469, 2470, false, true, 0},
      {Opt::kSectionSymbolBlockId, L"StructureStyleSectionSymbolBlockId", 1699, nullptr, false, Kind::eObjectId, 0, nullptr, 3674, 1701, 1700, false, true, 0},
      {Opt::kSectionSymbolBlockXScale, L"StructureStyleSectionSymbolBlockXScale", 1702, nullptr, false, Kind::eScale, kScaleUnit, nullptr, 3674, 1704, 1703, false, true, 1.0},
      {Opt::kSectionSymbolBlockYScale, L"StructureStyleSectionSymbolBlockYScale", 1705, nullptr, false, Kind::eScale, kScaleUnit, nullptr, 3674, 1707, 1706, false, true, 1.0},
      {Opt::kSectionSymbolBlockZScale, L"StructureStyleSectionSymbolBlockZScale", 1708, nullptr, false, Kind::eScale, kScaleUnit, nullptr, 3674, 1710, 1709, false, true, 1.0},
      {Opt::kSectionMaskConnectedObjects, L"StructureStyleSectionMaskConnectedObjects", 1683, nullptr, false, Kind::eBoolean, 0, nullptr, 3674, 1649, 1648, false, true, 1},
      {Opt::kSectionSizeOptions, L"StructureStyleSectionSizeOptions", 1684, nullptr, false, Kind::eEnumeration, 0, &Lists::sizeType(), 3674, 1686, 1685, false, true, 2},
      {Opt::kSectionSizeX, L"StructureStyleSectionSizeX", 1687, nullptr, false, Kind::eSize, kSizeUnit, nullptr, 3674, 1689, 1688, false, true, 1.0},
      {Opt::kSectionSizeXPercent, L"StructureStyleSectionSizeXPercent", 1690, nullptr, false, Kind::ePercent, kScaleUnit, nullptr, 3674, 1692, 1691, false, true, 0.05},
      {Opt::kSectionSizeY, L"StructureStyleSectionSizeY", 1693, nullptr, false, Kind::eSize, kSizeUnit, nullptr, 3674, 1695, 1694, false, true, 1.0},
      {Opt::kSectionSizeYPercent, L"StructureStyleSectionSizeYPercent", 1696, nullptr, false, Kind::ePercent, kScaleUnit, nullptr, 3674, 1698, 1697, false, true, 0.05},
      {Opt::kSectionBlockInsertLocation, L"StructureStyleSectionBlockInsertLocation", 1680, nullptr, false, Kind::eEnumeration, 0, &Lists::sectionInsertLocation(), 3674, 1682, 1681, false, true, 0},
      {Opt::kSectionViewOptionsEx, L"StructureStyleSectionViewOptionsEx", 1713, nullptr, false, Kind::eEnumeration, 0, &Lists::sectionViewOptionsEx(), 3674, 1715, 1714, false, true, 3},
  }};
  return options;
}

// The section-view options a save to a version before the split views leaves out, in order.
constexpr std::uint32_t kSectionOptions[] = {
    Opt::kSectionViewOptions,        Opt::kSectionViewOptionsEx,        Opt::kSectionSymbolBlockId,
    Opt::kSectionSymbolBlockXScale,  Opt::kSectionSymbolBlockYScale,    Opt::kSectionSymbolBlockZScale,
    Opt::kSectionMaskConnectedObjects, Opt::kSectionSizeOptions,        Opt::kSectionSizeX,
    Opt::kSectionSizeXPercent,       Opt::kSectionSizeY,                Opt::kSectionSizeYPercent,
    Opt::kSectionBlockInsertLocation,
};

// The last column is the default visibility, set per view: index 2 is hidden in plan but visible
// in model. The ten view and index pairs are also the targets of kLayoutMoves, so a change here
// needs the same change there.
constexpr PnStyleComponent kComponents[] = {
    {View::kPlanView, 0, true},     {View::kPlanView, 1, false},    {View::kPlanView, 2, false},
    {View::kModelView, 2, true},    {View::kProfileView, 0, true},  {View::kProfileView, 1, false},
    {View::kProfileView, 3, false}, {View::kSectionView, 0, true},  {View::kSectionView, 1, false},
    {View::kSectionView, 3, false},
};

// Each of the three views has a single hatch with index 0; kHatchLayoutMoves must end in these
// same pairs.
constexpr PnStyleComponent kHatchComponents[] = {
    {View::kPlanView, 0, true}, {View::kProfileView, 0, true}, {View::kSectionView, 0, true}};

// One name serves an index in every view. Indexes 4 and 5 are named although kComponents makes
// neither; they are the indexes kRetiredProfileComponents lists.
constexpr PnStyleComponentName kComponentNames[] = {
    {0, 1194, -1}, {1, 1193, -1}, {2, 1192, -1}, {3, 2229, -1}, {4, 1180, -1}, {5, 1179, -1}};

constexpr PnStyleComponentName kHatchNames[] = {{0, 1200, -1}};

// Each row gives the old view and index, then the new ones. Before the split, the profile and
// section components sat in plan under higher indexes: plan 3 becomes profile 0, plan 5 becomes
// section 0, and the masks at plan 7 and 8 become profile 3 and section 3. The first four rows map
// a component to itself.
constexpr PnStyleComponentMove kLayoutMoves[] = {
    {View::kPlanView, 0, View::kPlanView, 0},     {View::kPlanView, 1, View::kPlanView, 1},
    {View::kPlanView, 2, View::kPlanView, 2},     {View::kModelView, 2, View::kModelView, 2},
    {View::kPlanView, 3, View::kProfileView, 0},  {View::kPlanView, 4, View::kProfileView, 1},
    {View::kPlanView, 7, View::kProfileView, 3},  {View::kPlanView, 5, View::kSectionView, 0},
    {View::kPlanView, 6, View::kSectionView, 1},  {View::kPlanView, 8, View::kSectionView, 3},
};

// Same column order as kLayoutMoves: the old plan hatches 1 and 2 each become hatch 0 of their own
// view.
constexpr PnStyleComponentMove kHatchLayoutMoves[] = {
    {View::kPlanView, 0, View::kPlanView, 0},
    {View::kPlanView, 1, View::kProfileView, 0},
    {View::kPlanView, 2, View::kSectionView, 0},
};

// The mask components that records before 543 lacked, in the order they are added.
constexpr PnStyleComponent kMaskComponents[] = {
    {View::kPlanView, 7, false}, {View::kModelView, 7, false}, {View::kPlanView, 8, false}, {View::kModelView, 8, false}};
// The profile components records of 707 to 744 carried and later ones do not.
constexpr int kRetiredProfileComponents[] = {4, 5};

// Both ends of the range count, so a record of the first or the last retired version is treated as
// carrying the extra components.
bool isRetiredProfileVersion(std::int16_t version) {
  return version >= PnDbStructureStyle::kFirstRetiredProfileVersion &&
         version <= PnDbStructureStyle::kLastRetiredProfileVersion;
}

// Filled during static initialization, so the frame can reach the schema registration through the
// slot without naming this class.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().structureStyleSchema = &PnDbStructureStyle::registerAttributeSchema;
  return true;
}();

}  // namespace

PnDbStructureStyle::PnDbStructureStyle() = default;

namespace {

// The step is registered under this class's name, and the cast relies on that: static_cast checks
// nothing at run time, so the step must be run only for an old object that is a structure style.
const bool g_handOverStepRegistered = [] {
  oxdbRegisterHandOverStep(PnDbStructureStyle::kClassName, [](OxDbObject& old, OxDbObject& newObject) {
    static_cast<PnDbStructureStyle&>(old).subHandOverTo(newObject);
  });
  return true;
}();

}  // namespace

// The message object is owned, so it has to leave the relationship manager and be deleted together
// with the style.
PnDbStructureStyle::~PnDbStructureStyle() { dropMessageObject(database()); }

const PnStyleOptionTable& PnDbStructureStyle::optionTable() {
  static const PnStyleOptionTable table(structureOptions());
  return table;
}

// Names are registered before definitions. The two halves are separate methods, so either can also
// be run alone.
void PnDbStructureStyle::registerAttributeSchema() {
  registerOptionNames();
  registerOptionSchema();
}

void PnDbStructureStyle::registerOptionNames() { optionTable().registerNames(); }

void PnDbStructureStyle::registerOptionSchema() { optionTable().registerDefinitions(); }

// This and the next four lookups forward to PnStyleCollectionT, bound to this class and its
// collection key, so the lookup rules are kept in one place.
OxDbObjectId PnDbStructureStyle::getStyleCollectionId(OxDbDatabase* db, bool create) {
  return Collection::getStyleCollectionId(db, create);
}

OxDbObjectId PnDbStructureStyle::getDefaultStyleId(OxDbDatabase* db, bool create) {
  return Collection::getDefaultStyleId(db, create);
}

OxDbObjectId PnDbStructureStyle::getStyleId(const EvRmCString& key, OxDbDatabase* db, bool create, bool ignoreCase) {
  return Collection::getStyleId(key, db, create, ignoreCase);
}

bool PnDbStructureStyle::getStyleIds(std::vector<OxDbObjectId>& ids, OxDbDatabase* db) {
  return Collection::getStyleIds(ids, db);
}

bool PnDbStructureStyle::styleExists(const EvRmCString& key, OxDbDatabase* db) {
  return Collection::styleExists(key, db);
}

// The cache belongs to this method, so the id resolved for structure styles is kept apart from the
// one for pipe styles.
Oxad::ErrorStatus PnDbStructureStyle::subGetClassID(WinGuid& classId) const {
  static std::optional<WinGuid> cached;
  return pnResolveComClassId(kClassIdStringId, cached, classId);
}

// The option defaults come second, so they win over anything the framework set for the same
// option.
void PnDbStructureStyle::setDefaults() {
  PnDbStyle::setDefaults();
  optionTable().setDefaults(*this);
}

EvRmCString PnDbStructureStyle::getComponentName(int index, int view) const {
  return PnStyleComponentTable::nameOf(kComponentNames, index, view);
}

EvRmCString PnDbStructureStyle::getHatchComponentName(int index, int view) const {
  return PnStyleComponentTable::nameOf(kHatchNames, index, view);
}

void PnDbStructureStyle::createComponents() { PnStyleComponentTable::addComponents(*this, kComponents); }

void PnDbStructureStyle::createHatchComponents() { PnStyleComponentTable::addHatchComponents(*this, kHatchComponents); }

// Pairs the style does not hold are skipped, so the components must be created first. Only
// visibility and colour are set; lineweight, linetype and layer stay as they were.
void PnDbStructureStyle::setComponentDefaults() {
  for (const PnStyleComponent& entry : kComponents)
    if (EvDisplayComponent* component = getDisplayComponent(entry.index, entry.view)) {
      component->setVisible(entry.visible);
      component->setColorIndex(OxCmColor::kByLayer);
    }
}

// Gives the hatches the same values as the pipe styles: pattern type 0, 45 degrees in radians, and
// scale and spacing of 1.
void PnDbStructureStyle::setHatchComponentDefaults() {
  for (const PnStyleComponent& entry : kHatchComponents)
    if (EvHatchComponent* hatch = getHatchComponent(entry.index, entry.view)) {
      hatch->setPatternType(0);
      hatch->setAngle(std::numbers::pi / 4.0);
      hatch->setScale(1.0);
      hatch->setSpacing(1.0);
    }
}

// Takes ownership: the pointer must come from new and must not be deleted elsewhere, because
// dropMessageObject deletes it. Passing null just drops the current one.
void PnDbStructureStyle::setMessageObject(PnMsgObjStructureStyle* message) {
  // Without this test, setting the same object again would delete it and then store the dangling
  // pointer.
  if (message == m_message) return;
  dropMessageObject(database());
  m_message = message;
}

// The message object is not passed on to the new object; it is dropped here, with the relationship
// manager looked up through the new object's database.
void PnDbStructureStyle::subHandOverTo(OxDbObject& newObject) { dropMessageObject(newObject.database()); }

void PnDbStructureStyle::dropMessageObject(const OxDbDatabase* db) {
  if (m_message == nullptr) return;
  // Removal comes before the delete, so the manager is not left with a pointer to freed memory.
  // With no manager for the database, the object is simply deleted.
  if (EvRelationshipManager* manager = EvRelationshipManager::of(db)) manager->remove(m_message);
  delete m_message;
  // Clearing the pointer makes a second call harmless, as when the destructor runs after a
  // hand-over.
  m_message = nullptr;
}

// Returns 0 when the style has no answer. The type name counts as answered even when the caller
// asked for a kind that is not text; the attribute is then left unchanged.
int PnDbStructureStyle::getAttribute(PnAttribute& attribute, void* context) const {
  if (attribute.id() == PnCommonAttribute::kTypeName) {
    if (PnAttribute::isTextKind(attribute.kind())) attribute.setText(loadModuleString(kTypeNameStringId));
    return 1;
  }
  const int answered = PnDbStyle::getAttribute(attribute, context);
  // Goes on only when the extended section-view option was asked for and the style does not hold
  // it.
  if (answered != 0 || attribute.id() != Opt::kSectionViewOptionsEx) return answered;
  // Styles from before the extended option answer it with the plain one.
  PnAttribute plain(Opt::kSectionViewOptions);
  // If the plain option is missing too, the caller's attribute has not been changed by the
  // fallback.
  if (PnDbStyle::getAttribute(plain, context) == 0) return 0;
  // The assignment replaces the whole attribute, id included, so the requested id is saved first
  // and put back. A style holding only the plain option with value 1 thus answers 1 under the
  // extended id.
  const std::uint32_t id = attribute.id();
  attribute = plain;
  attribute.setId(id);
  return 1;
}

int PnDbStructureStyle::setAttribute(const PnAttribute& attribute, void* context) {
  // Comes first, so a style that is not open for writing returns 0 before anything is stored.
  if (assertWriteEnabled() != Oxad::eOk) return 0;
  // Value 3 exists only in the extended option; the plain one refuses it and keeps its old value.
  if (attribute.id() == Opt::kSectionViewOptions && attribute.intValue() == 3) return 0;
  const int stored = PnDbStyle::setAttribute(attribute, context);
  if (attribute.id() != Opt::kSectionViewOptionsEx) return stored;
  const std::uint32_t kind = attribute.kind();
  // Mirrors the extended value into the plain option, except for 3, which the plain one cannot
  // express. Storing 1 in the extended option stores 1 in both; storing 3 leaves the plain option
  // at its previous value.
  if ((PnAttribute::isIntegerKind(kind) || PnAttribute::isObjectIdKind(kind)) && attribute.intValue() != 3) {
    PnAttribute plain(Opt::kSectionViewOptions);
    plain.setIntValue(attribute.intValue());
    // Calls the framework's method directly, since the checks above are already met. The result
    // returned below is the one for the extended option.
    PnDbStyle::setAttribute(plain, context);
  }
  return stored;
}

// An unset plan symbol block gives a null id, which is not passed to the collector.
void PnDbStructureStyle::collectReferencedIds(EvReferenceCollector& collector) const {
  PnDbStyle::collectReferencedIds(collector);
  const OxDbObjectId block = idOption(Opt::kPlanSymbolBlockId);
  if (!block.isNull()) collector.addId(block);
}

// The fallback is put in first and the result of readInt is not checked, so this relies on readInt
// leaving the value alone when the style lacks the option. realOption works the same way.
std::int32_t PnDbStructureStyle::intOption(std::uint32_t id, std::int32_t fallback) const {
  std::int32_t value = fallback;
  PnStyleOptionTable::readInt(*this, id, value);
  return value;
}

double PnDbStructureStyle::realOption(std::uint32_t id, double fallback) const {
  double value = fallback;
  PnStyleOptionTable::readReal(*this, id, value);
  return value;
}

// There is no fallback argument: a missing option yields a default-constructed id, which callers
// must test before use.
OxDbObjectId PnDbStructureStyle::idOption(std::uint32_t id) const {
  OxDbObjectId value;
  PnStyleOptionTable::readId(*this, id, value);
  return value;
}

bool PnDbStructureStyle::hasPlanSymbolBlock() const { return idOption(Opt::kPlanSymbolBlockId).isValid(); }

bool PnDbStructureStyle::hasProfileSymbolBlock() const { return idOption(Opt::kProfileSymbolBlockId).isValid(); }

bool PnDbStructureStyle::hasSectionSymbolBlock() const { return idOption(Opt::kSectionSymbolBlockId).isValid(); }

Oxad::ErrorStatus PnDbStructureStyle::audit(OxDbAuditInfo*) { return Oxad::eOk; }

Oxad::ErrorStatus PnDbStructureStyle::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  // The 13 section options are left out for old versions. Reading such a record back does not
  // recover them: upgradeAfterRead gives each a fixed value, so the style's own section settings
  // are lost in that round trip.
  if (version < kSplitViewsVersion)
    for (std::uint32_t id : kSectionOptions) excludeFromWrite(id);
  if (isRetiredProfileVersion(version))
    for (int index : kRetiredProfileComponents) excludeFromWrite(static_cast<std::uint32_t>(index));
  const Oxad::ErrorStatus es = PnDbStyle::vexOutFields(filer, version);
  // Runs before the status test, so a failed save also ends the write that the exclusions above
  // were set for.
  endWrite();
  if (es != Oxad::eOk) return es;
  return filer->filerStatus();
}

// The order of steps matters: the framework loads the record first, since the later steps add to,
// remove from or convert what it loaded. The scope covers the whole method, early return included.
Oxad::ErrorStatus PnDbStructureStyle::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  const EvClassReadScope scope(filer, kClassName);
  if (const Oxad::ErrorStatus es = PnDbStyle::vexInFields(filer, version); es != Oxad::eOk) return es;
  if (version < kMaskComponentsVersion) {
    OxDbDatabase* db = database();
    for (const PnStyleComponent& entry : kMaskComponents) {
      // When nothing was added, the entry is skipped, so a mask component already there keeps its
      // own properties.
      if (!addDisplayComponent(entry.index, entry.view)) continue;
      EvDisplayComponent* component = getDisplayComponent(entry.index, entry.view);
      component->setVisible(false);
      component->setColorIndex(OxCmColor::kByLayer);
      component->setLineweight(EvDisplayComponent::kLineweightByLayer);
      component->setLinetypeScale(1.0);
      component->setPlotStyle(0, OxDbObjectId::kNull);
      // Layer and linetype ids belong to a drawing, so a style without a database gets neither
      // here.
      if (db != nullptr) {
        component->setLayerId(db->layerZeroId());
        component->setLinetypeId(OxDbLinetype::byLayerId(db));
      }
    }
  }
  // Removes what the record brought along for profile indexes 4 and 5, so the style ends up
  // without them in that view.
  if (isRetiredProfileVersion(version))
    for (int index : kRetiredProfileComponents) removeDisplayComponent(index, kProfileView);
  // Must stay last: in a record old enough to need both steps, the masks added above at plan 7 and
  // 8 are the ones the layout conversion moves to profile 3 and section 3.
  upgradeAfterRead(version);
  return filer->filerStatus();
}

void PnDbStructureStyle::upgradeAfterRead(std::int16_t version) {
  if (version < kSplitViewsVersion) {
    // The components move before the options are set; the profile and section components of such a
    // record are still found in plan at this point.
    PnStyleComponentTable::convertLayout(*this, kLayoutMoves, kHatchLayoutMoves);
    // The section options are overwritten without asking whether the record held them. The values
    // match the ends of their rows in structureOptions, so a change of default there has to be
    // considered here too.
    PnStyleOptionTable::setInt(*this, Opt::kSectionViewOptions, 0);
    // The value 3 is the one setAttribute never copies to the plain option, so the 0 set above
    // stands beside it.
    PnStyleOptionTable::setInt(*this, Opt::kSectionViewOptionsEx, 3);
    PnStyleOptionTable::setId(*this, Opt::kSectionSymbolBlockId, OxDbObjectId::kNull);
    PnStyleOptionTable::setReal(*this, Opt::kSectionSymbolBlockXScale, 1.0);
    PnStyleOptionTable::setReal(*this, Opt::kSectionSymbolBlockYScale, 1.0);
    PnStyleOptionTable::setReal(*this, Opt::kSectionSymbolBlockZScale, 1.0);
    PnStyleOptionTable::setInt(*this, Opt::kSectionMaskConnectedObjects, 1);
    PnStyleOptionTable::setInt(*this, Opt::kSectionSizeOptions, 2);
    PnStyleOptionTable::setReal(*this, Opt::kSectionSizeX, 1.0);
    PnStyleOptionTable::setReal(*this, Opt::kSectionSizeXPercent, 0.05);
    PnStyleOptionTable::setReal(*this, Opt::kSectionSizeY, 1.0);
    PnStyleOptionTable::setReal(*this, Opt::kSectionSizeYPercent, 0.05);
    PnStyleOptionTable::setInt(*this, Opt::kSectionBlockInsertLocation, 0);
  }
  // Tests for the option itself, not the version, so a stored value is kept and a repeated call
  // changes nothing.
  if (!PnStyleOptionTable::holds(*this, Opt::kProfileShowCropped))
    PnStyleOptionTable::setInt(*this, Opt::kProfileShowCropped, 0);
}

// The lambda captures by reference, so the helper has to run it before returning. The class name
// goes along as a separate argument.
Oxad::ErrorStatus PnDbStructureStyle::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  return PnPartsListNode::zexOut(
      filer, [&] { return PnDbStyle::zexOutFields(filer, version); }, kClassName);
}

Oxad::ErrorStatus PnDbStructureStyle::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  return PnPartsListNode::zexIn(
      filer, [&] { return PnDbStyle::zexInFields(filer, version); }, kClassName);
}

namespace {

// The frame's command-settings defaults reach this through its slot.
const bool g_frameDefaultSlotFilled = [] {
  // The slot holds a plain function pointer, so the signature of getDefaultStyleId, a database and
  // a create flag, cannot change without changing the frame's slot as well.
  pnFrameCallbacks().getDefaultStructureStyleId = &PnDbStructureStyle::getDefaultStyleId;
  return true;
}();

}  // namespace
