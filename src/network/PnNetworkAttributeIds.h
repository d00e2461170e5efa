// PnNetworkAttributeIds.h — the attribute ids networks answer (class block 0x05C1) and the framework ids they handle.
#pragma once
#include <cstdint>

namespace PnNetworkAttribute {

// Gives the network's attribute ids their names, together with ids from other blocks that the
// network also handles. In the network's own ids the class block fills the middle sixteen bits:
// 0x0B05C100 shifted right by 8 and masked with 0xFFFF gives 0x05C1. The top byte differs between
// ids of the block, so the block alone or the low byte alone does not identify an attribute.
inline constexpr std::uint32_t kClassBlock = 0x05C1;

inline constexpr std::uint32_t kStructureList = 0x0B05C100;
inline constexpr std::uint32_t kPipeList = 0x0B05C101;
inline constexpr std::uint32_t kNameTemplate = 0x0405C102;
inline constexpr std::uint32_t kStartPoint = 0x0805C103;
inline constexpr std::uint32_t kEndPoint = 0x0805C104;
inline constexpr std::uint32_t kTargetObject = 0x1005C105;
inline constexpr std::uint32_t kReferenceSurface = 0x1005C10C;
inline constexpr std::uint32_t kReferenceAlignment = 0x1005C10D;
inline constexpr std::uint32_t kPartList = 0x1005C10E;
inline constexpr std::uint32_t kStructurePlanLabelStyle = 0x1005C10F;
inline constexpr std::uint32_t kPipePlanLabelStyle = 0x1005C110;
inline constexpr std::uint32_t kReferenceAlignmentName = 0x0405C111;
inline constexpr std::uint32_t kStructureProfileLabelStyle = 0x1005C113;
inline constexpr std::uint32_t kPipeProfileLabelStyle = 0x1005C114;
inline constexpr std::uint32_t kStructureSectionLabelStyle = 0x1005C115;
inline constexpr std::uint32_t kPipeSectionLabelStyle = 0x1005C116;
inline constexpr std::uint32_t kIsNetworkObject = 0x0305C117;
inline constexpr std::uint32_t kReferenceSurfaceName = 0x0405C127;
inline constexpr std::uint32_t kAlignFromNetworkNameTemplate = 0x0405C129;
inline constexpr std::uint32_t kNetworkName = 0x0405C12A;
inline constexpr std::uint32_t kPartCatalogStructureId = 0x0405C12F;
inline constexpr std::uint32_t kPartCatalogPipeId = 0x0405C130;
inline constexpr std::uint32_t kReferenceAlignmentXref = 0x1A05C131;
inline constexpr std::uint32_t kSettingObjectA = 0x1005C167;
inline constexpr std::uint32_t kSettingObjectB = 0x1005C168;
inline constexpr std::uint32_t kSettingFlagA = 0x0305C189;
inline constexpr std::uint32_t kAllowPartFamilySwapping = 0x0305C18A;
inline constexpr std::uint32_t kUseImportedPartId = 0x0305C18B;
inline constexpr std::uint32_t kSettingFlagB = 0x0305C18C;
inline constexpr std::uint32_t kNetworkUtilityType = 0x0D05C18D;
// Shares its lower 24 bits, 0x05C18D, with kNetworkUtilityType and differs only in the top byte,
// 0x10 against 0x0D. Lookups must therefore compare all 32 bits; masking off the top byte would
// merge the two.
inline constexpr std::uint32_t kCrossingPipeProfileLabelStyle = 0x1005C18D;
inline constexpr std::uint32_t kSettingFlagC = 0x0305C18E;
inline constexpr std::uint32_t kStructurePropertyMappings = 0x1005C18F;
inline constexpr std::uint32_t kPartsInformationAccumulation = 0x1305C191;

// The name templates of new parts (kept in the network's stored values).
inline constexpr std::uint32_t kPipeNameTemplate = 0x0405A116;
// The middle bits are 0x05B1 here and 0x05A1 in the pipe template, so a test against kClassBlock
// matches neither.
inline constexpr std::uint32_t kStructureNameTemplate = 0x0405B10B;

// The part layer templates: (base layer text, modifier kind, modifier text) per group.
inline constexpr std::uint32_t kPipeLayer = 0x0405C118;
// Each constant is the base layer text that opens its group, and groups start three numbers apart:
// pipes at 0x118, structures at 0x11B, which leaves 0x119 and 0x11A between them for the modifier.
inline constexpr std::uint32_t kStructureLayer = 0x0405C11B;
inline constexpr std::uint32_t kProfilePipeLayer = 0x0405C11E;
inline constexpr std::uint32_t kProfileStructureLayer = 0x0405C121;
inline constexpr std::uint32_t kSectionNetworkLayer = 0x0405C124;
// The projection groups do not continue the run that ends with the group at 0x124, since 0x127 is
// already kReferenceSurfaceName. A group's id therefore cannot be computed from its position in
// this list.
inline constexpr std::uint32_t kSectionPipeProjectionLayer = 0x0405C140;
inline constexpr std::uint32_t kSectionStructureProjectionLayer = 0x0405C143;

// Framework attributes the network handles.
inline constexpr std::uint32_t kDescription = 0x04001005;
inline constexpr std::uint32_t kTemplateCounterText = 0x0400101E;
inline constexpr std::uint32_t kFrameworkReferenceList = 0x0B001081;
// Lies in block 0x05E0, unlike the other framework ids of this group, which lie in 0x0010.
inline constexpr std::uint32_t kFrameworkReference = 0x1005E008;
inline constexpr std::uint32_t kFormatMarker = 0x03001080;
// The id-list value in which the network's attribute ids are handed out.
inline constexpr std::uint32_t kAttributeIdList = 0x0B00201A;

}  // namespace PnNetworkAttribute
