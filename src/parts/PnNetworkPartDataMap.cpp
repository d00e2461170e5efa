// PnNetworkPartDataMap.cpp — one part-data vocabulary: ids, names and display names.
#include "parts/PnNetworkPartDataMap.h"

#include <cstdint>

#include "pnv/PnEnumItemList.h"
#include "win/WinNoCase.h"
#include "win/WinText.h"

std::size_t PnNetworkPartDataMap::IdHash::operator()(int id) const {
  // The minimal-standard generator step on the id (Schrage's form, no overflow), which
  // fixes the listing order: for ids up to 127772 the bucket is (11 * id) mod 17.
  const std::int32_t q = id / 127773;
  const std::int32_t r = id - 127773 * q;
  std::int32_t h = 16807 * r - 2836 * q;
  if (h < 0) h += 2147483647;
  return static_cast<std::uint32_t>(h);
}

std::size_t PnNetworkPartDataMap::NameHash::operator()(std::wstring_view name) const {
  std::uint32_t h = 0;
  for (wchar_t c : name) h = (h << 5) + h + static_cast<std::uint32_t>(c);
  return h;
}

PnNetworkPartDataMap::~PnNetworkPartDataMap() {
  m_ids.clear();
  m_displayNames.clear();
  m_names.clear();
}

void PnNetworkPartDataMap::add(int id, const EvRmCString& name, const EvRmCString& displayName) {
  m_names.set(id, name);
  m_displayNames.set(id, displayName);
  m_ids.set(EvRmCString(WinNoCase::lower(name)), id);
}

bool PnNetworkPartDataMap::canAdd(int id, const EvRmCString& name) const {
  return !hasId(id) && !containsName(name);
}

EvRmCString PnNetworkPartDataMap::getName(int id) const {
  const EvRmCString* name = m_names.find(id);
  return name ? *name : EvRmCString();
}

EvRmCString PnNetworkPartDataMap::getDisplayName(int id) const {
  const EvRmCString* name = m_displayNames.find(id);
  return name ? *name : EvRmCString();
}

int PnNetworkPartDataMap::getId(const EvRmCString& name) const {
  // A short ASCII name is lowered in place, as getIdFromUtf8 does: every copy of a field
  // header asks for its context so.
  constexpr std::size_t kShort = 64;
  wchar_t lowered[kShort];
  bool ascii = name.size() <= kShort;
  for (std::size_t i = 0; ascii && i < name.size(); ++i) {
    const wchar_t c = name[i];
    ascii = static_cast<std::uint32_t>(c) < 0x80;
    lowered[i] = c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 0x20) : c;
  }
  const int* id = ascii ? m_ids.find(std::wstring_view(lowered, name.size())) : m_ids.find(EvRmCString(WinNoCase::lower(name)));
  return id ? *id : kUnknownId;
}

int PnNetworkPartDataMap::getIdFromUtf8(std::string_view name) const {
  // Names are kept lowered: an ASCII name lowers byte by byte, as WinNoCase::lower does.
  constexpr std::size_t kShort = 64;
  wchar_t lowered[kShort];
  if (name.size() > kShort) return getId(winFromUtf8(name));
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if (byte >= 0x80) return getId(winFromUtf8(name));
    lowered[i] = static_cast<wchar_t>(byte >= 'A' && byte <= 'Z' ? byte + 0x20 : byte);
  }
  const int* id = m_ids.find(std::wstring_view(lowered, name.size()));
  return id ? *id : kUnknownId;
}

int PnNetworkPartDataMap::getIdFromDisplayName(const EvRmCString& displayName) const {
  int found = kUnknownId;
  m_displayNames.forEach([&](int id, const EvRmCString& text) {
    if (text != displayName) return true;
    found = id;
    return false;
  });
  return found;
}

bool PnNetworkPartDataMap::getIds(std::vector<int>& ids) const {
  m_names.forEach([&](int id, const EvRmCString&) {
    ids.push_back(id);
    return true;
  });
  return !ids.empty();
}

bool PnNetworkPartDataMap::getEntriesFrom(PnEnumItemList& list, int firstId) const {
  m_names.forEach([&](int id, const EvRmCString& name) {
    if (id >= firstId) list.append(id, getDisplayName(id), name);
    return true;
  });
  return !list.isEmpty();
}

bool PnNetworkPartDataMap::containsName(const EvRmCString& name) const {
  return m_ids.find(EvRmCString(WinNoCase::lower(name))) != nullptr;
}
