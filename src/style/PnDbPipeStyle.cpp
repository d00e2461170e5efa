// PnDbPipeStyle.cpp — registration, options, components, upgrades, audit and filing of the pipe style.
#include "style/PnDbPipeStyle.h"

#include <array>

#include "ev/EvClassReadScope.h"
#include "ev/EvOpenScope.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnResourceModule.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbLinetype.h"
#include "partslist/PnPartsListNode.h"
#include "pnv/PnAttribute.h"
#include "style/PnPipeStyleOptionIds.h"
#include "style/PnPipeStyleValueLists.h"
#include "style/PnStyleCollectionT.h"
#include "style/PnStyleComponentTable.h"
#include "style/PnStyleOptionTable.h"

// Builds the pipe style's behaviour on constant tables of options, display components, hatches and
// layout moves. Setting defaults, creating components and listing attributes run the base class
// first and then apply the tables. Reading a drawing record also lets the base go first, then
// upgradeAfterRead brings an older record to the present layout step by step, by version. Audit
// restores missing grade-line components with the same add-then-initialize pair that the upgrade
// uses. Two frame slots, filled during static initialization, give the frame schema registration
// and the default style lookup.
PN_DEFINE_DB_CLASS(PnDbPipeStyle, PnDbPipeStyleBase, L"PN_PIPE_STYLE", PnProxy::kObject, 25, 2063, 1206)

