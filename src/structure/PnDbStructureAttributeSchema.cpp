// PnDbStructureAttributeSchema.cpp — the structure's attribute vocabulary: names, type information, the exposed list, the unfiltered query and the filtered part-data ids.
#include <algorithm>

#include "catalog/PnDataField.h"
#include "catalog/PnDataRecord.h"
#include "ev/EvResMgr.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnResourceModule.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxRxClass.h"
#include "parts/PnAttributeSchemaTable.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvClassRecords.h"
#include "structure/PnAttributeTypeInfoObjectIdCustomNull.h"
#include "structure/PnDbStructure.h"
#include "structure/PnStructureAttributeIds.h"
#include "structure/PnStructureAttributeRules.h"
#include "win/WinNoCase.h"

namespace {

namespace Attr = PnStructureAttributeId;
namespace Code = PnStructureContextCode;

using Table = PnAttributeSchemaTable;
using TI = Table::Kind;
using enum Table::ReadOnly;
using enum Table::Flag;
using EnumValue = Table::EnumValue;
using Row = Table::Row;

// The numbering service's class of structures, and the standard references of defaults
// and of the bypass target's picker.
constexpr std::uint32_t kStructureNumberingClass = 293;
constexpr int kDefaultsReference = 31;
constexpr int kBypassTargetReference = 32;
// The bypass target's text for no target, and its editor's code.
constexpr int kNoBypassTargetText = 6625;
constexpr int kBypassTargetEditCode = 6;

// The order of the pairs does not follow their first number, which runs 1, 2, 3, 0 while the
// second climbs from 6600 to 6603, so a pair has to be moved or edited whole. The row of
// StructureSectionLabelLeaderAttachmentOption takes the array itself as its values, so a pair
// added here reaches that attribute without a change to kRows.
constexpr EnumValue kLeaderAttachmentValues[] = {{1, 6600}, {2, 6601}, {3, 6602}, {0, 6603}};
// The first numbers, 0 and 1, are the codes the structure itself works with: the bin's
// getControlSumpBy and setControlSumpBy pass the attribute's integer through without mapping it.
constexpr EnumValue kControlSumpByValues[] = {{0, 6604}, {1, 6605}};
constexpr EnumValue kInletLocationValues[] = {{2, 6606}, {0, 6607}, {1, 6608}};
constexpr EnumValue kInletTypeValues[] = {{5, 6609}, {1, 6610}, {2, 6611}, {3, 6612}, {4, 6613}, {0, 6614}};
// The codes 0 to 4 travel unchanged between the attribute and the structure's bench type, so
// renumbering a pair would change the meaning of values already held by structures.
constexpr EnumValue kBenchTypeValues[] = {{0, 6615}, {1, 6616}, {2, 6617}, {3, 6618}, {4, 6619}};
constexpr EnumValue kTailwaterValues[] = {{0, 6620}, {1, 6621}, {2, 6622}, {3, 6623}, {4, 6624}};

// The bypass target names another structure of the network; no target shows as a text.
std::unique_ptr<PnAttributeTypeInfo> makeBypassTargetType(const Row&) {
  // The row of StructureBypassTarget points at this function as its factory, since the text for a
  // null id, the picker and the class filter set here have no column in the table. The text is
  // copied into a std::wstring, so the type information does not depend on the buffer the string
  // was loaded into.
  auto info = std::make_unique<PnAttributeTypeInfoObjectIdCustomNull>(
      std::wstring(EvResMgr::loadString(getResourceModuleName(), kNoBypassTargetText)));
  info->setEditCode(kBypassTargetEditCode);
  info->setPicksWithinDrawing(true);
  // The picker gets reference 32 here, by hand; the reference 31 for defaults is handed over for
  // the whole table in registerAttributeTypes.
  info->setStandardReference(PnvAttributeRegistry::standardReference(kBypassTargetReference));
  // Restricts the choice to objects of the structure class, which a plain object id would not do
  // by itself.
  info->setClassFilter(PnDbStructure::desc());
  return info;
}

// The attributes in the order their names are registered. The values of connected pipes
// (lists and single values) are made as clones of prototypes: read-only, edit code 1,
// their display names from the resource manager's default module.
// clang-format off
constexpr Row kRows[] = {
    {0x0405B140, L"StructureName", TI::name, 0x0C01, kUnset, 2800, 0, kRegisteredAsClone, {}},
    {0x0405B149, L"StructureDescription", TI::text, 0x0C01, kUnset, 2801, 0, kRegisteredAsClone, {}},
    {0x0805B100, L"StructureInsertPoint", TI::point, 0x0C01, kUnset, 2802, 0, 0, {}},
    {0x0205B102, L"StructureXSize", TI::dimension, 0x0C01, kUnset, 2803, 0, 0, {}},
    {0x0205B103, L"StructureYSize", TI::dimension, 0x0C01, kUnset, 2804, 0, 0, {}},
    {0x0205B104, L"StructureZSize", TI::dimension, 0x0C01, kUnset, 2805, 0, 0, {}},
    {0x0F05B147, L"StructureStyle", TI::reference, 0x0C1F, kUnset, 2806, 2906, kNamed | kDescribed | kNoNameFlag, {}},
    {0x0F05B109, L"StructureDefaultStyle", TI::reference, 0x0D40, kUnset, 2807, 0, kDefaultReference, {}},
    {0x0F05B10A, L"StructureDefaultRules", TI::reference, 0x0123, kUnset, 2808, 0, kDefaultReference, {}},
    {0x0405B10B, L"StructureNameTemplate", TI::nameTemplate, 0x0D41, kUnset, 2809, 2909, kDescribed | kNumberedTemplate | kSecondEntry, {}},
    {0x1905D124, L"NetworkStructureAllPipes", TI::connectedPipeList, 0x0C01, kReadOnly, 2810, 2910, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x1905D125, L"NetworkStructureInFlowPipes", TI::connectedPipeList, 0x0C01, kReadOnly, 2811, 2911, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x1905D126, L"NetworkStructureOutFlowPipes", TI::connectedPipeList, 0x0C01, kReadOnly, 2812, 2912, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x1905D127, L"NetworkStructureBidirectionalFlowPipes", TI::connectedPipeList, 0x0C01, kReadOnly, 2813, 2913, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x1905D133, L"AllConnectedPressurePipes", TI::connectedPipeList, 0x0C01, kReadOnly, 2814, 2914, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x0405B141, L"StructurePipeConnectedPipeName", TI::text, 0x0C01, kReadOnly, 2815, 2915, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x0405B142, L"StructurePipeConnectedPipeDescription", TI::text, 0x0C01, kReadOnly, 2816, 2916, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x1905B10C, L"StructurePipeOuterBottomElevationList", TI::connectedPipeList, 0x0C01, kReadOnly, 2817, 2917, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x0205B10D, L"StructurePipeOuterBottomElevation", TI::elevation, 0x0C01, kReadOnly, 2818, 2918, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x1905B10E, L"StructurePipeInvertElevationList", TI::connectedPipeList, 0x0C01, kReadOnly, 2819, 2919, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x0205B10F, L"StructurePipeInvertElevation", TI::elevation, 0x0C01, kReadOnly, 2820, 2920, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x1905B110, L"StructurePipeCenterElevationList", TI::connectedPipeList, 0x0C01, kReadOnly, 2821, 2921, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x0205B111, L"StructurePipeCenterElevation", TI::elevation, 0x0C01, kReadOnly, 2822, 2922, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x1905B112, L"StructurePipeCrownElevationList", TI::connectedPipeList, 0x0C01, kReadOnly, 2823, 2923, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x0205B113, L"StructurePipeCrownElevation", TI::elevation, 0x0C01, kReadOnly, 2824, 2924, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x1905B114, L"StructurePipeOuterTopElevationList", TI::connectedPipeList, 0x0C01, kReadOnly, 2825, 2925, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x0205B115, L"StructurePipeOuterTopElevation", TI::elevation, 0x0C01, kReadOnly, 2826, 2926, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x1905B116, L"StructurePipeInnerWidthList", TI::connectedPipeList, 0x0C01, kReadOnly, 2827, 2927, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x0205B117, L"StructurePipeInnerWidth", TI::dimension, 0x0C01, kReadOnly, 2828, 2928, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x1905B118, L"StructurePipeInnerHeightList", TI::connectedPipeList, 0x0C01, kReadOnly, 2829, 2929, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x0205B119, L"StructurePipeInnerHeight", TI::distance, 0x0C01, kReadOnly, 2830, 2930, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x1905B11A, L"StructurePipeOuterWidthList", TI::connectedPipeList, 0x0C01, kReadOnly, 2831, 2931, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x0205B11B, L"StructurePipeOuterWidth", TI::dimension, 0x0C01, kReadOnly, 2832, 2932, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x1905B11C, L"StructurePipeOuterHeightList", TI::connectedPipeList, 0x0C01, kReadOnly, 2833, 2933, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x0205B11D, L"StructurePipeOuterHeight", TI::distance, 0x0C01, kReadOnly, 2834, 2934, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x1905B11E, L"StructurePipeFlowDirectionList", TI::connectedPipeList, 0x0C01, kReadOnly, 2835, 2935, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x0405B11F, L"StructurePipeFlowDirection", TI::text, 0x0C01, kReadOnly, 2836, 2936, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x1905B120, L"StructurePipeDirectionList", TI::connectedPipeList, 0x0C01, kReadOnly, 2837, 2937, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x0405B121, L"StructurePipeDirection", TI::text, 0x0C01, kReadOnly, 2838, 2938, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x1905B122, L"StructurePipeShapeList", TI::connectedPipeList, 0x0C01, kReadOnly, 2839, 2939, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x0405B123, L"StructurePipeShape", TI::text, 0x0C01, kReadOnly, 2840, 2940, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x1905B124, L"StructurePipeWallThicknessList", TI::connectedPipeList, 0x0C01, kReadOnly, 2841, 2941, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x0205B125, L"StructurePipeWallThickness", TI::dimension, 0x0C01, kReadOnly, 2842, 2942, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x1905B126, L"StructurePipeMaterialList", TI::connectedPipeList, 0x0C01, kReadOnly, 2843, 2943, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x0405B127, L"StructurePipeMaterial", TI::text, 0x0C01, kReadOnly, 2844, 2944, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x1905B128, L"StructurePipeOppositeStructureNameList", TI::connectedPipeList, 0x0C01, kReadOnly, 2845, 2945, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x0405B129, L"StructurePipeOppositeStructureName", TI::text, 0x0C01, kReadOnly, 2846, 2946, kNamed | kDescribed | kRegisteredAsClone | kEditCodeOne | kDefaultModuleName, {}},
    {0x0205B12A, L"StructureRotation", TI::rotation, 0x0C02, kUnset, 2847, 2947, kNamed | kDescribed, {}},
    {0x0205B12B, L"StructureNorthing", TI::coordinate, 0x0C02, kUnset, 2848, 2948, kNamed | kDescribed, {}},
    {0x0205B12C, L"StructureEasting", TI::coordinate, 0x0C02, kUnset, 2849, 2949, kNamed | kDescribed, {}},
    {0x0205B12E, L"StructureStation", TI::station, 0x0C02, kReadOnly, 2850, 2950, kNamed | kDescribed, {}},
    {0x0205B12F, L"StructureStationOffset", TI::distance, 0x0C02, kReadOnly, 2851, 2951, kNamed | kDescribed, {}},
    {0x1805B133, L"StructureStationOffsetSide", TI::side, 0x0C01, kReadOnly, 2852, 2952, kNamed | kDescribed | kSecondEntry, {}},
    {0x0105B130, L"StructureConnectedPipes", TI::integerPlain, 0x0C02, kReadOnly, 2853, 2953, kNamed | kDescribed, {}},
    {0x0D05B134, L"StructureSectionLabelLeaderAttachmentOption", TI::enumeration, 0, kUnset, 2854, 0, kNamed | kNoNameFlag, kLeaderAttachmentValues},
    {0x0205B132, L"StructureSumpElevation", TI::elevation, 0x0F02, kReadOnly, 2855, 2955, kNamed | kDescribed, {}},
    {0x0D05B135, L"StructureControlSumpBy", TI::enumeration, 0x0F02, kUnset, 2856, 2956, kNamed | kDescribed | kDefaultModuleName, kControlSumpByValues},
    {0x0205B136, L"StructureSumpDepth", TI::plainReal, 0x0F02, kReadOnly, 2857, 2957, kNamed | kDescribed, {}},
    {0x0305B137, L"StructureAutomaticRimSurfaceAdjustment", TI::boolean, 0x0F03, kUnset, 2858, 2958, kNamed | kDescribed | kDefaultModuleName, {}},
    {0x0205B138, L"StructureSurfaceAdjustmentValue", TI::elevation, 0x0F03, kUnset, 2859, 2959, kNamed | kDescribed, {}},
    {0x0205B12D, L"StructureRimElevation", TI::elevation, 0x0F03, kUnset, 2860, 2960, kNamed | kDescribed, {}},
    {0x0205B139, L"StructureSurfaceElevationAtInsertionPoint", TI::elevation, 0x0C01, kReadOnly, 2861, 2961, kNamed | kDescribed, {}},
    {0x0205B143, L"StructureHGLJunction", TI::distance, 0x0FE8, kWritable, 2862, 2962, kNamed | kDescribed, {}},
    {0x0205B144, L"StructureEGLJunction", TI::distance, 0x0FE8, kWritable, 2863, 2963, kNamed | kDescribed, {}},
    {0x0205B145, L"StructureKnownCapacity", TI::plainReal, 0x0FE8, kWritable, 2864, 2964, kNamed | kDescribed, {}},
    {0x1005B15B, L"StructureBypassTarget", TI::custom, 0x0FE8, kUnset, 2865, 0, 0, {}, nullptr, &makeBypassTargetType},
    {0x0405B146, L"StructureBypassTargetName", TI::text, 0x0FE8, kReadOnly, 2866, 2966, kNamed | kDescribed, {}},
    {0x0D05B14A, L"StructureInletLocation", TI::enumeration, 0x0FE8, kWritable, 2867, 2967, kNamed | kDescribed, kInletLocationValues},
    {0x0205B148, L"StructureInnerDiameterOrWidth", TI::dimension, 0x0C21, kReadOnly, 2868, 0, kNamed | kDefaultModuleName, {}},
    {0x0205B14B, L"ConnectedPipe2DLengthC2C", TI::distance, 0x0C02, kReadOnly, 2869, 0, kNamed | kDescriptionModule, {}},
    {0x0205B14C, L"ConnectedPipe3DLengthC2C", TI::distance, 0x0C02, kReadOnly, 2870, 0, kNamed | kDescriptionModule, {}},
    {0x0205B14D, L"ConnectedPipe2DLengthToInsightEdges", TI::distance, 0x0C02, kReadOnly, 2871, 0, kNamed | kDescriptionModule, {}},
    {0x0205B14E, L"ConnectedPipe3DLengthToInsightEdges", TI::distance, 0x0C02, kReadOnly, 2872, 0, kNamed | kDescriptionModule, {}},
    {0x0105B14F, L"StructureInletType", TI::enumeration, 0x0E62, kUnset, 2873, 0, kNamed, kInletTypeValues},
    {0x0205B150, L"StructureCurbLength", TI::dimension, 0x0E62, kUnset, 2874, 0, kNamed, {}},
    {0x0205B151, L"StructureCurbHeight", TI::dimension, 0x0E62, kUnset, 2875, 0, kNamed, {}},
    {0x0205B152, L"StructureGrateArea", TI::area, 0x0E62, kUnset, 2876, 0, kNamed, {}},
    {0x0205B153, L"StructureGrateWidth", TI::dimension, 0x0E62, kUnset, 2877, 0, kNamed, {}},
    {0x0205B154, L"StructureGrateLength", TI::dimension, 0x0E62, kUnset, 2878, 0, kNamed, {}},
    {0x0205B155, L"StructureDepression", TI::dimension, 0x0FE9, kUnset, 2879, 0, kNamed, {}},
    {0x0205B156, L"StructureRoadSx", TI::slope, 0x0FE9, kUnset, 2880, 0, kNamed, {}},
    {0x0205B157, L"StructureGutterSw", TI::slope, 0x0FE9, kUnset, 2881, 0, kNamed, {}},
    {0x0205B158, L"StructureGutterWidth", TI::dimension, 0x0FE9, kUnset, 2882, 0, kNamed, {}},
    {0x0205B159, L"StructureLongitudinalSlope", TI::slope, 0x0FE9, kUnset, 2883, 0, kNamed, {}},
    {0x0205B15A, L"StructureGutterNValue", TI::plainReal, 0x0FE9, kUnset, 2884, 0, kNamed, {}},
    {0x0105B15C, L"StructureBenchType", TI::enumeration, 0x0E62, kUnset, 2885, 0, kNamed, kBenchTypeValues},
    {0x0105B15D, L"StructureTailwaterCondition", TI::enumeration, 0x0FE8, kUnset, 2886, 0, kNamed, kTailwaterValues},
    {0x0205B15E, L"StructureTailwaterElevation", TI::elevation, 0x0FE8, kUnset, 2887, 0, kNamed, {}},
    {0x0205B160, L"StructureCatchmentArea", TI::area, 0x0FE8, kUnset, 2888, 0, kNamed | kNoNameFlag, {}},
    {0x0205B161, L"StructureCatchmentTimeOfConcentration", TI::time, 0x0FE8, kUnset, 2889, 0, kNamed | kNoNameFlag, {}},
    {0x0205B162, L"StructureCatchmentRunoffCoefficient", TI::plainReal, 0x0FE8, kUnset, 2890, 0, kNamed | kNoNameFlag | kUnitRange, {}},
};
// clang-format on
static_assert(std::size(kRows) == 91);

// The ids of the property display, in order.
constexpr std::uint32_t kExposedIds[] = {
    Attr::kObjectNameHandle, Attr::kFrameworkTextAttribute, Attr::kPipeNetworkName, Attr::kNetworkPartSizeName,
    Attr::kStructureRotation, Attr::kReferenceAlignmentName, Attr::kStructureStation, Attr::kStructureStationOffset,
    Attr::kStructureStationOffsetSide, Attr::kStationText, Attr::kReferenceSurfaceName,
    Attr::kStructureConnectedPipes, Attr::kStructureNorthing, Attr::kStructureEasting,
    Attr::kStructureAutomaticRimSurfaceAdjustment, Attr::kStructureRimElevation, Attr::kStructureSumpElevation,
    Attr::kStructureSurfaceAdjustmentValue, Attr::kStructureControlSumpBy, Attr::kStructureSumpDepth,
    Attr::kStructureSurfaceElevationAtInsertionPoint, Attr::kStructureHGLJunction, Attr::kStructureEGLJunction,
    Attr::kStructureKnownCapacity, Attr::kStructureBypassTargetName, PnStructureAttr::kInletLocation,
};
// Stops the build when an id is added or dropped without the count being changed on purpose. It
// checks neither the order nor duplicates, and the order is what the property display shows.
static_assert(std::size(kExposedIds) == 26);

// One literal serves both sides: collectAllAttributeIds writes it into the filters and
// collectFilteredPartDataIds compares against it. Keeping a single constant means the two cannot
// drift apart.
constexpr wchar_t kAllFilter[] = L"<All>";

// The land module gathers the class's ids through this slot; the per-connected-pipe list
// attributes are known to the connected-pipe code by the low bits of their ids.
const bool g_slotsFilled = [] {
  // Runs while the static objects of this source are initialized, so the slot is filled without a
  // registration call. The static_cast ties the member function to the hook's type: a changed
  // signature of collectAllAttributeIds fails to compile here instead of being called wrongly
  // through the slot.
  pnFrameCallbacks().structureAllFilterAttributes =
      pnLandCallback(static_cast<PnLandClassAttributeIdsHook>(&PnDbStructure::collectAllAttributeIds));
  // The value itself says nothing; the constant exists so that its initializer, and with it the
  // assignment above, is run.
  return true;
}();

// The attribute id of a part-data field: the one its header holds, else the one made for it.
std::uint32_t fieldAttributeId(const PnDataField& field) {
  // The header is used without a null test, so a caller must have checked it first, as
  // appendUnnumberedFields does.
  const std::uint32_t cached = field.getHeader()->getAttributeId();
  // Zero in the header means that no id is held there. A header with a nonzero id answers at once
  // and the field is not asked; a header with 0 leads to the field's own getAttributeId.
  return cached != 0 ? cached : field.getAttributeId();
}

// The fields of a merged record a filter at "<All>" admits: present, with a header, and
// not numbered (the header's index 0, which keeps the numbered bit of their attribute ids
// clear), as the part-type listing takes them.
void appendUnnumberedFields(std::vector<std::uint32_t>& ids, const PnDataRecord* record) {
  // A domain without a merged record adds nothing, and what the list already holds stays as it is.
  if (record == nullptr) return;
  // The tests run from left to right, so the header's index is read after both the field and its
  // header are known to exist. Ids are appended in the record's field order with no check for
  // duplicates: a field found in the records of both filters appears twice in the list.
  for (const PnDataField* field : record->fields())
    if (field != nullptr && field->getHeader() != nullptr && field->getHeader()->getIndex() == 0)
      ids.push_back(fieldAttributeId(*field));
}

// Gives a pointer to the text inside the map's own attribute, so it stays usable as long as that
// entry stays in the map and must not be kept beyond the caller's filters. Null means the filter
// is not in the map; the callers treat an empty text the same way.
const EvRmCString* filterText(const PnvAttributeFilterMap& filters, std::uint32_t id) {
  // Looked up with find and not with the index operator, which would need a changeable map and
  // would insert an empty filter for a missing id.
  const auto found = filters.find(id);
  return found != filters.end() ? &found->second.text() : nullptr;
}

}  // namespace

