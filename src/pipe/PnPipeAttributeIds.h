// PnPipeAttributeIds.h — the attribute ids of pipes: the pipe block and the other blocks' ids the pipe answers.
#pragma once
#include <cstdint>

// The pipe's own ids (block 0x05A1), in the order the class registers their names.
namespace PnPipeAttributeId {
inline constexpr std::uint32_t kClassBlock = 0x05A1;
inline constexpr std::uint32_t kPipeName = 0x0405A160;
inline constexpr std::uint32_t kPipeDescription = 0x0405A176;
inline constexpr std::uint32_t kPipeEntityType = 0x0D05A100;
inline constexpr std::uint32_t kPipeCatalogDesc = 0x0405A101;
inline constexpr std::uint32_t kPipeEntityBefore = 0x0105A102;
inline constexpr std::uint32_t kPipeEntityAfter = 0x0105A103;
inline constexpr std::uint32_t kPipeEntityLength = 0x0205A104;
inline constexpr std::uint32_t kPipeBearing = 0x0205A105;
inline constexpr std::uint32_t kPipeStartStation = 0x0205A106;
inline constexpr std::uint32_t kPipeEndStation = 0x0205A107;
inline constexpr std::uint32_t kPipeStartPoint = 0x0805A108;
inline constexpr std::uint32_t kPipeEndPoint = 0x0805A109;
inline constexpr std::uint32_t kPipeOuterDiameterOrWidth = 0x0205A10A;
inline constexpr std::uint32_t kPipeInnerDiameterOrWidth = 0x0205A10B;
inline constexpr std::uint32_t kPipeDefaultStyle = 0x0F05A114;
inline constexpr std::uint32_t kPipeDefaultRules = 0x0F05A115;
inline constexpr std::uint32_t kPipeNameTemplate = 0x0405A116;
inline constexpr std::uint32_t kPipeStyle = 0x0F05A175;
inline constexpr std::uint32_t kPipeStartDir = 0x0205A117;
inline constexpr std::uint32_t kPipeEndDir = 0x0205A118;
inline constexpr std::uint32_t kPipeSlope = 0x0205A119;
inline constexpr std::uint32_t kPipeStartX = 0x0205A130;
inline constexpr std::uint32_t kPipeStartY = 0x0205A131;
inline constexpr std::uint32_t kPipeEndX = 0x0205A132;
inline constexpr std::uint32_t kPipeEndY = 0x0205A133;
inline constexpr std::uint32_t kPipeStartElevation = 0x0205A135;
inline constexpr std::uint32_t kPipeEndElevation = 0x0205A136;
inline constexpr std::uint32_t kPipePlanLength = 0x0205A134;
inline constexpr std::uint32_t kPipe2dLengthC2C = 0x0205A178;
inline constexpr std::uint32_t kPipe3dLengthC2C = 0x0205A177;
inline constexpr std::uint32_t kPipeFlowDirectionMethod = 0x0D05A137;
inline constexpr std::uint32_t kPipeFlowDirection = 0x0D05A138;
inline constexpr std::uint32_t kPipeStartOffset = 0x0205A139;
inline constexpr std::uint32_t kPipeStartOffsetSide = 0x1805A14A;
inline constexpr std::uint32_t kPipeEndOffset = 0x0205A13A;
inline constexpr std::uint32_t kPipeEndOffsetSide = 0x1805A14B;
inline constexpr std::uint32_t kPipeRadius = 0x0205A13B;
inline constexpr std::uint32_t kPipeMinimumCover = 0x0205A13C;
inline constexpr std::uint32_t kPipeMaximumCover = 0x0205A13D;
inline constexpr std::uint32_t kPipeChordLength = 0x0205A13E;
inline constexpr std::uint32_t kCenterPointNorthing = 0x0205A13F;
inline constexpr std::uint32_t kCenterPointEasting = 0x0205A140;
inline constexpr std::uint32_t kStartCrownElevation = 0x0205A141;
inline constexpr std::uint32_t kStartInvertElevation = 0x0205A142;
inline constexpr std::uint32_t kEndCrownElevation = 0x0205A143;
inline constexpr std::uint32_t kEndInvertElevation = 0x0205A144;
inline constexpr std::uint32_t kPipe3DLength = 0x0205A145;
inline constexpr std::uint32_t kPipeSlopeHoldStart = 0x0205A146;
inline constexpr std::uint32_t kPipeSlopeHoldEnd = 0x0205A147;
inline constexpr std::uint32_t kPipeStartStructureName = 0x0405A148;
inline constexpr std::uint32_t kPipeEndStructureName = 0x0405A149;
inline constexpr std::uint32_t kPipeSectionElevInnerWallTop = 0x0205A151;
inline constexpr std::uint32_t kPipeSectionElevOuterWallTop = 0x0205A152;
inline constexpr std::uint32_t kPipeSectionElevCenter = 0x0205A153;
inline constexpr std::uint32_t kPipeSectionElevInnerWallBot = 0x0205A154;
inline constexpr std::uint32_t kPipeSectionElevOuterWallBot = 0x0205A155;
inline constexpr std::uint32_t kPipeSectionLabelLeaderAttachmentOption = 0x0D05A156;
inline constexpr std::uint32_t kPipe2DTrueLength = 0x0205A157;
inline constexpr std::uint32_t kPipe3DTrueLength = 0x0205A158;
inline constexpr std::uint32_t kPipeHoldOnResize = 0x0D05A159;
inline constexpr std::uint32_t kPipeDropAcrossSpan = 0x0205A161;
inline constexpr std::uint32_t kPipeSlopeAcrossSpan = 0x0205A162;
inline constexpr std::uint32_t kNumberOfPipesInSpan = 0x0105A163;
inline constexpr std::uint32_t kPipeStartCover = 0x0205A164;
inline constexpr std::uint32_t kPipeEndCover = 0x0205A165;
inline constexpr std::uint32_t kSpanStartPipeName = 0x0405A166;
inline constexpr std::uint32_t kSpanEndPipeName = 0x0405A167;
inline constexpr std::uint32_t kPipeHGLUp = 0x0205A168;
inline constexpr std::uint32_t kPipeHGLDown = 0x0205A169;
inline constexpr std::uint32_t kPipeEGLUp = 0x0205A170;
inline constexpr std::uint32_t kPipeEGLDown = 0x0205A171;
inline constexpr std::uint32_t kPipeFlowRate = 0x0205A172;
inline constexpr std::uint32_t kPipeJunctionLossCoefficient = 0x0205A173;
inline constexpr std::uint32_t kPipeReturnPeriod = 0x0105A174;
inline constexpr std::uint32_t kPipeCrossingStation = 0x0205A10D;
inline constexpr std::uint32_t kPipeCrossingOutsideTopElevation = 0x0205A10E;
inline constexpr std::uint32_t kPipeCrossingCrownElevation = 0x0205A10F;
inline constexpr std::uint32_t kPipeCrossingCenterlineElevation = 0x0205A110;
inline constexpr std::uint32_t kPipeCrossingInvertElevation = 0x0205A111;
inline constexpr std::uint32_t kPipeCrossingOutsideBottomElevation = 0x0205A112;

// Ids of other blocks that the pipe answers, lists or hands on.
// The framework's: the object's name as a name handle, its description text, the counter
// text of a name template, the station of a number through the reference alignment's
// station equations, and a value of the framework block the extended list opens with.
inline constexpr std::uint32_t kObjectNameHandle = 0x0A001003;
inline constexpr std::uint32_t kFrameworkTextAttribute = 0x04001005;
inline constexpr std::uint32_t kNameCounterText = 0x0400101E;
inline constexpr std::uint32_t kStationEquationValue = 0x02001068;
inline constexpr std::uint32_t kFrameworkListValue = 0x04001022;
// The depth of the part: its mean cover plus its outer height.
inline constexpr std::uint32_t kPartDepth = 0x02090035;
// The plan centre of a curved pipe, and the pipe's ends in the direction of flow (the
// start when the flow is unknown).
inline constexpr std::uint32_t kPipeCenterPoint2d = 0x0600B202;
inline constexpr std::uint32_t kFlowStartPoint = 0x0800B20B;
inline constexpr std::uint32_t kFlowEndPoint = 0x0800B20C;
// The network's references and their names, and the network part's values.
inline constexpr std::uint32_t kReferenceSurface = 0x1005C10C;
inline constexpr std::uint32_t kReferenceAlignment = 0x1005C10D;
inline constexpr std::uint32_t kReferenceAlignmentName = 0x0405C111;
inline constexpr std::uint32_t kReferenceSurfaceName = 0x0405C127;
inline constexpr std::uint32_t kPipeProfileLabelStyle = 0x1005C114;
inline constexpr std::uint32_t kPipeNetworkName = 0x0405D128;
inline constexpr std::uint32_t kNetworkPartSizeName = 0x0405D131;
inline constexpr std::uint32_t kNetworkPipeTypeFilter = 0x0405D122;
inline constexpr std::uint32_t kNetworkPipeShapeFilter = 0x0405D123;
// The id-list value the class's attribute-id query answers in.
inline constexpr std::uint32_t kAttributeIdList = 0x0B00201A;
// The side codes whose display texts a side value shows (negative offset: left).
inline constexpr std::uint32_t kLeftSide = 0x18001047;
inline constexpr std::uint32_t kRightSide = 0x18001048;
}  // namespace PnPipeAttributeId

// Class context codes of label contexts: pipes, section-view parts and profile-view parts.
namespace PnPipeContextCode {
inline constexpr std::uint32_t kPipeClass = 0x0F00B43B;
inline constexpr std::uint32_t kSectionViewPart = 0x0F00B45C;
inline constexpr std::uint32_t kProfileViewPart = 0x0F00B603;
// The code of a request for the fields a drawing's pipes may show (with its database).
inline constexpr std::uint32_t kDrawingFields = 0x14C;
}  // namespace PnPipeContextCode