namespace {

namespace Opt = PnPipeStyleOption;
using Kind = PnStyleOption::Kind;
using Lists = PnPipeStyleValueLists;
using View = PnDbStyle::ViewKind;
using Collection = PnStyleCollectionT<PnDbPipeStyle, PnDbPipeStyle::kCollectionKey>;

// The pipe style's options, in the order the attribute bin lists them; the last two are
// kept out of the listing.
const std::array<PnStyleOption, 19>& pipeOptions() {
  // Built on the first call and shared from then on. The size 19 appears in the return type and
  // here, and both must follow when a row is added: too many rows do not compile, too few leave
  // empty rows at the end. Four rows share the list from sizeOptions(), so a change to that list
  // reaches the plan and profile wall and end options alike.
  static const std::array<PnStyleOption, 19> options{{
      {Opt::kPlanWallSizeOptions, L"PipeStylePlanWallSizeOptions", 1425, nullptr, false, Kind::eEnumeration, 0, &Lists::sizeOptions(), 3667, 1427, 1426, false, true, 1},
      {Opt::kPlanInnerDiameterPercent, L"PipeStylePlanInnerDiameterPercent", 1494, nullptr, false, Kind::ePercent, 5, nullptr, 3667, 1496, 1495, false, true, 0.05},
      {Opt::kPlanOuterDiameterPercent, L"PipeStylePlanOuterDiameterPercent", 1500, nullptr, false, Kind::ePercent, 5, nullptr, 3667, 1502, 1501, false, true, 0.05},
      {Opt::kPlanEndSizeOptions, L"PipeStylePlanEndSizeOptions", 1414, nullptr, false, Kind::eEnumeration, 0, &Lists::sizeOptions(), 3668, 1416, 1415, false, true, 1},
      {Opt::kPlanEndLineSizePercent, L"PipeStylePlanEndLineSizePercent", 1488, nullptr, false, Kind::ePercent, 1, nullptr, 3668, 1490, 1489, false, true, 0.05},
      {Opt::kPlanCenterlineOptions, L"PipeStylePlanCenterlineOptions", 0, nullptr, false, Kind::eEnumeration, 0, &Lists::centerline(), 3668, 1410, 1409, false, true, 0},
      {Opt::kPlanCenterlineSizeType, L"PipeStylePlanCenterlineSizeType", 0, nullptr, false, Kind::eEnumeration, 0, &Lists::centerlineSizeType(), 3668, 1413, 1412, false, true, 3},
      {Opt::kPlanCenterlineSize, L"PipeStylePlanCenterlineSize", 1480, nullptr, false, Kind::eSize, 1, nullptr, 3668, 1482, 1481, false, true, 1.0},
      {Opt::kPlanCenterlineSizePercent, L"PipeStylePlanCenterlineSizePercent", 1411, nullptr, false, Kind::ePercent, 1, nullptr, 3668, 1484, 1483, false, true, 0.05},
      {Opt::kPlanSwitch, L"PipeStylePlanSwitch", 0, nullptr, false, Kind::eBoolean, 0, nullptr, 3668, 1504, 1503, false, true, 0},
      {Opt::kProfileWallSizeOptions, L"PipeStyleProfileWallSizeOptions", 1443, nullptr, false, Kind::eEnumeration, 0, &Lists::sizeOptions(), 3667, 1445, 1444, false, true, 1},
      {Opt::kProfileInnerDiameterPercent, L"PipeStyleProfileInnerDiameterPercent", 1517, nullptr, false, Kind::ePercent, 5, nullptr, 3667, 1519, 1518, false, true, 0.05},
      {Opt::kProfileOuterDiameterPercent, L"PipeStyleProfileOuterDiameterPercent", 1523, nullptr, false, Kind::ePercent, 5, nullptr, 3667, 1525, 1524, false, true, 0.05},
      {Opt::kProfileEndSizeOptions, L"PipeStyleProfileEndSizeOptions", 1433, nullptr, false, Kind::eEnumeration, 0, &Lists::sizeOptions(), 3668, 1435, 1434, false, true, 1},
      {Opt::kProfileEndLineSizePercent, L"PipeStyleProfileEndLineSizePercent", 1511, nullptr, false, Kind::ePercent, 1, nullptr, 3668, 1513, 1512, false, true, 0.05},
      {Opt::kProfileSwitch, L"PipeStyleProfileSwitch", 0, nullptr, false, Kind::eBoolean, 0, nullptr, 3668, 1527, 1526, false, true, 0},
      {Opt::kSectionCrossingHatch, L"PipeStyleSectionCrossingHatch", 1452, nullptr, false, Kind::eEnumeration, 0, &Lists::hatch(), 3670, 1454, 1453, false, true, 2},
      {Opt::kSectionSlicedSolid, L"PipeStyleSectionSlicedSolid", 0, L"Display as sliced section", false, Kind::eBoolean, 0, nullptr, 3073, 0, 0, true, true, 0},
      {Opt::kExtensionObject, L"PipeStyleExtensionObject", 0, L"Extension Object to store sliced section components", false, Kind::eObjectId, 0, nullptr, 3073, 0, 0, true, false, 0},
  }};
  return options;
}

// One table drives both createComponents and setComponentDefaults. The last value is the
// visibility a component starts with: section 12 starts visible, section 13 and both profile rows
// start hidden.
constexpr PnStyleComponent kComponents[] = {
    {View::kProfileView, 9, false}, {View::kProfileView, 10, false}, {View::kSectionView, 6, true},
    {View::kSectionView, 7, true},  {View::kSectionView, 8, false},  {View::kSectionView, 12, true},
    {View::kSectionView, 13, false},
};

constexpr PnStyleComponent kHatchComponents[] = {{View::kSectionView, 1, true}, {View::kSectionView, 2, true}};

// The component layout before the views were split: everything lived in plan and model.
constexpr PnStyleComponentMove kLayoutMoves[] = {
    {View::kPlanView, 0, View::kPlanView, 0},      {View::kPlanView, 1, View::kPlanView, 1},
    {View::kPlanView, 2, View::kPlanView, 2},      {View::kPlanView, 3, View::kPlanView, 3},
    {View::kPlanView, 4, View::kPlanView, 4},      {View::kPlanView, 5, View::kPlanView, 5},
    {View::kModelView, 5, View::kModelView, 5},    {View::kPlanView, 6, View::kProfileView, 0},
    {View::kPlanView, 7, View::kProfileView, 1},   {View::kPlanView, 8, View::kProfileView, 2},
    {View::kPlanView, 9, View::kProfileView, 3},   {View::kPlanView, 10, View::kProfileView, 4},
    {View::kPlanView, 11, View::kProfileView, 6},  {View::kPlanView, 12, View::kProfileView, 7},
    {View::kPlanView, 13, View::kProfileView, 8},  {View::kPlanView, 14, View::kSectionView, 6},
    {View::kPlanView, 15, View::kSectionView, 7},  {View::kPlanView, 16, View::kSectionView, 8},
};

// Each row reads old view and index, then new view and index: hatch 3 of the plan view becomes
// hatch 1 of the section view. Section hatch 2 has no row because the sliced-section step of the
// upgrade supplies it.
constexpr PnStyleComponentMove kHatchLayoutMoves[] = {
    {View::kPlanView, 0, View::kPlanView, 0},
    {View::kPlanView, 1, View::kProfileView, 0},
    {View::kPlanView, 2, View::kProfileView, 1},
    {View::kPlanView, 3, View::kSectionView, 1},
};

// The grade-line components of profile views, added to styles that predate them.
constexpr int kGradeLineComponents[] = {9, 10};
constexpr int kSlicedOutline = 12;
constexpr int kSlicedHatch = 13;
constexpr int kSlicedHatchPattern = 2;
// These counts match the section rows of the tables above: display components 6, 7, 8, 12 and 13,
// and hatches 1 and 2. mergeExtensionComponents compares against them, so adding a section row
// means raising the count too.
constexpr int kSectionComponentCount = 5;
constexpr int kSectionHatchCount = 2;

// Evaluated for its side effect during static initialization. It stores just the function's
// address; the options are registered when the slot is called.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().pipeStyleSchema = &PnDbPipeStyle::registerAttributeSchema;
  return true;
}();

}  // namespace

