// PnLandAnchorRequest.h — the label framework's request for where a label's anchor sits.
#pragma once
#include <cstdint>

#include "ox/OxGeVector3d.h"

// The framework asks a label for an anchor's frame with this record: the anchor it concerns
// (the component's index), the kind of request, the direction of the view it is drawn in
// (null: the plan's, +z), whether the request is in force, and its sub-kind.
struct PnLandAnchorRequest {
  // The anchor frame in a view, served for sub-kinds 1 and 10.
  static constexpr std::uint32_t kFrameInView = 0x138;

  std::uint32_t anchor = 0;
  std::uint32_t kind = 0;
  const OxGeVector3d* viewDirection = nullptr;
  bool active = false;
  std::uint8_t subKind = 0;
};
