// PnAttributeRequest.h — the base module's attribute request record: what a label or property asks an object for.
#pragma once
#include <cstdint>

class PnFeatureAnchorDefinition;

// The mode byte says who asks (0 the property system, 1 and 10 labels of a context, 9 a
// label reading its anchor); the code word is a context code or a graphics marker; the
// sub-kind and subentity flag say which of the two (a marker is named by mode 1 or 10,
// the subentity flag and sub-kind kMarkerSubKind).
struct PnAttributeRequest {
  static constexpr std::uint32_t kMarkerSubKind = 42;

  std::uint8_t mode = 0;
  std::uint32_t code = 0;
  std::uint32_t subKind = 0;
  bool subentity = false;
  const PnFeatureAnchorDefinition* anchor = nullptr;

  bool namesMarker() const { return (mode == 1 || mode == 10) && subentity && subKind == kMarkerSubKind; }
  // The marker, the code word taken as a signed 32-bit value.
  std::int64_t marker() const { return static_cast<std::int32_t>(code); }
};
