// PnNetworkPartAttributeIds.h — the attribute ids network parts answer.
#pragma once
#include <cstdint>

// The network part schema (class block 0x05D1), and the network attributes (block 0x05C1)
// that parts answer themselves or forward.
namespace PnNetworkPartAttribute {
inline constexpr std::uint32_t kOwningNetwork = 0x1005D100;
inline constexpr std::uint32_t kStructureTypeFilter = 0x0405D120;
inline constexpr std::uint32_t kStructureShapeFilter = 0x0405D121;
inline constexpr std::uint32_t kPipeTypeFilter = 0x0405D122;
inline constexpr std::uint32_t kPipeShapeFilter = 0x0405D123;
inline constexpr std::uint32_t kPipeNetworkName = 0x0405D128;
inline constexpr std::uint32_t kSizeName = 0x0405D131;
inline constexpr std::uint32_t kKnownFlow = 0x0205D132;

inline constexpr std::uint32_t kReferenceSurface = 0x1005C10C;
inline constexpr std::uint32_t kReferenceAlignment = 0x1005C10D;
inline constexpr std::uint32_t kReferenceAlignmentName = 0x0405C111;
inline constexpr std::uint32_t kIsNetworkObject = 0x0305C117;
inline constexpr std::uint32_t kReferenceSurfaceName = 0x0405C127;
}  // namespace PnNetworkPartAttribute
