// PnImpStructureInlets.cpp — the structure's inlet attributes, its part-data fields by name, its bench and its stored values.
#include "catalog/PnDataField.h"
#include "ev/EvOpenScope.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnImpObjectHelpers.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeBin.h"
#include "structure/PnImpStructure.h"
#include "structure/PnStructureAttributeIds.h"
#include "structure/PnStructureAttributeRules.h"
#include "structure/PnStructureStatus.h"
#include "win/WinNoCase.h"

namespace {

// The first catalog field of a part data record named by its code or its context name.
const PnDataField* fieldNamed(const PnNetworkPartRecord* record, const EvRmCString& name) {
  if (record == nullptr) return nullptr;
  for (int i = 0; i < record->getFieldCount(); ++i) {
    const PnNetworkPartDataField* part = record->fieldAt(i);
    const PnDataField* field = part != nullptr ? part->getDataField() : nullptr;
    const PnDataFieldHeader* header = field != nullptr ? field->getHeader() : nullptr;
    // Matches ignore case and go by field order, so an earlier field wins over a later one even
    // when it matches by context name and the later one by code.
    if (header != nullptr && (WinNoCase::equals(header->getCode(), name) || WinNoCase::equals(header->getContextName(), name)))
      return field;
  }
  return nullptr;
}

}  // namespace

Oxad::ErrorStatus PnImpStructure::getInletAttribute(PnAttribute& value) const {
  // Without an inlet attribute set, a read reports the value as not present and a write, in
  // setInletAttribute, as refused.
  return m_inletAttributes ? m_inletAttributes->getAttribute(value) : PnStructureStatus::eAttributeNotPresent;
}

Oxad::ErrorStatus PnImpStructure::setInletAttribute(const PnAttribute& value) {
  return m_inletAttributes ? m_inletAttributes->setAttribute(value) : PnStructureStatus::eAttributeRefused;
}

void PnImpStructure::appendInletAttributeIds(std::vector<std::uint32_t>& ids, std::uint32_t mask) const {
  if (m_inletAttributes) m_inletAttributes->appendApplicableIds(ids, mask);
}

const PnDataField* PnImpStructure::findPartDataFieldNamed(const EvRmCString& name) const {
  // The part's own record wins; the definition is searched just when that record has no field of
  // the name, and an invalid definition id ends the search with null.
  if (const PnDataField* own = fieldNamed(getPartDataRecord(), name)) return own;
  if (!getPartDefId().isValid()) return nullptr;
  // The definition is a drawing object: its field stays where it is after the close.
  const EvReadScope<PnDbNetworkPartDef> definition(getPartDefId());
  return definition.isOpen() ? fieldNamed(definition->getPartRecord(), name) : nullptr;
}

bool PnImpStructure::hasPartBenchType() const {
  // Tests that the field exists, not that its text is a known type, and does so whatever the part
  // type; setBenchType refuses on this broader test.
  return getPartDataFieldValue(PnContextId::eStructBenchType, 0) != nullptr;
}

bool PnImpStructure::getPartBenchType(std::int32_t& benchType) const {
  if (getPartType() != PnPartTypeId::eStructJunction) return false;
  const PnDataField* field = getPartDataFieldValue(PnContextId::eStructBenchType, 0);
  if (field == nullptr) return false;
  EvRmCString text;
  field->getValueString(text);
  // The names compare with case.
  const auto& names = PnStructureAttributeRules::benchTypes();
  const auto found = names.find(text);
  // An unknown name leaves benchType untouched, and getBenchType then goes on to the stored value.
  if (found == names.end()) return false;
  benchType = found->second;
  return true;
}

std::int32_t PnImpStructure::getBenchType() const {
  std::int32_t benchType = 0;
  // The part's value outranks the stored one. A part whose field holds an unlisted name falls
  // through to the stored attribute, and with nothing stored the answer is 0.
  if (getPartBenchType(benchType)) return benchType;
  PnAttribute stored(PnStructureAttributeId::kStructureBenchType);
  return getStoredAttribute(stored) ? stored.intValue() : 0;
}

Oxad::ErrorStatus PnImpStructure::setBenchType(std::int32_t benchType) {
  // A part that carries the field keeps its own type: a value stored beside it would be hidden by
  // a known part type.
  if (hasPartBenchType()) return PnStructureStatus::eAttributeRefused;
  auto* self = const_cast<PnImpStructure*>(this);
  // Obtained before the helper runs, because its result is read below on the understanding that a
  // bin exists.
  if (PnAttributeBin::obtain(self) == nullptr) return PnStructureStatus::eAttributeRefused;
  PnAttribute value(PnStructureAttributeId::kStructureBenchType);
  value.setIntValue(benchType);
  // With a bin at hand the helper answers 1 for a value held already and eOk for one stored.
  const int result = setAttributeIfChanged(self, value);
  return result == 1 || result == Oxad::eOk ? Oxad::eOk : PnStructureStatus::eAttributeRefused;
}

bool PnImpStructure::getStoredAttribute(PnAttribute& value) const {
  // A structure without a bin is treated like one whose bin lacks the attribute.
  const PnAttributeBin* bin = PnAttributeBin::of(this);
  return bin != nullptr && bin->getAttribute(value);
}