const PnStyleOptionTable& PnDbPipeStyle::optionTable() {
  static const PnStyleOptionTable table(pipeOptions());
  return table;
}

void PnDbPipeStyle::registerAttributeSchema() { optionTable().registerOptions(); }

OxDbObjectId PnDbPipeStyle::getStyleCollectionId(OxDbDatabase* db, bool create) {
  return Collection::getStyleCollectionId(db, create);
}

OxDbObjectId PnDbPipeStyle::getDefaultStyleId(OxDbDatabase* db, bool create) {
  return Collection::getDefaultStyleId(db, create);
}

OxDbObjectId PnDbPipeStyle::getStyleId(const EvRmCString& key, OxDbDatabase* db, bool create, bool ignoreCase) {
  return Collection::getStyleId(key, db, create, ignoreCase);
}

bool PnDbPipeStyle::getStyleIds(std::vector<OxDbObjectId>& ids, OxDbDatabase* db) {
  return Collection::getStyleIds(ids, db);
}

bool PnDbPipeStyle::styleExists(const EvRmCString& key, OxDbDatabase* db) { return Collection::styleExists(key, db); }

// The base goes first so that the table has the last word on an option both of them set.
void PnDbPipeStyle::setDefaults() {
  PnDbPipeStyleBase::setDefaults();
  optionTable().setDefaults(*this);
}

void PnDbPipeStyle::createComponents() {
  PnDbPipeStyleBase::createComponents();
  PnStyleComponentTable::addComponents(*this, kComponents);
}

void PnDbPipeStyle::createHatchComponents() {
  PnDbPipeStyleBase::createHatchComponents();
  PnStyleComponentTable::addHatchComponents(*this, kHatchComponents);
}

// A row whose component the style does not hold is skipped, so this can run on a style with an
// incomplete set.
void PnDbPipeStyle::setComponentDefaults() {
  PnDbPipeStyleBase::setComponentDefaults();
  for (const PnStyleComponent& entry : kComponents)
    if (EvDisplayComponent* component = getDisplayComponent(entry.index, entry.view))
      setPipeComponentDefaults(*component, entry.visible);
}

void PnDbPipeStyle::setHatchComponentDefaults() {
  PnDbPipeStyleBase::setHatchComponentDefaults();
  for (const PnStyleComponent& entry : kHatchComponents)
    if (EvHatchComponent* hatch = getHatchComponent(entry.index, entry.view)) setHatchDefaults(*hatch);
}

// A style outside a drawing has no layer zero to refer to, so its component is then left
// unchanged.
void PnDbPipeStyle::putOnLayerZero(EvDisplayComponent& component) const {
  OxDbDatabase* db = database();
  if (db == nullptr) return;
  component.setLayerId(db->layerZeroId());
  component.setLinetypeId(OxDbLinetype::byLayerId(db));
}

void PnDbPipeStyle::putOnLayerZero(EvHatchComponent& hatch) const {
  OxDbDatabase* db = database();
  if (db == nullptr) return;
  hatch.setLayerId(db->layerZeroId());
  hatch.setLinetypeId(OxDbLinetype::byLayerId(db));
}

// Gives a component that was just added its starting state and tells whether the index and view
// are accepted. Profile 9 and 10 are set up and answer true, while another profile index, such as
// 6, answers false. Section 12 and 13 also answer false, as ensureSectionComponents sets those up
// itself. Other existing components, such as section 6, answer true without being touched. The
// component must already exist, otherwise the answer is false.
bool PnDbPipeStyle::initNewComponent(int index, int view) {
  EvDisplayComponent* component = getDisplayComponent(index, view);
  if (component == nullptr) return false;
  if (view == kProfileView) {
    if (index != kGradeLineComponents[0] && index != kGradeLineComponents[1]) return false;
    setPipeComponentDefaults(*component, false);
    component->setPlotStyle(0, OxDbObjectId::kNull);
    putOnLayerZero(*component);
    return true;
  }
  return !(view == kSectionView && (index == kSlicedOutline || index == kSlicedHatch));
}

