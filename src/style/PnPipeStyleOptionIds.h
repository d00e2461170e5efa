// PnPipeStyleOptionIds.h — the attribute ids of the pipe-style options.
#pragma once
#include <cstdint>

namespace PnPipeStyleOption {
// Options of every pipe style (the base class).
inline constexpr std::uint32_t kPlanHatch = 0x0D045113;
// Given as WallSizeIds::type, this value decides whether readWallHalfSizes reads the diameters:
// only 1 takes them from the style, while 0 or a missing value leaves the part's own walls in
// place.
inline constexpr std::uint32_t kPlanWallSizeType = 0x0D045117;
inline constexpr std::uint32_t kPlanInnerDiameter = 0x0204511B;
inline constexpr std::uint32_t kPlanOuterDiameter = 0x0204511C;
// Given as PartSizeIds::endType, 0 and 1 copy the inner or the outer wall offsets, so the end-line
// size ids have an effect only when the value is 2.
inline constexpr std::uint32_t kPlanEndSizeType = 0x0D045118;
inline constexpr std::uint32_t kPlanEndLineSize = 0x0204511F;
inline constexpr std::uint32_t kPlanAlignHatchToPipe = 0x03045125;
inline constexpr std::uint32_t kProfileHatch = 0x0D045114;
inline constexpr std::uint32_t kProfileCrossingHatch = 0x0D045115;
inline constexpr std::uint32_t kProfileWallSizeType = 0x0D045119;
inline constexpr std::uint32_t kProfileInnerDiameter = 0x0204511D;
inline constexpr std::uint32_t kProfileOuterDiameter = 0x0204511E;
inline constexpr std::uint32_t kProfileEndSizeType = 0x0D04511A;
inline constexpr std::uint32_t kProfileEndLineSize = 0x02045120;
inline constexpr std::uint32_t kProfileAlignHatchToPipe = 0x03045126;
// Options of the pipe style.
inline constexpr std::uint32_t kPlanWallSizeOptions = 0x0D045121;
// A percent is an attribute of its own beside the diameter, so a style can hold both. The matching
// size options value picks one in readWallHalfSizes: 0 and 1 read the diameter, 2 reads the
// percent.
inline constexpr std::uint32_t kPlanInnerDiameterPercent = 0x02045100;
inline constexpr std::uint32_t kPlanOuterDiameterPercent = 0x02045101;
inline constexpr std::uint32_t kPlanEndSizeOptions = 0x0D045122;
inline constexpr std::uint32_t kPlanEndLineSizePercent = 0x02045104;
inline constexpr std::uint32_t kPlanCenterlineOptions = 0x0D045128;
inline constexpr std::uint32_t kPlanCenterlineSizeType = 0x0D045129;
inline constexpr std::uint32_t kPlanCenterlineSize = 0x0204512A;
inline constexpr std::uint32_t kPlanCenterlineSizePercent = 0x0204512B;
inline constexpr std::uint32_t kPlanSwitch = 0x0304512C;
inline constexpr std::uint32_t kProfileWallSizeOptions = 0x0D045123;
inline constexpr std::uint32_t kProfileInnerDiameterPercent = 0x02045102;
inline constexpr std::uint32_t kProfileOuterDiameterPercent = 0x02045103;
inline constexpr std::uint32_t kProfileEndSizeOptions = 0x0D045124;
inline constexpr std::uint32_t kProfileEndLineSizePercent = 0x02045105;
inline constexpr std::uint32_t kProfileSwitch = 0x0304512D;
inline constexpr std::uint32_t kSectionCrossingHatch = 0x0D045116;
inline constexpr std::uint32_t kSectionSlicedSolid = 0x03045149;
inline constexpr std::uint32_t kExtensionObject = 0x1204514A;
// Section sizes and body hatch of pipes along a section line. No schema registers them:
// a style gives them when it holds them, and the part's own sizes hold otherwise.
inline constexpr std::uint32_t kSectionHatch = 0x0D045143;
// As no schema registers the section ids, a bin may hold nothing here. readWallHalfSizes then
// keeps its preset type of -1, returns false and leaves the part's sizes untouched.
inline constexpr std::uint32_t kSectionWallSizeType = 0x0D045144;
inline constexpr std::uint32_t kSectionEndSizeType = 0x0D045145;
inline constexpr std::uint32_t kSectionWallSizeOptions = 0x0D045146;
inline constexpr std::uint32_t kSectionEndSizeOptions = 0x0D045147;
inline constexpr std::uint32_t kSectionInnerDiameter = 0x02045140;
inline constexpr std::uint32_t kSectionOuterDiameter = 0x02045141;
inline constexpr std::uint32_t kSectionEndLineSize = 0x02045142;
// Do not compute a percent id from its diameter id. Plan and profile lie 0x1B apart (0x0204511B
// and 0x02045100), but the section pair lies 0x39 apart (0x02045140 and 0x02045107).
inline constexpr std::uint32_t kSectionInnerDiameterPercent = 0x02045107;
inline constexpr std::uint32_t kSectionOuterDiameterPercent = 0x02045108;
inline constexpr std::uint32_t kSectionEndLineSizePercent = 0x02045109;
inline constexpr std::uint32_t kSectionAlignHatchToPipe = 0x03045127;
}  // namespace PnPipeStyleOption
