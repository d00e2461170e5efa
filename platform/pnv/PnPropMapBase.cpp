// PnPropMapBase.cpp — the base property map's plain answers and entry loading.
#include "pnv/PnPropMapBase.h"

#include "ox/OxRxClass.h"

// Loads stored property entries into a map by class name. The source hands out its list for the
// class, loadProperties copies it, and setProperties passes each entry to setProperty, which
// updates the map's entry of the same name.
const std::vector<PropertyMapEntry>& PnPropMapSource::entriesFor(const std::wstring& className) const {
  static const std::vector<PropertyMapEntry> kNone;
  const auto found = m_entries.find(className);
  return found != m_entries.end() ? found->second : kNone;
}

PropertyMapEntry* PnPropMapBase::findEntry(const std::wstring& name) {
  for (PropertyMapEntry& entry : m_entries)
    if (entry.name == name) return &entry;
  return nullptr;
}

const PropertyMapEntry* PnPropMapBase::findEntry(const std::wstring& name) const {
  for (const PropertyMapEntry& entry : m_entries)
    if (entry.name == name) return &entry;
  return nullptr;
}

void PnPropMapBase::setProperty(const PropertyMapEntry& entry) {
  PropertyMapEntry* own = findEntry(entry.name);
  // An unknown name is dropped, not added, so loading can change entries but never extend the map.
  if (own == nullptr) return;
  own->source = entry.source;
  own->value = entry.value;
  own->valueType = entry.valueType;
  own->propertyType = entry.propertyType;
  own->choices = entry.choices;
}

bool PnPropMapBase::hasValueChoices(const std::wstring& name) const {
  const PropertyMapEntry* entry = findEntry(name);
  return entry != nullptr && !entry->choices.empty();
}

void PnPropMapBase::setProperties(const std::vector<PropertyMapEntry>& entries) {
  // The virtual call lets an override see each entry; where a name occurs twice, the later one
  // wins.
  for (const PropertyMapEntry& entry : entries) setProperty(entry);
}

void PnPropMapBase::loadProperties(const PnPropMapSource& source, std::uint32_t) {
  // The class name is the lookup key, so a map without a class loads nothing.
  if (m_class == nullptr) return;
  // A copy: applying entries may go back to the source through an override.
  const std::vector<PropertyMapEntry> entries = source.entriesFor(m_class->name());
  setProperties(entries);
}
