// PnCommandSettingsAttr.h — attribute ids of the pipe-network command settings.
#pragma once
#include <cstdint>

// The settings the frame's initializers fill in the command-settings nodes; the commands
// and the module read them back by these ids.
namespace PnCommandSettingsAttr {
// Network creation: the automatic label flags and the layout command.
inline constexpr std::uint32_t kAutoPipePlanLabels = 0x03061008;
inline constexpr std::uint32_t kAutoPipeProfileLabels = 0x03061009;
inline constexpr std::uint32_t kAutoStructurePlanLabels = 0x0306100A;
inline constexpr std::uint32_t kAutoStructureProfileLabels = 0x0306100B;
inline constexpr std::uint32_t kAutoLabelFlag = 0x03061016;
inline constexpr std::uint32_t kDefaultLayoutCommand = 0x0D061015;
inline constexpr std::uint32_t kDefaultPartsList = 0x0F061014;

// The root node: default styles, rule sets, label styles, templates and catalogs.
inline constexpr std::uint32_t kPipeDefaultStyle = 0x0F05A114;
inline constexpr std::uint32_t kStructurePlanLabelStyle = 0x1005C10F;
inline constexpr std::uint32_t kPipePlanLabelStyle = 0x1005C110;
inline constexpr std::uint32_t kPipeDefaultRules = 0x0F05A115;
inline constexpr std::uint32_t kImportStormSewerPartsList = 0x1005C167;
inline constexpr std::uint32_t kInterferenceRenderMaterialStyle = 0x0F062116;
inline constexpr std::uint32_t kPipeNameTemplate = 0x0405A116;
inline constexpr std::uint32_t kNetworkPartNameTemplate = 0x0405C129;
inline constexpr std::uint32_t kStructureDefaultStyle = 0x0F05B109;
inline constexpr std::uint32_t kImportStormSewerDefaults = 0x1005C168;
inline constexpr std::uint32_t kImportFlagC189 = 0x0305C189;
inline constexpr std::uint32_t kImportFlagC18E = 0x0305C18E;
inline constexpr std::uint32_t kImportFlagC18C = 0x0305C18C;
inline constexpr std::uint32_t kNetworkUtilityType = 0x0D05C18D;
inline constexpr std::uint32_t kAllowPartFamilySwapping = 0x0305C18A;
inline constexpr std::uint32_t kUseImportedPartId = 0x0305C18B;
inline constexpr std::uint32_t kStructureDefaultRules = 0x0F05B10A;
inline constexpr std::uint32_t kStructureNameTemplate = 0x0405B10B;
inline constexpr std::uint32_t kNetworkNameTemplate = 0x0405C102;
inline constexpr std::uint32_t kInterferenceNameTemplate = 0x04062110;
inline constexpr std::uint32_t kInterferenceCheckNameTemplate = 0x04067110;
inline constexpr std::uint32_t kInterferenceDefaultStyle = 0x0F062109;
inline constexpr std::uint32_t kStructurePropertyMappings = 0x1005C18F;
inline constexpr std::uint32_t kStructureCatalogId = 0x0405C12F;
inline constexpr std::uint32_t kPipeCatalogId = 0x0405C130;
inline constexpr std::uint32_t kPipeProfileDimAnchorOption = 0x0D061001;
inline constexpr std::uint32_t kStructureProfileLabelPlacement = 0x0D061007;

// Network analysis.
inline constexpr std::uint32_t kCurbOpeningHeight = 0x0206101C;
inline constexpr std::uint32_t kMaxV = 0x0206101F;
inline constexpr std::uint32_t kDefaultN = 0x02061021;
inline constexpr std::uint32_t kHgl = 0x0E06102B;
inline constexpr std::uint32_t kEgl = 0x0E06102C;
inline constexpr std::uint32_t kNewPipeSize = 0x0E06102D;

// The structure node's inlet settings, in their order.
inline constexpr std::uint32_t kStructureGrateWidth = 0x02061030;
inline constexpr std::uint32_t kStructureCurbOpeningHeight = 0x02061033;
inline constexpr std::uint32_t kStructureGutterNValue = 0x0206103A;

// Tables: the table style, the table kind's code and the layout of a new table.
inline constexpr std::uint32_t kTableStyle = 0x0F027014;
inline constexpr std::uint32_t kTableKindCode = 0x0A001007;
inline constexpr std::uint32_t kTableRowHeight = 0x02027015;
inline constexpr std::uint32_t kTableMaxRows = 0x01027016;
inline constexpr std::uint32_t kTableColumns = 0x01027017;
inline constexpr std::uint32_t kTableSplitOrder = 0x0D027018;
inline constexpr std::uint32_t kTableDynamic = 0x03027019;
inline constexpr int kPipeTableKind = 332;
inline constexpr int kStructureTableKind = 335;

// Alignment from a network.
inline constexpr std::uint32_t kAlignmentOption = 0x0D00D008;

// Interference checks.
inline constexpr std::uint32_t kApplyProximity = 0x03067115;
inline constexpr std::uint32_t kUseDistanceOrScaleFactor = 0x0D067117;
inline constexpr std::uint32_t kProximityDistance = 0x02067118;
inline constexpr std::uint32_t kProximityScaleFactor = 0x02067119;
}  // namespace PnCommandSettingsAttr
