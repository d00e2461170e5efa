// PnCsiPipeNetwork.cpp — the attribute schema of the pipe-network command settings.
#include "frame/PnCsiPipeNetwork.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnAttributeTypeInfoObjectId.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvEnumValueList.h"

namespace {

using Kind = PnAttributeTypeInfo::Kind;

// Text numbers mean something only together with a module. Rows marked U take their first text
// from kUiModule, and the anchor options take their value texts from kLandModule; the module's own
// name comes from getResourceModuleName() at run time.
constexpr const wchar_t* kUiModule = L"PnUiNetwork130";
constexpr const wchar_t* kLandModule = L"PnLand130";

// Selects which type information made() builds for a row. A new family needs its own case there,
// because the caller uses the result without a null check.
enum class Family { boolean, anchorOptions, labelPlacement, pipeSectionPlacement, layoutCommand, partsList, color,
                    elevation, plotHeight, plainReal, percentage, knownFlow };

// Where a type information's first or second text lies: nowhere, the module's own
// resources, the user-interface resources, or (second text only) the module alone.
enum class Texts { none, own, ui, moduleOnly };

// One setting, used by two passes: the name pass reads name and nameText, the type pass reads
// family, category and the two texts. For 0x03061008 the registered name shows text 2407, while
// its type information shows text 2427.
struct Row {
  std::uint32_t id;
  const wchar_t* name;  // null: the setting has type information and no name
  int nameText;
  Family family;
  int category;
  Texts firstIn;
  int first;
  Texts secondIn;
  int second;
};

// Short forms for the columns of kRows. The type pass skips the display name or description of a
// column marked N.
constexpr Texts N = Texts::none;
constexpr Texts O = Texts::own;
constexpr Texts U = Texts::ui;
// The rows with M are those of the enumeration families. Their second text is 0, yet
// setDescription still runs for them, with 0 and the module's own name.
constexpr Texts M = Texts::moduleOnly;
using enum Family;

// In the order of the type registration.
// clang-format off
constexpr Row kRows[] = {
    {0x03061008, L"CmdPipeNetworkAutoPipePlanLabels", 2407, boolean, 316, O, 2427, N, 0},
    {0x03061009, L"CmdPipeNetworkAutoPipeProfileLabels", 2409, boolean, 316, O, 2428, N, 0},
    {0x03061016, nullptr, 0, boolean, 316, O, 2457, N, 0},
    {0x0306100A, L"CmdPipeNetworkAutoStructurePlanLabels", 2408, boolean, 316, O, 2429, N, 0},
    {0x0306100B, L"CmdPipeNetworkAutoStructureProfileLabels", 2410, boolean, 316, O, 2430, N, 0},
    {0x0D061001, L"CmdPipeNetworkPipeProfileDimAnchorOption", 2411, anchorOptions, 315, N, 0, M, 0},
    {0x02061002, L"CmdPipeNetworkPipeProfileDimAnchorValueElev", 2412, elevation, 315, N, 0, N, 0},
    {0x02061003, L"CmdPipeNetworkPipeProfileDimAnchorValuePlotHeight", 2413, plotHeight, 315, N, 0, N, 0},
    {0x0D061004, L"CmdPipeNetworkStructureProfileDimAnchorOption", 2414, anchorOptions, 315, N, 0, M, 0},
    {0x02061005, L"CmdPipeNetworkStructureProfileDimAnchorValueElev", 2415, elevation, 315, N, 0, N, 0},
    {0x02061006, L"CmdPipeNetworkStructureProfileDimAnchorValuePlotHeight", 2416, plotHeight, 315, N, 0, N, 0},
    {0x0D061007, L"CmdPipeNetworkStructureProfileLabelPlacement", 2417, labelPlacement, 315, N, 0, M, 0},
    {0x0D06100C, L"CmdPipeNetworkPipeSectionDimAnchorOption", 2418, anchorOptions, 327, O, 2411, M, 0},
    {0x0206100D, L"CmdPipeNetworkPipeSectionDimAnchorValueElev", 2419, elevation, 327, O, 2412, N, 0},
    {0x0206100E, L"CmdPipeNetworkPipeSectionDimAnchorValuePlotHeight", 2420, plotHeight, 327, O, 2413, N, 0},
    {0x0D06100F, L"CmdPipeNetworkStructureSectionDimAnchorOption", 2421, anchorOptions, 327, O, 2414, M, 0},
    {0x02061010, L"CmdPipeNetworkStructureSectionDimAnchorValueElev", 2422, elevation, 327, O, 2415, N, 0},
    {0x02061011, L"CmdPipeNetworkStructureSectionDimAnchorValuePlotHeight", 2423, plotHeight, 327, O, 2416, N, 0},
    {0x0D061012, L"CmdPipeNetworkStructureSectionLabelPlacement", 2424, labelPlacement, 327, O, 2417, M, 0},
    {0x0D061013, L"CmdPipeNetworkPipeSectionLabelPlacement", 2425, pipeSectionPlacement, 327, N, 0, M, 0},
    {0x0F061014, L"CmdPipeNetworkDefaultPartsList", 2405, partsList, 3392, O, 2405, O, 2405},
    {0x0D061015, L"CmdPipeNetworkDefaultLayoutCommand", 2426, layoutCommand, 3844, N, 0, M, 0},
    {0x02061018, L"CmdPipeNetworkGrateWidth", 2471, plainReal, 3073, U, 2471, N, 0},
    {0x02061019, L"CmdPipeNetworkGrateLength", 2472, plainReal, 3073, U, 2472, N, 0},
    {0x0206101A, L"CmdPipeNetworkGrateOpenArea", 2473, plainReal, 3073, U, 2473, N, 0},
    {0x0206101B, L"CmdPipeNetworkLocalDepression", 2474, plainReal, 3073, U, 2474, N, 0},
    {0x0206101C, L"CmdPipeNetworkCurbOpeningHeight", 2475, plainReal, 3073, U, 2475, N, 0},
    {0x0206101D, L"CmdPipeNetworkCurbOpeningLength", 2476, plainReal, 3073, U, 2476, N, 0},
    {0x0206101E, L"CmdPipeNetworkMinV", 2477, plainReal, 3073, U, 2477, N, 0},
    {0x0206101F, L"CmdPipeNetworkMaxV", 2478, plainReal, 3073, U, 2478, N, 0},
    {0x02061020, L"CmdPipeNetworkMinCover", 2479, plainReal, 3073, U, 2479, N, 0},
    {0x02061021, L"CmdPipeNetworkDefaultN", 2480, plainReal, 3073, U, 2480, N, 0},
    {0x02061022, L"CmdPipeNetworkCrownDrop", 2481, plainReal, 3073, U, 2481, N, 0},
    {0x02061023, L"CmdPipeNetworkRunoffCoef", 2482, plainReal, 3073, U, 2482, N, 0},
    {0x02061024, L"CmdPipeNetworkMinTOC", 2483, plainReal, 3073, U, 2483, N, 0},
    {0x02061025, L"CmdPipeNetworkKnownQ", 2484, knownFlow, 3073, U, 2484, N, 0},
    {0x02061026, L"CmdPipeNetworkSx", 2485, percentage, 3073, U, 2485, N, 0},
    {0x02061027, L"CmdPipeNetworkSw", 2486, percentage, 3073, U, 2486, N, 0},
    {0x02061028, L"CmdPipeNetworkGutterWidth", 2487, plainReal, 3073, U, 2487, N, 0},
    {0x02061029, L"CmdPipeNetworkGutterNVal", 2488, plainReal, 3073, U, 2488, N, 0},
    {0x0206102A, L"CmdPipeNetworkLongtitudinalSlope", 2489, percentage, 3073, U, 2489, N, 0},
    {0x0E06102B, L"CmdPipeNetworkHGL", 2490, color, 3073, U, 2490, N, 0},
    {0x0E06102C, L"CmdPipeNetworkEGL", 2491, color, 3073, U, 2491, N, 0},
    {0x0E06102D, L"CmdPipeNetworkNewPipeSize", 2492, color, 3073, U, 2492, N, 0},
};
// clang-format on

// The names are registered in table order, except that the four label flags come with the
// plan flags first.
constexpr std::uint32_t kLabelFlagNameOrder[] = {0x03061008, 0x0306100A, 0x03061009, 0x0306100B};

// A selectable value and the number of its text, which is looked up in the module handed to
// enumeration().
struct EnumValue {
  int value;
  int text;
};
// The values are not consecutive (3 is absent), so an entry's position must not be taken for its
// value. These text numbers belong to kLandModule, unlike those of the three lists below.
constexpr EnumValue kAnchorOptions[] = {{0, 5375}, {1, 1349}, {2, 4067}, {4, 6672}, {5, 6671}};
constexpr EnumValue kLabelPlacements[] = {{0, 2431}, {1, 2432}, {2, 2433}};
constexpr EnumValue kPipeSectionPlacements[] = {{0, 2434}, {1, 2435}, {2, 2436}};
constexpr EnumValue kLayoutCommands[] = {{100, 2439}, {101, 2437}, {102, 2438}};

// Count is deduced from the array, so an entry added to a table is picked up without further
// change. Values are added in table order.
template <std::size_t Count>
std::unique_ptr<PnAttributeTypeInfo> enumeration(const EnumValue (&values)[Count], const wchar_t* module) {
  PnvEnumValueList list(module);
  for (const EnumValue& v : values) list.addValue(v.value, v.text);
  return std::make_unique<PnAttributeTypeInfo>(list);
}

// For kinds that need one number besides the kind itself; made() passes 1 for an elevation, for
// example, and 3 for a known flow.
std::unique_ptr<PnAttributeTypeInfo> withParameter(Kind kind, int parameter) {
  auto info = std::make_unique<PnAttributeTypeInfo>(kind);
  info->setParameter(parameter);
  return info;
}

// Makes a fresh object on each call and leaves group code and texts to the caller, since rows of
// one family differ in them.
std::unique_ptr<PnAttributeTypeInfo> made(Family family) {
  switch (family) {
    case boolean: return std::make_unique<PnAttributeTypeInfo>(Kind::eBoolean);
    case anchorOptions: return enumeration(kAnchorOptions, kLandModule);
    case labelPlacement: return enumeration(kLabelPlacements, getResourceModuleName());
    case pipeSectionPlacement: return enumeration(kPipeSectionPlacements, getResourceModuleName());
    case layoutCommand: return enumeration(kLayoutCommands, getResourceModuleName());
    case partsList: {
      // Held as the derived type until the mode is set; the return then converts it to the base
      // pointer.
      auto info = std::make_unique<PnAttributeTypeInfoObjectId>();
      info->setMode(1);
      return info;
    }
    case color: return std::make_unique<PnAttributeTypeInfo>(Kind::eColor);
    case elevation: return withParameter(Kind::eElevation, 1);
    case plotHeight: return withParameter(Kind::eDrawingScaleSize, 5);
    case plainReal: return PnAttributeTypeInfo::makeReal(5);
    case percentage: return withParameter(Kind::ePercent, 1);
    case knownFlow: return withParameter(Kind::eKnownFlow, 3);
  }
  // Reached only by a value outside the enumeration, as each family has a case above.
  return nullptr;
}

// Linear search by id; null when the table has no such row.
const Row* rowOf(std::uint32_t id) {
  for (const Row& row : kRows)
    if (row.id == id) return &row;
  return nullptr;
}

// The display name is loaded here as a string, from the module's own resources even for rows
// marked U. The row must have a name.
void registerName(const Row& row) {
  PnvAttributeRegistry::instance().registerName(row.id, row.name,
                                                 EvResMgr::loadString(getResourceModuleName(), row.nameText));
}

// Tells the second naming loop which rows the first one has already registered.
bool isLabelFlag(std::uint32_t id) {
  return std::ranges::find(kLabelFlagNameOrder, id) != std::end(kLabelFlagNameOrder);
}

}  // namespace

