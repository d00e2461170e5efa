// PnDbPipeStyleBase.cpp — registration, options, components and filing of the pipe style base.
#include "style/PnDbPipeStyleBase.h"

#include <array>
#include <numbers>

#include "frame/PnFrameCallbacks.h"
#include "parts/PnComClassId.h"
#include "partslist/PnPartsListNode.h"
#include "style/PnPipeStyleOptionIds.h"
#include "style/PnPipeStyleValueLists.h"
#include "style/PnStyleComponentTable.h"
#include "style/PnStyleOptionTable.h"
#include "ev/EvClassReadScope.h"

// Registers the class behind all pipe styles and supplies what they share: a table of display
// options and tables of display and hatch components. The option table drives attribute
// registration, defaults and listing. The component tables drive creation, naming and default
// looks; creation and defaults walk the same rows, so a row added once takes part in both. Filing
// adds no data of its own: it wraps the reading and writing of PnDbStyle with a read scope, a
// status check or the exchange helpers.
PN_DEFINE_DB_CLASS(PnDbPipeStyleBase, PnDbStyle, L"PN_PIPE_STYLE_BASE", PnProxy::kObject, 25, 2283, 1206)

namespace {

namespace Opt = PnPipeStyleOption;
using Kind = PnStyleOption::Kind;
using Lists = PnPipeStyleValueLists;

// The base's options, in the order the attribute bin lists them.
const std::array<PnStyleOption, 15>& baseOptions() {
  // Built on the first call, so the value lists whose addresses the rows hold are not asked for
  // while globals are still being initialized. The size is written out: a sixteenth row needs the
  // 15 raised here and in the return type.
  static const std::array<PnStyleOption, 15> options{{
      {Opt::kPlanHatch, L"PipeStylePlanHatch", 1420, nullptr, false, Kind::eEnumeration, 0, &Lists::hatch(), 3669, 1422, 1421, false, true, 2},
      {Opt::kPlanWallSizeType, L"PipeStylePlanWallSizeType", 1428, nullptr, false, Kind::eEnumeration, 0, &Lists::wallSizeType(), 3667, 1429, 1528, false, true, 0},
      {Opt::kPlanInnerDiameter, L"PipeStylePlanInnerDiameter", 1491, nullptr, false, Kind::eSize, 1, nullptr, 3667, 1493, 1492, false, true, 1.0},
      {Opt::kPlanOuterDiameter, L"PipeStylePlanOuterDiameter", 1497, nullptr, false, Kind::eSize, 1, nullptr, 3667, 1499, 1498, false, true, 1.0},
      {Opt::kPlanEndSizeType, L"PipeStylePlanEndSizeType", 1417, nullptr, false, Kind::eEnumeration, 0, &Lists::endSizeType(), 3668, 1419, 1418, false, true, 1},
      {Opt::kPlanEndLineSize, L"PipeStylePlanEndLineSize", 1485, nullptr, false, Kind::eSize, 1, nullptr, 3668, 1487, 1486, false, true, 1.0},
      {Opt::kPlanAlignHatchToPipe, L"PipeStylePlanAlignHatchToPipe", 1477, nullptr, false, Kind::eBoolean, 0, nullptr, 3669, 1479, 1478, false, true, 0},
      {Opt::kProfileHatch, L"PipeStyleProfileHatch", 1439, nullptr, false, Kind::eEnumeration, 0, &Lists::hatch(), 3669, 1441, 1440, false, true, 2},
      {Opt::kProfileCrossingHatch, L"PipeStyleProfileCrossingHatch", 1430, nullptr, false, Kind::eEnumeration, 0, &Lists::hatch(), 3670, 1432, 1431, false, true, 2},
      {Opt::kProfileWallSizeType, L"PipeStyleProfileWallSizeType", 1446, nullptr, false, Kind::eEnumeration, 0, &Lists::wallSizeType(), 3667, 1448, 1447, false, true, 0},
      {Opt::kProfileInnerDiameter, L"PipeStyleProfileInnerDiameter", 1514, nullptr, false, Kind::eSize, 1, nullptr, 3667, 1516, 1515, false, true, 1.0},
      {Opt::kProfileOuterDiameter, L"PipeStyleProfileOuterDiameter", 1520, nullptr, false, Kind::eSize, 1, nullptr, 3667, 1522, 1521, false, true, 1.0},
      {Opt::kProfileEndSizeType, L"PipeStyleProfileEndSizeType", 1436, nullptr, false, Kind::eEnumeration, 0, &Lists::endSizeType(), 3668, 1438, 1437, false, true, 1},
      {Opt::kProfileEndLineSize, L"PipeStyleProfileEndLineSize", 1508, nullptr, false, Kind::eSize, 1, nullptr, 3668, 1510, 1509, false, true, 1.0},
      {Opt::kProfileAlignHatchToPipe, L"PipeStyleProfileAlignHatchToPipe", 1505, nullptr, false, Kind::eBoolean, 0, nullptr, 3669, 1507, 1506, false, true, 0},
  }};
  return options;
}

using View = PnDbStyle::ViewKind;

// A component is identified by view and index together, and the last column is its default
// visibility. Index 5, for example, is hidden in plan but visible in model.
constexpr PnStyleComponent kComponents[] = {
    {View::kPlanView, 0, false},    {View::kPlanView, 1, true},     {View::kPlanView, 2, true},
    {View::kPlanView, 3, true},     {View::kPlanView, 4, false},    {View::kPlanView, 5, false},
    {View::kModelView, 5, true},    {View::kProfileView, 0, false}, {View::kProfileView, 1, true},
    {View::kProfileView, 2, true},  {View::kProfileView, 3, true},  {View::kProfileView, 4, false},
    {View::kProfileView, 6, false}, {View::kProfileView, 7, false}, {View::kProfileView, 8, false},
};

// Plan has one hatch and profile two, so hatch index 1 exists in profile alone.
constexpr PnStyleComponent kHatchComponents[] = {
    {View::kPlanView, 0, true}, {View::kProfileView, 0, true}, {View::kProfileView, 1, true}};

// One row serves an index in several views: index 0 exists in plan and profile yet has a single
// name row with -1, while 12 and 13 name the section view. Indexes 9, 10, 12 and 13 have names
// here although kComponents makes none of them.
constexpr PnStyleComponentName kComponentNames[] = {
    {0, 1183, -1}, {1, 1189, -1}, {2, 1191, -1}, {3, 1187, -1},  {4, 1188, -1},
    {5, 1190, -1}, {6, 1185, -1}, {7, 1186, -1}, {8, 1184, -1},  {9, 1180, -1},
    {10, 1179, -1}, {12, 2454, View::kSectionView}, {13, 2453, View::kSectionView},
};

constexpr PnStyleComponentName kHatchNames[] = {{0, 1198, -1}, {1, 1199, -1}, {2, 2453, View::kSectionView}};

// The frame's attribute initializer registers the class's schema through this slot.
const bool g_managerSlotsFilled = [] {
  // Runs during static initialization; the bool exists just to give the assignment a place to run.
  pnFrameCallbacks().pipeStyleBaseSchema = &PnDbPipeStyleBase::registerAttributeSchema;
  return true;
}();

}  // namespace

