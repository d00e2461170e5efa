// PnLabelIds.h — the attribute ids, anchor kinds and anchor codes the module's labels speak.
#pragma once
#include <cstdint>

namespace PnLabelId {

// The style attribute id of each label class: the attribute under which a label shows its
// style, and the style context the label styles of its kind are kept under.
inline constexpr std::uint32_t kPipeLabelStyle = 0x0F00B43B;
inline constexpr std::uint32_t kStructureLabelStyle = 0x0F00B43C;
inline constexpr std::uint32_t kPipeSectionLabelStyle = 0x0F00B45C;
inline constexpr std::uint32_t kCrossingPipeProfileLabelStyle = 0x0F00B603;

// Anchor kinds (PnFeatureAnchorDefinition::getKind) by the object that builds them.
inline constexpr std::uint32_t kPipeAnchorKind = 0x5000;
inline constexpr std::uint32_t kStructureAnchorKind = 0x6000;
inline constexpr std::uint32_t kPipeProfileAnchorKind = 0x7000;
inline constexpr std::uint32_t kStructureProfileAnchorKind = 0x7001;
inline constexpr std::uint32_t kCrossingPipeAnchorKind = 0x7002;
inline constexpr std::uint32_t kSectionAnchorKind = 0x8000;

// Anchor attributes of the definitions: the anchor code, the relative position and the direction.
inline constexpr std::uint32_t kAnchorCode = 0x0D00B038;
inline constexpr std::uint32_t kAnchorPosition = 0x02001026;
inline constexpr std::uint32_t kAnchorDirection = 0x09001055;

// Anchor codes of pipe-anchored labels: the default (no particular point of the pipe), and
// the dimension anchor of profile labels, which is no point of the pipe.
inline constexpr std::uint32_t kDefaultAnchorCode = 0x0800B174;
inline constexpr std::uint32_t kFirstStartAnchorCode = 0x0800B630;
inline constexpr std::uint32_t kLastEndAnchorCode = 0x0800B639;
inline constexpr std::uint32_t kDimensionAnchorCode = 0x0800B179;

// Label-local and label-schema attributes.
inline constexpr std::uint32_t kReferenceAlignmentXref = 0x1A05C131;
inline constexpr std::uint32_t kReferenceAlignment = 0x1005C10D;
inline constexpr std::uint32_t kReferenceAlignmentName = 0x0405C111;
inline constexpr std::uint32_t kEquationStation = 0x02001068;
inline constexpr std::uint32_t kLabelledPart = 0x1006600D;
inline constexpr std::uint32_t kStyleByName = 0x04066011;
inline constexpr std::uint32_t kDragged = 0x03066002;
inline constexpr std::uint32_t kPipeLabelOption = 0x03066003;
inline constexpr std::uint32_t kFirstLabelOption = 0x0D066034;
inline constexpr std::uint32_t kSecondLabelOption = 0x0D066035;
inline constexpr std::uint32_t kDimensionValue = 0x02066039;
inline constexpr std::uint32_t kDraggedPoint = 0x08066009;
// The dimension anchor option and value of the label base.
inline constexpr std::uint32_t kDimensionAnchorOption = 0x0D00B219;
inline constexpr std::uint32_t kDimensionAnchorValue = 0x0200B21A;

// Values of the parts that plan labels compute against their own alignment.
inline constexpr std::uint32_t kPipeStartStation = 0x0205A106;
inline constexpr std::uint32_t kPipeEndStation = 0x0205A107;
inline constexpr std::uint32_t kPipeStartOffset = 0x0205A139;
inline constexpr std::uint32_t kPipeEndOffset = 0x0205A13A;
inline constexpr std::uint32_t kPipeStartOffsetSide = 0x1805A14A;
inline constexpr std::uint32_t kPipeEndOffsetSide = 0x1805A14B;
inline constexpr std::uint32_t kStructureStation = 0x0205B12E;
inline constexpr std::uint32_t kStructureStationOffset = 0x0205B12F;
inline constexpr std::uint32_t kStructureStationOffsetSide = 0x1805B133;

// Side values of an offset: left (negative) and right (zero or positive).
inline constexpr std::uint32_t kLeftSide = 0x18001047;
inline constexpr std::uint32_t kRightSide = 0x18001048;

// Resource strings of the module's resource library: the audit message of an unresolved
// reference alignment, the display names of the labelled part and the labels' category.
inline constexpr int kUnresolvedAlignmentMessage = 1727;
inline constexpr int kPipeLabelPartName = 2053;
inline constexpr int kStructureLabelPartName = 2054;
inline constexpr int kLabelCategory = 3305;
// The display name of the section labels' feature (the section pipe network).
inline constexpr int kSectionLabelPartName = 2044;

}  // namespace PnLabelId
