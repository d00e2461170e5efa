// PnvLegacyFrameworkRecord.cpp — the values of an old framework record.
#include "pnv/PnvLegacyFrameworkRecord.h"

#include "ox/OxRxClass.h"
#include "pnv/IPnAttributeBin.h"

// Collects attribute values by id for one object class. Filling and asking for a value both insert
// when the id is missing, so neither overwrites a value already there.
void PnvLegacyFrameworkRecord::fillForClass(const OxRxClass* cls) {
  if (cls == nullptr) return;
  m_className = cls->name();
  PnAttribute name = PnAttribute::forKind(PnAttribute::eString);
  name.setId(PnCommonAttribute::kName);
  m_values.try_emplace(PnCommonAttribute::kName, name);
  m_values.try_emplace(PnCommonAttribute::kDescription, PnAttribute(PnCommonAttribute::kDescription));
}

// Map nodes stay put, so the returned reference survives later insertions of other ids.
PnAttribute& PnvLegacyFrameworkRecord::value(std::uint32_t id) { return m_values.try_emplace(id, PnAttribute(id)).first->second; }

const PnAttribute* PnvLegacyFrameworkRecord::findValue(std::uint32_t id) const {
  const auto found = m_values.find(id);
  return found != m_values.end() ? &found->second : nullptr;
}
