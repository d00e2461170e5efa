// EvAttributeWrite.cpp — the framework's write check for a change of an object's attributes.
#include "ev/EvAttributeWrite.h"

#include "ev/PnDbEntity.h"
#include "ox/OxDbObject.h"

namespace {

// How an attribute change is described to the entity.
constexpr int kAttributeChangeKind = 1;

}  // namespace

Oxad::ErrorStatus evAssertAttributeWriteEnabled(OxDbObject& object, std::uint32_t attributeId) {
  if (PnDbEntity* entity = PnDbEntity::cast(&object))
    return entity->assertWriteEnabledForChange(static_cast<int>(attributeId), kAttributeChangeKind, nullptr);
  return object.assertWriteEnabled();
}
