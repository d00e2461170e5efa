// EvAttributeWrite.h — the framework's write check for a change of an object's attributes.
#pragma once
#include <cstdint>

#include "ox/OxadErrorStatus.h"

class OxDbObject;

// The attribute id that stands for every attribute of an object.
inline constexpr std::uint32_t kEvAllAttributes = 0x7FFFFFFF;

// The write check the framework makes before it changes attributes of an object (one id,
// or kEvAllAttributes): the host's write check with undo recording, which marks the
// object modified; entities of the framework also note the change for their change
// reports (the attribute id as the change code). The write check's status.
Oxad::ErrorStatus evAssertAttributeWriteEnabled(OxDbObject& object, std::uint32_t attributeId);