// Takes kRows through three registrations: the names, the type information, and last the list of
// ids that belong to the class. A new attribute is therefore added by one row, which all three
// steps then pick up, along with the asserted row count.
void PnDbStructure::registerAttributeSchema() {
  registerAttributeNames();
  registerAttributeTypes();
  std::vector<std::uint32_t> ids;
  // Gathers the ids in table order and picks out the connected-pipe lists in the same pass, so
  // both registries are fed from the same rows.
  for (const Row& row : kRows) {
    ids.push_back(row.id);
    // The choice rests on the kind coded in the id, not on the row's type column, so a new list
    // row needs an id of the group kind to be recognized. What is stored is the attribute index
    // taken from the id rather than the whole id.
    if (PnAttribute::kindOf(row.id) == PnAttribute::eGroup)
      PnStructureAttributeRules::connectedPipeListIndexes().insert(PnNetworkUtils::attributeIndexOf(row.id));
  }
  // The vector is handed over by move and must not be read after this line. The ids are filed
  // under the class descriptor, the same key collectAllAttributeIds uses to find the class's
  // record.
  PnvClassRecords::registerClassIds(desc(), std::move(ids));
}

// Passes the whole table, so the names are registered in row order; moving a row moves its name in
// that order.
void PnDbStructure::registerAttributeNames() { Table::registerNames(kRows); }

