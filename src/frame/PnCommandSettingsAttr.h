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