// Registers the four label flags first in their own order, then the other named rows in table
// order. Here 0x0306100A comes before 0x03061009, the reverse of the table.
void registerPipeNetworkSettingNames() {
  static bool registered = false;
  if (registered) return;
  // The lookup is dereferenced unchecked, so each id in kLabelFlagNameOrder must have a row in
  // kRows, and that row a name.
  for (const std::uint32_t id : kLabelFlagNameOrder) registerName(*rowOf(id));
  for (const Row& row : kRows)
    if (row.name != nullptr && !isLabelFlag(row.id)) registerName(row);
  // Set last, so a pass cut short by an exception is repeated in full by the next call.
  registered = true;
}

// Walks the table in order and completes each type information before handing it over. Unlike the
// names, nothing here stops a second call from registering again.
void registerPipeNetworkSettingTypes() {
  const wchar_t* own = getResourceModuleName();
  for (const Row& row : kRows) {
    std::unique_ptr<PnAttributeTypeInfo> info = made(row.family);
    info->setGroupCode(static_cast<std::uint32_t>(row.category));
    // Row 0x02061018 gets text 2471 from kUiModule, row 0x0F061014 gets 2405 from the module's own
    // resources, and row 0x02061002 gets no display name at all.
    if (row.firstIn != Texts::none) info->setDisplayName(row.first, row.firstIn == Texts::ui ? kUiModule : own);
    if (row.secondIn != Texts::none) info->setDescription(row.second, own);
    // Ownership passes to the registry and info is empty afterwards, so every setter has to run
    // before this line.
    PnvAttributeRegistry::instance().registerTypeInfo(row.id, std::move(info));
  }
}

// Names go first, then types. On a repeated call only the types are registered anew.
void PnCsiPipeNetwork::registerAttributeSchema() {
  registerPipeNetworkSettingNames();
  registerPipeNetworkSettingTypes();
}