// Only the type name is answered here. An attribute of a non-text kind still gets 1 as the answer,
// but its text is not set.
int PnDbPipeStyle::getAttribute(PnAttribute& attribute, void* context) const {
  if (attribute.id() != PnCommonAttribute::kTypeName) return PnDbPipeStyleBase::getAttribute(attribute, context);
  if (PnAttribute::isTextKind(attribute.kind())) attribute.setText(loadModuleString(kTypeNameStringId));
  return 1;
}

void PnDbPipeStyle::listAttributeIds(std::vector<std::uint32_t>& ids) const {
  PnDbPipeStyleBase::listAttributeIds(ids);
  optionTable().appendListedIds(ids);
}

// The base audit runs first on every pass, and the check for profile components 9 and 10 is added
// on pass 2 only. Without an audit info, or on another pass, the base result is returned
// unchanged.
Oxad::ErrorStatus PnDbPipeStyle::audit(OxDbAuditInfo* info) {
  const Oxad::ErrorStatus result = PnDbPipeStyleBase::audit(info);
  if (info == nullptr || info->auditPass() != OxDb::kAuditPass2) return result;
  int missing = 0;
  int fixed = 0;
  // A lambda, so that the upgrade to write is tried only when a component is missing and errors
  // are to be fixed; a check without fixing leaves the open mode alone.
  const auto writable = [this] { return isWriteEnabled() || upgradeOpen() == Oxad::eOk; };
  for (int index : kGradeLineComponents) {
    if (getDisplayComponent(index, kProfileView) != nullptr) continue;
    ++missing;
    info->errorsFound(1);
    info->printError(this, getComponentName(index, kProfileView), L"display component missing",
                     L"added when errors are fixed");
    // The tests run left to right and stop at the first failure, so a component is initialized
    // only after it was added, and counted as fixed only after both worked.
    if (info->fixErrors() && writable() && addDisplayComponent(index, kProfileView) &&
        initNewComponent(index, kProfileView)) {
      ++fixed;
      info->errorsFixed(1);
    }
  }
  if (missing == 0) return result;
  return fixed > 0 ? Oxad::eFixedAllErrors : Oxad::eLeftErrorsUnfixed;
}

Oxad::ErrorStatus PnDbPipeStyle::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnDbPipeStyleBase::vexOutFields(filer, version); es != Oxad::eOk) return es;
  endWrite();
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbPipeStyle::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnDbPipeStyleBase::vexInFields(filer, version); es != Oxad::eOk) return es;
  // These four values are set without asking whether the record already holds them, unlike the
  // sliced-section option in upgradeAfterRead. The two hatch alignment options are not rows of
  // pipeOptions(), so setDefaults does not supply them through the table.
  if (version < kAlignHatchVersion) {
    PnStyleOptionTable::setInt(*this, Opt::kPlanAlignHatchToPipe, 1);
    PnStyleOptionTable::setInt(*this, Opt::kProfileAlignHatchToPipe, 1);
    PnStyleOptionTable::setInt(*this, Opt::kPlanSwitch, 0);
    PnStyleOptionTable::setInt(*this, Opt::kProfileSwitch, 0);
  }
  // Has to follow the base read, because the upgrade works on the components and options that read
  // has just filled in.
  upgradeAfterRead(version);
  return filer->filerStatus();
}

void PnDbPipeStyle::upgradeAfterRead(std::int16_t version) {
  // The layout of split views comes first, so that the grade-line components added for
  // older records land in the converted profile view and stay there.
  if (version < kSplitViewsVersion) PnStyleComponentTable::convertLayout(*this, kLayoutMoves, kHatchLayoutMoves);
  // initNewComponent runs only for a component that was really added; where the add is refused,
  // the component keeps its settings.
  if (version < kGradeLineComponentsVersion)
    for (int index : kGradeLineComponents)
      if (addDisplayComponent(index, kProfileView)) initNewComponent(index, kProfileView);
  // The steps below concern sliced sections only, so a record at or past this version is finished
  // here.
  if (version >= kSlicedSectionVersion) return;
  // A value the record already holds is kept; only a missing one becomes 0.
  if (!PnStyleOptionTable::holds(*this, Opt::kSectionSlicedSolid))
    PnStyleOptionTable::setInt(*this, Opt::kSectionSlicedSolid, 0);
  OxDbObjectId extensionId;
  PnStyleOptionTable::readId(*this, Opt::kExtensionObject, extensionId);
  // With no extension there is nothing to copy from, so the sliced-section components are created
  // with defaults.
  if (extensionId.isNull()) {
    ensureSectionComponents();
    return;
  }
  // While a drawing file is read, an extension stored after its style is not there yet:
  // the style then keeps the option (and the extension its components) rather than lose them.
  const OxDbDatabase* db = database();
  if (db != nullptr && db->isLoading() && extensionId.stub() != nullptr && extensionId.stub()->object == nullptr) return;
  // The merge copies out of the extension object, so it has to come before the erase.
  mergeExtensionComponents(extensionId);
  eraseExtension(extensionId);
}