void PnDbStructure::registerAttributeTypes() {
  // The settings hold for the table as a whole and not for single rows. The numbering class 293 is
  // also defined in the source of the attribute bin, where it serves the counter texts; the two
  // constants stand for the same class and have to stay equal.
  Table::registerTypes(kRows, Table::ClassSettings{desc(), kStructureNumberingClass, kDefaultsReference});
}

void PnDbStructure::getExposedAttributeIds(PnvUInt32List& ids) {
  // The ids are added at the tail, in the order of kExposedIds. The list is not cleared first, so
  // entries a caller already put in stay in front of these 26.
  for (const std::uint32_t id : kExposedIds) ids.add_tail(id);
}

void PnDbStructure::collectAllAttributeIds(PnvUInt32List* ids) {
  // Called through the land module's slot with a plain pointer, so a null list is accepted and
  // simply leaves nothing to do.
  if (ids == nullptr) return;
  PnvAttributeFilterMap filters;
  // Asking without restriction is expressed by two filters set to "<All>", not by an empty map:
  // collectFilteredPartDataIds skips a filter that is missing or empty, so an empty map would
  // bring in no part-data ids there.
  for (const std::uint32_t filter : {Attr::kNetworkStructureTypeFilter, Attr::kNetworkStructureShapeFilter}) {
    PnAttribute all(filter);
    all.setText(kAllFilter);
    // The map keeps its own copy under the filter's id, the key by which filterText finds it
    // again, so the local attribute may go out of scope at the end of the pass.
    filters.emplace(filter, all);
  }
  // The record is looked up for the host's working database, because this static function has no
  // structure whose own drawing it could ask.
  const PnvClassRecord* record = PnvClassRecords::find(oxdbHostApplicationServices()->workingDatabase(), desc());
  // Without a record for the class in that database the caller's list is left untouched, and
  // nothing reports the difference from a class with no ids.
  if (record == nullptr) return;
  std::vector<std::uint32_t> found;
  // The record fills a std::vector while the hook's caller expects a PnvUInt32List, hence the
  // detour through a local vector. The filters are passed by address and live on this stack frame
  // for the length of the call.
  record->appendAttributeIds(found, PnvClassQuery{Code::kStructureClass, false, true}, &filters);
  // Copies the ids in the order the record gave them, behind whatever the list held before.
  for (const std::uint32_t id : found) ids->add_tail(id);
}

