// PnAttributeRequest.h — the base module's attribute request record: what a label or property asks an object for.
#pragma once
#include <cstdint>
#include <string>

class OxDbDatabase;
class PnFeatureAnchorDefinition;

// An object that asks another object's bin for values on its own behalf (mode 4): a label
// that reads a pipe from its far end sets its reversal flag, and the pipe then answers as
// if its start and end were exchanged.
struct PnAttributeRequester {
  std::uint8_t reversed = 0;
};

// The mode byte says who asks (0 the property system, 1 and 10 labels of a context, 4 an
// object on its own behalf, 9 a label reading its anchor); the code word is a context code
// or a graphics marker; the sub-kind and subentity flag say which of the two (a marker is
// named by mode 1 or 10, the subentity flag and sub-kind kMarkerSubKind). The rest is read
// by the objects that need it: the requesting object (mode 4), the anchor (mode 9), the
// text a counter is asked for, the 1-based index of a connected part with its flag, and the
// drawing a class-wide request is made for.
struct PnAttributeRequest {
  static constexpr std::uint32_t kMarkerSubKind = 42;
  static constexpr std::uint8_t kPlainMode = 0;
  static constexpr std::uint8_t kRequesterMode = 4;
  static constexpr std::uint8_t kAnchorMode = 9;

  std::uint8_t mode = 0;
  std::uint32_t code = 0;
  std::uint32_t subKind = 0;
  bool subentity = false;
  const PnFeatureAnchorDefinition* anchor = nullptr;
  const PnAttributeRequester* requester = nullptr;
  const std::wstring* text = nullptr;
  std::uint32_t pipeIndex = 0;
  bool hasIndex = false;
  OxDbDatabase* database = nullptr;

  bool namesMarker() const { return (mode == 1 || mode == 10) && subentity && subKind == kMarkerSubKind; }
  // The marker, the code word taken as a signed 32-bit value.
  std::int64_t marker() const { return static_cast<std::int32_t>(code); }
  // A label's request for a context (mode 1 or 10).
  bool isCoded() const { return mode == 1 || mode == 10; }
  // A requester that reads the object reversed (mode 4 with the flag set).
  bool isReversed() const { return mode == kRequesterMode && requester != nullptr && requester->reversed != 0; }
};
