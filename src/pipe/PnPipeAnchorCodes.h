// PnPipeAnchorCodes.h — the pipe's label-anchor codes: location kinds and end parameters.
#pragma once
#include <cstdint>

// The location kind of a label-anchor code: 1 centreline, 2 outer top, 3 inner top,
// 4 outer bottom, 5 inner bottom, for the generic codes and those of both ends; false,
// `kind` untouched, for any other code.
bool pnPipeAnchorKind(std::uint32_t anchorId, int& kind);
// 0.0 for the start anchors, 1.0 for the end anchors; false, untouched, otherwise.
bool pnPipeAnchorParameter(std::int32_t anchorId, double& parameter);
