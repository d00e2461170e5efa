// PnPipeWallReading.h — the wall thickness of a part joined to a pipe, read through its attribute bin.
#pragma once
#include <cstdint>

class PnDbNetworkPart;

// The part-data attribute of the wall thickness (context 301, not writable, real): how a
// pipe reads the wall of the structure at its end without knowing the structure class.
inline constexpr std::uint32_t kPartWallThicknessAttribute = 0x0228012D;

// The part's wall in drawing units: a real value as it stands, a value object's real,
// and 0 when the part answers neither.
double readPartWallThickness(const PnDbNetworkPart& part);