// Adds display components 12 and 13 and hatch 2 to the section view where they are missing. Only
// those added in this call get defaults, with 12 visible and 13 hidden as in kComponents. The
// pointers are used without a null check because the add has just succeeded.
void PnDbPipeStyle::ensureSectionComponents() {
  for (int index : {kSlicedOutline, kSlicedHatch}) {
    if (!addDisplayComponent(index, kSectionView)) continue;
    EvDisplayComponent* component = getDisplayComponent(index, kSectionView);
    setPipeComponentDefaults(*component, index == kSlicedOutline);
    putOnLayerZero(*component);
  }
  if (addHatchComponent(kSlicedHatchPattern, kSectionView)) {
    EvHatchComponent* hatch = getHatchComponent(kSlicedHatchPattern, kSectionView);
    setHatchDefaults(*hatch);
    putOnLayerZero(*hatch);
  }
}

// The read scope ends with this method, before eraseExtension opens the same object for write.
void PnDbPipeStyle::mergeExtensionComponents(const OxDbObjectId& extensionId) {
  const EvReadScope<PnDbStyle> extension(extensionId);
  if (!extension.isOpen()) return;
  for (int index : {kSlicedOutline, kSlicedHatch}) {
    const EvDisplayComponent* source = extension->getDisplayComponent(index, kSectionView);
    // A component the extension lacks is skipped, and one the style already has is not
    // overwritten, because the copy depends on the add succeeding.
    if (source != nullptr && addDisplayComponent(index, kSectionView))
      getDisplayComponent(index, kSectionView)->copyFrom(*source);
  }
  const EvHatchComponent* hatch = extension->getHatchComponent(kSlicedHatchPattern, kSectionView);
  if (hatch != nullptr && addHatchComponent(kSlicedHatchPattern, kSectionView))
    getHatchComponent(kSlicedHatchPattern, kSectionView)->copyFrom(*hatch);
  // Fills what the extension did not provide. If it had no component 13, a style holding section
  // 6, 7, 8 and 12 counts 4 instead of 5, and ensureSectionComponents then adds 13 with defaults.
  // Components copied just above are left as they are, since adding them again is refused.
  if (displayComponentCount(kSectionView) != kSectionComponentCount ||
      hatchComponentCount(kSectionView) != kSectionHatchCount)
    ensureSectionComponents();
}

void PnDbPipeStyle::eraseExtension(const OxDbObjectId& extensionId) {
  {
    // The inner block ends the write scope before the style's own option is changed. An extension
    // that does not open is not erased, but the option is still dropped below.
    const EvWriteScope<PnDbStyle> extension(extensionId);
    if (extension.isOpen()) extension->erase();
  }
  // If the option cannot be removed it is set to the null id, which upgradeAfterRead treats as
  // having no extension.
  if (!removeOption(Opt::kExtensionObject)) PnStyleOptionTable::setId(*this, Opt::kExtensionObject, OxDbObjectId::kNull);
}

Oxad::ErrorStatus PnDbPipeStyle::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  return PnPartsListNode::zexOut(
      filer, [&] { return PnDbPipeStyleBase::zexOutFields(filer, version); }, kClassName);
}

Oxad::ErrorStatus PnDbPipeStyle::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  return PnPartsListNode::zexIn(
      filer, [&] { return PnDbPipeStyleBase::zexInFields(filer, version); }, kClassName);
}

namespace {

// The frame's command-settings defaults reach this through its slot.
const bool g_frameDefaultSlotFilled = [] {
  // The slot holds the static method itself, so its signature must stay in step with the slot's
  // type.
  pnFrameCallbacks().getDefaultPipeStyleId = &PnDbPipeStyle::getDefaultStyleId;
  return true;
}();

}  // namespace