// Appends to ids and reports whether the filters could be resolved. The result and the list are
// independent: false does not mean that ids is unchanged, since one filter may fail while the
// other still adds its ids. A caller that wants nothing on failure has to drop the additions
// itself.
bool PnDbStructure::collectFilteredPartDataIds(const PnDbStructure& structure, std::vector<std::uint32_t>& ids,
                                               const PnvAttributeFilterMap& filters) {
  // Starts as true because a filter that is absent or empty is no failure; just an id of 0 below
  // turns it to false.
  bool result = true;
  int status = 0;
  PnNetworkUtils::getPartDataFieldByCode(status, structure.objectId());
  // The type filter, then the shape filter: "<All>" takes the merged record, a name its
  // vocabulary id (-100 for a name the vocabulary lacks, which the part-data listing
  // answers with the merged record too); an id of 0 fails that filter only.
  if (const EvRmCString* type = filterText(filters, Attr::kNetworkStructureTypeFilter); type && !type->empty()) {
    // The comparison ignores case, so "<ALL>" and "<all>" are taken like "<All>". It has to come
    // before the vocabulary lookup, which would otherwise be asked for the marker as if it were
    // the name of a part type.
    if (WinNoCase::equals(*type, kAllFilter)) {
      appendUnnumberedFields(ids, PnNetworkUtils::getDomainMergedRecord(PnDomain::eStructure));
    } else if (const int id = PnNetworkPartEnumMapMgr::getPartTypeId(*type); id == 0) {
      // Recorded and not returned at once, so the shape filter still gets its turn. With a type
      // whose id is 0 and the shape "<All>", the function adds the unnumbered fields of the
      // shape's merged record and still returns false.
      result = false;
    } else {
      // The type id goes in the second argument and the shape stays 0, so this listing is narrowed
      // by type alone. The -100 of an unknown name is not 0 and therefore arrives here as well.
      getPartDataAttributeIds(ids, id, 0);
    }
  }
  // Handled apart from the type filter, not nested in it: the ids of the two filters are added one
  // after the other and are not intersected.
  if (const EvRmCString* shape = filterText(filters, Attr::kNetworkStructureShapeFilter); shape && !shape->empty()) {
    if (WinNoCase::equals(*shape, kAllFilter)) {
      // The shape side reads getMergedRecord, whereas the type side reads getDomainMergedRecord;
      // the two calls are not interchangeable spellings of one record.
      appendUnnumberedFields(ids, PnNetworkUtils::getMergedRecord(PnDomain::eStructure));
    } else if (const int id = PnNetworkPartEnumMapMgr::getBoundingShapeId(*shape); id == 0) {
      // Leaves the ids the type filter has already added in place.
      result = false;
    } else {
      // The mirror of the type call: type 0, and the shape id in the third argument. Both are
      // plain integers, so the compiler would not notice if they were swapped.
      getPartDataAttributeIds(ids, 0, id);
    }
  }
  // With neither filter set, both blocks are skipped and the answer is true with ids unchanged.
  return result;
}
