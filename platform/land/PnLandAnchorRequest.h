// PnLandAnchorRequest.h — the label framework's request for where a label's anchor sits.
#pragma once
#include <cstdint>

#include "ox/OxGeVector3d.h"

// The framework asks a label for an anchor's frame with this record: the anchor it concerns
// (the component's index), the kind of request, the direction of the view it is drawn in
// (null: the plan's, +z; a frame's z axis), whether the request is in force, and its sub-kind.
struct PnLandAnchorRequest {
  // The frame of a component being placed, served for sub-kinds 1 (text) and 10 (its leader).
  static constexpr std::uint32_t kPlaceComponent = 0x138;

  std::uint32_t anchor = 0;
  std::uint32_t kind = 0;
  const OxGeVector3d* viewDirection = nullptr;
  bool active = false;
  std::uint8_t subKind = 0;
};
