// PnImpStructurePropertyMappings.cpp — the drawing's part property mappings applied to a structure through its attribute bin.
#include <map>

#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeRequest.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"
#include "structure/PnPartFamilyMapping.h"
#include "structure/PnStructureAttributeRules.h"
#include "structure/PnStructureSlots.h"

namespace {

// A value that is no real and whose value object gives none: it is not 0.
constexpr double kNoValue = -1e20;

double realOf(PnAttribute& value) {
  if (value.kind() == PnAttribute::eReal && !value.hasValueObject()) return value.realValue();
  return value.computeRealIntoCache() ? *value.realCacheSlot() : kNoValue;
}

}  // namespace

bool PnImpStructure::applyPartPropertyMappings(bool force) {
  PnDbStructure* structure = PnDbStructure::cast(ownerObject());
  if (structure == nullptr || !m_inletAttributes || m_inletAttributes->isGeometryEnginePart()) return false;
  const auto read = pnStructureSlots().getPartPropertyMappings;
  PnPartFamilyMappings families;
  if (read == nullptr || !read(database(), getCatalogId(), families) || families.empty()) return false;
  const auto entry = families.find(getCatalogPartId());
  if (entry == families.end()) return false;
  const PnPartFamilyMapping& family = entry->second;
  const PnAttributeRequest plain{};

  // First pass: which mapped attributes are unset (absent or 0), or all of them with force.
  std::map<std::uint32_t, bool> apply;
  for (const auto& [id, source] : family.attributes) {
    PnAttribute current(id);
    const bool answered = structure->getAttribute(current, plain) != 0;
    if (id == PnStructureAttr::kInletType) {
      apply[id] = source.id() == PnStructureAttr::kInletType && (force || !answered || current.intValue() == 0);
    } else {
      apply[id] = PnPartFamilyMapping::isFieldReference(source) && (force || !answered || realOf(current) == 0.0);
    }
  }

  bool changed = false;
  // The inlet type goes first, so that the inlet attributes it brings are there for the rest.
  if (const auto inlet = family.attributes.find(PnStructureAttr::kInletType);
      family.flag != 0 && inlet != family.attributes.end() && apply[PnStructureAttr::kInletType]) {
    PnAttribute type(PnStructureAttr::kInletType);
    type.setIntValue(inlet->second.intValue());
    structure->setAttribute(type, plain);
    changed = true;
  }
  for (const auto& [id, source] : family.attributes) {
    if (id == PnStructureAttr::kInletType || !apply[id]) continue;
    int contextId = 0;
    int index = 0;
    PnPartFamilyMapping::decodeFieldReference(source.int64Value(), contextId, index);
    const double value = getPartDataDouble(contextId, index);
    PnAttribute current(id);
    if (value <= 0.0 || structure->getAttribute(current, plain) == 0) continue;
    // A value of another kind than a real is written back as it was read.
    if (current.kind() == PnAttribute::eReal) current.setRealValue(value);
    structure->setAttribute(current, plain);
    changed = true;
  }
  return changed;
}
