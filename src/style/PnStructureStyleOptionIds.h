// PnStructureStyleOptionIds.h — the attribute ids of the structure-style options.
#pragma once
#include <cstdint>

namespace PnStructureStyleOption {
// A bin finds a value by this whole number, so a value held under one id is not found after the
// constant is changed.
inline constexpr std::uint32_t kDefaultColor = 0x0E046100;
// attachToStructureStyles reads this id to learn which block to watch. A style with no value or a
// null id still gets its message object, but nothing is watched for it.
inline constexpr std::uint32_t kPlanSymbolBlockId = 0x10046106;
inline constexpr std::uint32_t kModelSimpleSolidType = 0x0D046107;
inline constexpr std::uint32_t kSectionSymbolType = 0x0D046108;
inline constexpr std::uint32_t kPlanSymbolBlockXScale = 0x02046109;
inline constexpr std::uint32_t kPlanSymbolBlockYScale = 0x0204610A;
inline constexpr std::uint32_t kPlanSymbolBlockZScale = 0x0204610B;
// Its lower 24 bits equal those of kPlanSymbolBlockZScale (04610B) and only the top byte differs,
// so ids must be compared as full 32-bit values and never masked.
inline constexpr std::uint32_t kPlanMaskConnectedObjects = 0x0304610B;
inline constexpr std::uint32_t kProfileMaskConnectedObjects = 0x0304610C;
inline constexpr std::uint32_t kModelViewOptions = 0x0D04610D;
inline constexpr std::uint32_t kPlanViewOptions = 0x0D04610E;
inline constexpr std::uint32_t kProfileViewOptions = 0x0D04610F;
inline constexpr std::uint32_t kSectionViewOptions = 0x0D046110;
inline constexpr std::uint32_t kProfileBlockInsertLocation = 0x0D046111;
// Takes the values of PnStructureStyleValueLists::sizeType, where an absolute size is 2 and a size
// relative to the view is 3. The pipe size options number these 1 and 2, so the two sets cannot be
// exchanged.
inline constexpr std::uint32_t kPlanSizeType = 0x0D046112;
inline constexpr std::uint32_t kPlanSize = 0x02046113;
inline constexpr std::uint32_t kPlanSizePercent = 0x02046114;
inline constexpr std::uint32_t kProfileSymbolBlockId = 0x10046115;
// Uses the same sizeType values as the plan, but profile sizes have separate X and Y ids, each
// with its own percent, where the plan has a single size.
inline constexpr std::uint32_t kProfileSizeOptions = 0x0D046116;
inline constexpr std::uint32_t kProfileSizeX = 0x02046117;
inline constexpr std::uint32_t kProfileSizeXPercent = 0x02046118;
inline constexpr std::uint32_t kProfileSizeY = 0x02046119;
inline constexpr std::uint32_t kProfileSizeYPercent = 0x0204611A;
inline constexpr std::uint32_t kProfileSymbolBlockXScale = 0x0204611B;
inline constexpr std::uint32_t kProfileSymbolBlockYScale = 0x0204611C;
inline constexpr std::uint32_t kProfileSymbolBlockZScale = 0x0204611D;
inline constexpr std::uint32_t kProfileShowCropped = 0x0304611E;
inline constexpr std::uint32_t kSectionSymbolBlockId = 0x10046130;
inline constexpr std::uint32_t kSectionSymbolBlockXScale = 0x02046131;
inline constexpr std::uint32_t kSectionSymbolBlockYScale = 0x02046132;
inline constexpr std::uint32_t kSectionSymbolBlockZScale = 0x02046133;
inline constexpr std::uint32_t kSectionMaskConnectedObjects = 0x03046134;
inline constexpr std::uint32_t kSectionSizeOptions = 0x0D046135;
inline constexpr std::uint32_t kSectionSizeX = 0x02046136;
inline constexpr std::uint32_t kSectionSizeXPercent = 0x02046137;
inline constexpr std::uint32_t kSectionSizeY = 0x02046138;
inline constexpr std::uint32_t kSectionSizeYPercent = 0x02046139;
inline constexpr std::uint32_t kSectionBlockInsertLocation = 0x0D04613A;
inline constexpr std::uint32_t kSectionViewOptionsEx = 0x0D04613B;
}  // namespace PnStructureStyleOption
