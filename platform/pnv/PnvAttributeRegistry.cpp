// PnvAttributeRegistry.cpp — the base module's process-wide registry of attributes.
#include "pnv/PnvAttributeRegistry.h"

#include "win/WinNoCase.h"

PnvAttributeRegistry& PnvAttributeRegistry::instance() {
  static PnvAttributeRegistry registry;
  return registry;
}

void PnvAttributeRegistry::registerName(std::uint32_t id, const EvRmCString& name,
                                        const EvRmCString& displayName, bool registrationFlag) {
  Entry& entry = m_entries[id];
  entry.name = name;
  entry.displayName = displayName;
  entry.registrationFlag = registrationFlag;
}

bool PnvAttributeRegistry::defineAttribute(std::uint32_t id, const EvRmCString& name,
                                           const EvRmCString& displayName) {
  if (isDefined(id)) return false;
  registerName(id, name, displayName);
  return true;
}

bool PnvAttributeRegistry::isDefined(std::uint32_t id) const { return find(id) != nullptr; }

std::uint32_t PnvAttributeRegistry::findId(const EvRmCString& name) const {
  for (const auto& [id, entry] : m_entries)
    if (WinNoCase::equals(entry.name, name)) return id;
  return 0;
}

EvRmCString PnvAttributeRegistry::getName(std::uint32_t id) const {
  const Entry* entry = find(id);
  return entry ? entry->name : EvRmCString();
}

EvRmCString PnvAttributeRegistry::getDisplayName(std::uint32_t id) const {
  const Entry* entry = find(id);
  return entry ? entry->displayName : EvRmCString();
}

bool PnvAttributeRegistry::getRegistrationFlag(std::uint32_t id) const {
  const Entry* entry = find(id);
  return entry && entry->registrationFlag;
}

void PnvAttributeRegistry::registerTypeInfo(std::uint32_t id, std::unique_ptr<PnAttributeTypeInfo> info) {
  m_entries[id].typeInfo = std::move(info);
}

const PnAttributeTypeInfo* PnvAttributeRegistry::getTypeInfo(std::uint32_t id) const {
  const Entry* entry = find(id);
  return entry ? entry->typeInfo.get() : nullptr;
}

PnAttributeTypeInfo* PnvAttributeRegistry::getTypeInfoForEdit(std::uint32_t id) {
  auto it = m_entries.find(id);
  return it == m_entries.end() ? nullptr : it->second.typeInfo.get();
}

bool PnvAttributeRegistry::removeAttribute(std::uint32_t id) { return m_entries.erase(id) != 0; }

const PnvAttributeRegistry::Entry* PnvAttributeRegistry::find(std::uint32_t id) const {
  auto it = m_entries.find(id);
  return it == m_entries.end() ? nullptr : &it->second;
}

std::vector<std::uint32_t> PnvAttributeRegistry::ids() const {
  std::vector<std::uint32_t> out;
  out.reserve(m_entries.size());
  for (const auto& entry : m_entries) out.push_back(entry.first);
  return out;
}
