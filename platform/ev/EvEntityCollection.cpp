// EvEntityCollection.cpp — filling and reading an entity collection.
#include "ev/EvEntityCollection.h"

// Stores each accepted entry in order, even one with a clear add flag, which members() then leaves
// out. Closing stops adding, not reading, and duplicates are kept.
Oxad::ErrorStatus EvEntityCollection::add(const OxDbEntity* entity, bool addFlag) {
  if (entity == nullptr || m_closed) return Oxad::eInvalidInput;
  m_entries.push_back({entity, addFlag});
  return Oxad::eOk;
}

std::vector<const OxDbEntity*> EvEntityCollection::members() const {
  std::vector<const OxDbEntity*> members;
  for (const Entry& entry : m_entries)
    if (entry.added) members.push_back(entry.entity);
  return members;
}
