// PnStructureAttributeIds.h — the attribute ids of structures: the structure block, the connected-pipe lists and the other blocks' ids a structure answers.
#pragma once
#include <cstdint>

#include "structure/PnStructureAttributeRules.h"

// The structure's own ids (block 0x05B1, the five lists of connected pipes in the network
// part block 0x05D1), in the order the class registers their names. The inlet and
// hydraulic ids are those of PnStructureAttr.
namespace PnStructureAttributeId {
inline constexpr std::uint32_t kClassBlock = 0x05B1;
inline constexpr std::uint32_t kStructureName = 0x0405B140;
inline constexpr std::uint32_t kStructureDescription = 0x0405B149;
inline constexpr std::uint32_t kStructureInsertPoint = 0x0805B100;
inline constexpr std::uint32_t kStructureXSize = 0x0205B102;
inline constexpr std::uint32_t kStructureYSize = 0x0205B103;
inline constexpr std::uint32_t kStructureZSize = 0x0205B104;
inline constexpr std::uint32_t kStructureStyle = 0x0F05B147;
inline constexpr std::uint32_t kStructureDefaultStyle = 0x0F05B109;
inline constexpr std::uint32_t kStructureDefaultRules = 0x0F05B10A;
inline constexpr std::uint32_t kStructureNameTemplate = 0x0405B10B;
inline constexpr std::uint32_t kNetworkStructureAllPipes = 0x1905D124;
inline constexpr std::uint32_t kNetworkStructureInFlowPipes = 0x1905D125;
inline constexpr std::uint32_t kNetworkStructureOutFlowPipes = 0x1905D126;
inline constexpr std::uint32_t kNetworkStructureBidirectionalFlowPipes = 0x1905D127;
inline constexpr std::uint32_t kAllConnectedPressurePipes = 0x1905D133;
inline constexpr std::uint32_t kStructurePipeConnectedPipeName = 0x0405B141;
inline constexpr std::uint32_t kStructurePipeConnectedPipeDescription = 0x0405B142;
inline constexpr std::uint32_t kStructurePipeOuterBottomElevationList = 0x1905B10C;
inline constexpr std::uint32_t kStructurePipeOuterBottomElevation = 0x0205B10D;
inline constexpr std::uint32_t kStructurePipeInvertElevationList = 0x1905B10E;
inline constexpr std::uint32_t kStructurePipeInvertElevation = 0x0205B10F;
inline constexpr std::uint32_t kStructurePipeCenterElevation = 0x0205B111;
inline constexpr std::uint32_t kStructurePipeCrownElevation = 0x0205B113;
inline constexpr std::uint32_t kStructurePipeOuterTopElevation = 0x0205B115;
inline constexpr std::uint32_t kStructurePipeInnerWidth = 0x0205B117;
inline constexpr std::uint32_t kStructurePipeInnerHeight = 0x0205B119;
inline constexpr std::uint32_t kStructurePipeOuterWidth = 0x0205B11B;
inline constexpr std::uint32_t kStructurePipeOuterHeight = 0x0205B11D;
inline constexpr std::uint32_t kStructurePipeFlowDirection = 0x0405B11F;
inline constexpr std::uint32_t kStructurePipeDirection = 0x0405B121;
inline constexpr std::uint32_t kStructurePipeShape = 0x0405B123;
inline constexpr std::uint32_t kStructurePipeWallThickness = 0x0205B125;
inline constexpr std::uint32_t kStructurePipeMaterial = 0x0405B127;
inline constexpr std::uint32_t kStructurePipeOppositeStructureNameList = 0x1905B128;
inline constexpr std::uint32_t kStructurePipeOppositeStructureName = 0x0405B129;
inline constexpr std::uint32_t kStructureRotation = 0x0205B12A;
inline constexpr std::uint32_t kStructureNorthing = 0x0205B12B;
inline constexpr std::uint32_t kStructureEasting = 0x0205B12C;
inline constexpr std::uint32_t kStructureStation = 0x0205B12E;
inline constexpr std::uint32_t kStructureStationOffset = 0x0205B12F;
inline constexpr std::uint32_t kStructureStationOffsetSide = 0x1805B133;
inline constexpr std::uint32_t kStructureConnectedPipes = 0x0105B130;
inline constexpr std::uint32_t kStructureSectionLabelLeaderAttachmentOption = 0x0D05B134;
inline constexpr std::uint32_t kStructureSumpElevation = 0x0205B132;
inline constexpr std::uint32_t kStructureControlSumpBy = 0x0D05B135;
inline constexpr std::uint32_t kStructureSumpDepth = 0x0205B136;
inline constexpr std::uint32_t kStructureAutomaticRimSurfaceAdjustment = 0x0305B137;
inline constexpr std::uint32_t kStructureSurfaceAdjustmentValue = 0x0205B138;
inline constexpr std::uint32_t kStructureRimElevation = 0x0205B12D;
inline constexpr std::uint32_t kStructureSurfaceElevationAtInsertionPoint = 0x0205B139;
inline constexpr std::uint32_t kStructureHGLJunction = 0x0205B143;
inline constexpr std::uint32_t kStructureEGLJunction = 0x0205B144;
inline constexpr std::uint32_t kStructureKnownCapacity = 0x0205B145;
inline constexpr std::uint32_t kStructureBypassTargetName = 0x0405B146;
inline constexpr std::uint32_t kStructureInnerDiameterOrWidth = 0x0205B148;
inline constexpr std::uint32_t kConnectedPipe2DLengthC2C = 0x0205B14B;
inline constexpr std::uint32_t kConnectedPipe3DLengthC2C = 0x0205B14C;
inline constexpr std::uint32_t kConnectedPipe2DLengthToInsightEdges = 0x0205B14D;
inline constexpr std::uint32_t kConnectedPipe3DLengthToInsightEdges = 0x0205B14E;
inline constexpr std::uint32_t kStructureBenchType = 0x0105B15C;
inline constexpr std::uint32_t kStructureCatchmentArea = 0x0205B160;
inline constexpr std::uint32_t kStructureCatchmentTimeOfConcentration = 0x0205B161;
inline constexpr std::uint32_t kStructureCatchmentRunoffCoefficient = 0x0205B162;

// Ids of other blocks that the structure answers, lists or hands on: those of the
// framework (the name handle, the text attribute, the counter text, the station through
// equations, the list value), the part depth, the network's references and their names,
// the network part's values and filters, the pipe's slope per connected pipe, the station
// text and its precision setting, and the outline capture setting the change notification
// watches.
inline constexpr std::uint32_t kObjectNameHandle = 0x0A001003;
inline constexpr std::uint32_t kFrameworkTextAttribute = 0x04001005;
inline constexpr std::uint32_t kNameCounterText = 0x0400101E;
inline constexpr std::uint32_t kStationEquationValue = 0x02001068;
inline constexpr std::uint32_t kFrameworkListValue = 0x04001022;
inline constexpr std::uint32_t kPartDepth = 0x02090035;
inline constexpr std::uint32_t kReferenceSurface = 0x1005C10C;
inline constexpr std::uint32_t kReferenceAlignment = 0x1005C10D;
inline constexpr std::uint32_t kReferenceAlignmentName = 0x0405C111;
inline constexpr std::uint32_t kReferenceSurfaceName = 0x0405C127;
inline constexpr std::uint32_t kNetworkPartNetwork = 0x1005D100;
inline constexpr std::uint32_t kPipeNetworkName = 0x0405D128;
inline constexpr std::uint32_t kNetworkPartSizeName = 0x0405D131;
inline constexpr std::uint32_t kNetworkPartKnownFlow = 0x0205D132;
inline constexpr std::uint32_t kNetworkStructureTypeFilter = 0x0405D120;
inline constexpr std::uint32_t kNetworkStructureShapeFilter = 0x0405D121;
inline constexpr std::uint32_t kPipeSlope = 0x0205A119;
inline constexpr std::uint32_t kStationText = 0x0400D027;
inline constexpr std::uint32_t kStationPrecision = 0x010342C1;
inline constexpr std::uint32_t kOutlineCaptureSetting = 0x020343C2;
inline constexpr std::uint32_t kMaterialText = 0x0428012C;
inline constexpr std::uint32_t kAttributeIdList = 0x0B00201A;
inline constexpr std::uint32_t kLeftSide = 0x18001047;
inline constexpr std::uint32_t kRightSide = 0x18001048;
}  // namespace PnStructureAttributeId

// Context codes of structure requests: the structure class, and the request for the
// fields a drawing's structures may show (with its database).
namespace PnStructureContextCode {
inline constexpr std::uint32_t kStructureClass = 0x0F00B43C;
inline constexpr std::uint32_t kDrawingFields = 0x14F;
}  // namespace PnStructureContextCode
