// PnPipeAttributeIds.h — the pipe attribute ids the pipe's own attribute bin answers.
#pragma once
#include <cstdint>

namespace PnPipeAttributeId {
inline constexpr std::uint32_t kStartCrownElevation = 0x0205A141;
inline constexpr std::uint32_t kStartInvertElevation = 0x0205A142;
inline constexpr std::uint32_t kEndCrownElevation = 0x0205A143;
inline constexpr std::uint32_t kEndInvertElevation = 0x0205A144;
inline constexpr std::uint32_t kPipeHoldOnResize = 0x0D05A159;
inline constexpr std::uint32_t kPipeNameTemplate = 0x0405A116;
// The pipe's ends in the direction of flow (the start when the flow is unknown).
inline constexpr std::uint32_t kFlowStartPoint = 0x0800B20B;
inline constexpr std::uint32_t kFlowEndPoint = 0x0800B20C;
}  // namespace PnPipeAttributeId
