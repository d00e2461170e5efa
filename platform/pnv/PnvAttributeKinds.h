// PnvAttributeKinds.h — which attribute value kinds hold an object id.
#pragma once
#include <cstdint>

#include "pnv/PnAttribute.h"

// The kinds whose value is an object id: references to objects and styles, object ids and
// objects.
inline bool pnvIsObjectIdKind(std::uint32_t kind) {
  switch (kind) {
    case PnAttribute::eObjectReference:
    case PnAttribute::eStyleReference:
    case PnAttribute::eObjectId:
    case PnAttribute::eObjectReference2:
    case PnAttribute::eObject:
      return true;
    default:
      return false;
  }
}
