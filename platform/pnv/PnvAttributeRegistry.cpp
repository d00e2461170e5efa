// PnvAttributeRegistry.cpp — the base module's process-wide registry of attributes.
#include "pnv/PnvAttributeRegistry.h"

#include "win/WinNoCase.h"

// Keeps one map from attribute id to names and type information for the whole process, with a
// second list of the ids in the order they were first named. Names and type information arrive by
// separate calls in either order, and each call makes the entry when it is absent, so an id may be
// defined with only one of them. Queries look entries up without adding any. Map and list have to
// be kept in step when an attribute is named or removed.
PnvAttributeRegistry& PnvAttributeRegistry::instance() {
  static PnvAttributeRegistry registry;
  return registry;
}

void PnvAttributeRegistry::storeName(std::uint32_t id, const EvRmCString& name, const EvRmCString& displayName,
                                     bool registrationFlag, int nameEntry) {
  // Makes the entry for a new id; for a known one the type information is left alone.
  Entry& entry = m_entries[id];
  // An entry number of 0 means the id has no names yet, so it joins the order list just once. The
  // test has to come before nameEntry is set below.
  if (entry.nameEntry == 0) m_nameOrder.push_back(id);
  entry.name = name;
  entry.displayName = displayName;
  entry.registrationFlag = registrationFlag;
  entry.nameEntry = nameEntry;
}

void PnvAttributeRegistry::registerName(std::uint32_t id, const EvRmCString& name,
                                        const EvRmCString& displayName, bool registrationFlag) {
  storeName(id, name, displayName, registrationFlag, 1);
}

void PnvAttributeRegistry::registerNameSecondEntry(std::uint32_t id, const EvRmCString& name,
                                                   const EvRmCString& displayName, bool registrationFlag) {
  storeName(id, name, displayName, registrationFlag, 2);
}

int PnvAttributeRegistry::nameEntry(std::uint32_t id) const {
  const Entry* entry = find(id);
  return entry ? entry->nameEntry : 0;
}

void PnvAttributeRegistry::registerBaseSchema() {
  if (m_baseSchemaRegistered) return;
  // Set once for the process, so a base attribute removed later is not brought back by another
  // call.
  m_baseSchemaRegistered = true;
  using Kind = PnAttributeTypeInfo::Kind;
  struct BaseAttribute {
    std::uint32_t id;
    const wchar_t* name;
    const wchar_t* displayName;
    Kind kind;
  };
  static constexpr BaseAttribute kBase[] = {
      {0x0A001003, L"ObjectNameHandle", L"Name", Kind::eStringName},
      {0x04001005, L"FrameworkTextAttribute", L"Description", Kind::eStringGeneral},
      {0x0400101E, L"NameCounterText", L"Counter", Kind::eStringGeneral},
      {0x02001026, L"AnchorParameter", L"Anchor Parameter", Kind::eRealGeneral},
      {0x02001068, L"StationEquationValue", L"Station", Kind::eStation},
  };
  for (const BaseAttribute& attribute : kBase) {
    // An id counts as defined even with type information alone, and then neither its names nor its
    // type are set here.
    if (isDefined(attribute.id)) continue;
    registerName(attribute.id, attribute.name, attribute.displayName);
    registerTypeInfo(attribute.id, std::make_unique<PnAttributeTypeInfo>(attribute.kind));
  }
}

const PnvStandardReference& PnvAttributeRegistry::standardReference(int index) {
  // 31: an object of the drawing picked from a list, never empty (default styles and
  // rule sets); 32: the same, but it may be left empty (a part's bypass target).
  static const PnvStandardReference kTable[] = {
      {31, PnAttributeTypeInfo::kEntryList, false, true},
      {32, PnAttributeTypeInfo::kEntryList, true, true},
  };
  // Static like the table, so the returned reference stays valid after the call.
  static const PnvStandardReference kNone{};
  for (const PnvStandardReference& entry : kTable)
    if (entry.index == index) return entry;
  return kNone;
}

bool PnvAttributeRegistry::defineAttribute(std::uint32_t id, const EvRmCString& name,
                                           const EvRmCString& displayName) {
  // Needed because registerName would replace the names of a defined id.
  if (isDefined(id)) return false;
  registerName(id, name, displayName);
  return true;
}

bool PnvAttributeRegistry::isDefined(std::uint32_t id) const { return find(id) != nullptr; }

std::uint32_t PnvAttributeRegistry::findId(const EvRmCString& name) const {
  // Names are not indexed, so this walks the whole map; when two ids share a name, the lower id is
  // found.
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
  // An undefined id answers false, although a new entry starts with the flag set.
  return entry && entry->registrationFlag;
}

void PnvAttributeRegistry::registerTypeInfo(std::uint32_t id, std::unique_ptr<PnAttributeTypeInfo> info) {
  // An entry made here has no names, so it stays out of nameOrder() until it is named. Replacing
  // earlier information deletes it, which ends the life of pointers handed out by getTypeInfo.
  m_entries[id].typeInfo = std::move(info);
}

const PnAttributeTypeInfo* PnvAttributeRegistry::getTypeInfo(std::uint32_t id) const {
  const Entry* entry = find(id);
  // Null means either an undefined id or one that has only names so far.
  return entry ? entry->typeInfo.get() : nullptr;
}

PnAttributeTypeInfo* PnvAttributeRegistry::getTypeInfoForEdit(std::uint32_t id) {
  auto it = m_entries.find(id);
  return it == m_entries.end() ? nullptr : it->second.typeInfo.get();
}

bool PnvAttributeRegistry::removeAttribute(std::uint32_t id) {
  if (m_entries.erase(id) == 0) return false;
  // The id has to leave the order list too: registered again, it would start as a new entry and be
  // listed twice.
  std::erase(m_nameOrder, id);
  return true;
}

const PnvAttributeRegistry::Entry* PnvAttributeRegistry::find(std::uint32_t id) const {
  auto it = m_entries.find(id);
  return it == m_entries.end() ? nullptr : &it->second;
}

std::vector<std::uint32_t> PnvAttributeRegistry::ids() const {
  std::vector<std::uint32_t> out;
  out.reserve(m_entries.size());
  // The map is sorted by id, so the result is in ascending order without a sort.
  for (const auto& entry : m_entries) out.push_back(entry.first);
  return out;
}