// Static rather than virtual: the calls in this class reach this table even when the object is a
// PnDbPipeStyle, whose own optionTable hides this one.
const PnStyleOptionTable& PnDbPipeStyleBase::optionTable() {
  static const PnStyleOptionTable table(baseOptions());
  return table;
}

void PnDbPipeStyleBase::registerAttributeSchema() { optionTable().registerOptions(); }

// The cache is a local static, so one value serves every style and lasts for the life of the
// module.
Oxad::ErrorStatus PnDbPipeStyleBase::subGetClassID(WinGuid& classId) const {
  static std::optional<WinGuid> cached;
  return pnResolveComClassId(kClassIdStringId, cached, classId);
}

// The framework's defaults go first, so the option defaults win where both set the same thing.
void PnDbPipeStyleBase::setDefaults() {
  PnDbStyle::setDefaults();
  optionTable().setDefaults(*this);
}

EvRmCString PnDbPipeStyleBase::getComponentName(int index, int view) const {
  return PnStyleComponentTable::nameOf(kComponentNames, index, view);
}

EvRmCString PnDbPipeStyleBase::getHatchComponentName(int index, int view) const {
  return PnStyleComponentTable::nameOf(kHatchNames, index, view);
}

void PnDbPipeStyleBase::createComponents() { PnStyleComponentTable::addComponents(*this, kComponents); }

void PnDbPipeStyleBase::createHatchComponents() { PnStyleComponentTable::addHatchComponents(*this, kHatchComponents); }

// Layer and linetype are left as they are; a caller that needs them set must do so itself.
void PnDbPipeStyleBase::setPipeComponentDefaults(EvDisplayComponent& component, bool visible) {
  component.setVisible(visible);
  component.setColorIndex(OxCmColor::kByLayer);
  component.setLineweight(EvDisplayComponent::kLineweightByLayer);
  component.setLinetypeScale(1.0);
}

// The angle is in radians: pi / 4 is 45 degrees.
void PnDbPipeStyleBase::setHatchDefaults(EvHatchComponent& hatch) {
  hatch.setPatternType(0);
  hatch.setAngle(std::numbers::pi / 4.0);
  hatch.setScale(1.0);
  hatch.setSpacing(1.0);
}

// Needs createComponents to have run: a pair the style does not hold is skipped, not created.
void PnDbPipeStyleBase::setComponentDefaults() {
  for (const PnStyleComponent& entry : kComponents)
    if (EvDisplayComponent* component = getDisplayComponent(entry.index, entry.view))
      setPipeComponentDefaults(*component, entry.visible);
}

void PnDbPipeStyleBase::setHatchComponentDefaults() {
  for (const PnStyleComponent& entry : kHatchComponents)
    if (EvHatchComponent* hatch = getHatchComponent(entry.index, entry.view)) setHatchDefaults(*hatch);
}

bool PnDbPipeStyleBase::initNewComponent(int, int) { return true; }

// The order counts: the framework's ids come first, then the options in table order.
void PnDbPipeStyleBase::listAttributeIds(std::vector<std::uint32_t>& ids) const {
  PnDbStyle::listAttributeIds(ids);
  optionTable().appendListedIds(ids);
}

// The filer's status is returned at the end, so an error it recorded still reaches the caller
// after PnDbStyle reported success.
Oxad::ErrorStatus PnDbPipeStyleBase::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnDbStyle::vexOutFields(filer, version); es != Oxad::eOk) return es;
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbPipeStyleBase::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  // The scope must open before the framework reads and stays open until return, including the
  // early return on failure.
  const EvClassReadScope scope(filer, kClassName);
  if (const Oxad::ErrorStatus es = PnDbStyle::vexInFields(filer, version); es != Oxad::eOk) return es;
  return filer->filerStatus();
}

// The lambda holds filer and version by reference, so it may run only during this call and must
// not be kept.
Oxad::ErrorStatus PnDbPipeStyleBase::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  return PnPartsListNode::zexOut(
      filer, [&] { return PnDbStyle::zexOutFields(filer, version); }, kClassName);
}

Oxad::ErrorStatus PnDbPipeStyleBase::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  return PnPartsListNode::zexIn(
      filer, [&] { return PnDbStyle::zexInFields(filer, version); }, kClassName);
}
