// PnLandLabelRequest.h — the label framework's request record: what a label is asked on behalf of a component.
#pragma once
#include <cstdint>

// The label framework asks a label for values or lists with this record: the index of the
// component (or, handed on to an anchored object, the attribute id asked), an inner kind,
// the kind of request, two reserved words, whether the record is in use and its sub-kind.
struct PnLandLabelRequest {
  // A listing of the label framework, and a request handed on to the anchored object.
  static constexpr std::uint32_t kListing = 0x138;
  static constexpr std::uint32_t kDelegated = 0x22B;

  std::uint32_t index = 0;
  std::uint64_t innerKind = 0;
  std::uint32_t kind = 0;
  std::uint64_t reserved1 = 0;
  std::uint64_t reserved2 = 0;
  std::uint8_t active = 0;
  std::uint8_t subKind = 0;

  bool operator==(const PnLandLabelRequest&) const = default;
  // An active record of the kind with sub-kind 1 or 10.
  bool isActive(std::uint32_t wanted) const { return active != 0 && (subKind == 1 || subKind == 10) && kind == wanted; }
};
