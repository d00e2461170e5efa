// PnPartFamilyMapping.h — what a drawing's part property mappings give structures for one part family.
#pragma once
#include <cstdint>
#include <map>

#include "ev/EvRmCString.h"
#include "pnv/PnAttribute.h"

// The entry of one part family: a flag (0: its inlet-type mapping is not applied) and,
// by structure attribute id in ascending order, where the value comes from: for the inlet
// type a value attribute of that id, for other attributes a reference to a part-data
// field (id kFieldReferenceAttribute, kind 0x13, the field-context id in the low 32 bits
// of its value word and the field index in the high 32 bits).
struct PnPartFamilyMapping {
  static constexpr std::uint32_t kFieldReferenceAttribute = 0x1305C190;
  static constexpr std::uint32_t kFieldReferenceKind = 0x13;

  std::int32_t flag = 0;
  std::map<std::uint32_t, PnAttribute> attributes;

  // A field reference for the (context, index) of a part-data field, and its two halves.
  static PnAttribute fieldReference(int contextId, int index);
  static void decodeFieldReference(std::int64_t value, int& contextId, int& index) {
    contextId = static_cast<int>(static_cast<std::uint32_t>(value & 0xFFFFFFFF));
    index = static_cast<int>(static_cast<std::uint32_t>((static_cast<std::uint64_t>(value) >> 32) & 0xFFFFFFFF));
  }
  static bool isFieldReference(const PnAttribute& value) {
    return value.id() == kFieldReferenceAttribute && value.kind() == kFieldReferenceKind;
  }
};

inline PnAttribute PnPartFamilyMapping::fieldReference(int contextId, int index) {
  PnAttribute value(kFieldReferenceAttribute);
  value.setInt64Value(static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(index)) << 32) |
                                                static_cast<std::uint32_t>(contextId)));
  return value;
}

// The families of one catalog by part family id (compared with case).
using PnPartFamilyMappings = std::map<EvRmCString, PnPartFamilyMapping>;
