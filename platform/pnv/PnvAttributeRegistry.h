// PnvAttributeRegistry.h — the base module's process-wide registry of attributes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "ev/EvRmCString.h"
#include "pnv/PnAttributeTypeInfo.h"

// Every attribute that labels, tables, styles and property displays can read is known
// here by its 32-bit identifier: its name, its display name and its type information.
// Modules register their attributes at start-up; the registry owns the type information.
class PnvAttributeRegistry {
public:
  static PnvAttributeRegistry& instance();

  // Registers the names of an attribute; a later registration replaces the names and
  // keeps the type information.
  void registerName(std::uint32_t id, const EvRmCString& name, const EvRmCString& displayName,
                    bool registrationFlag = true);
  // Defines a new attribute; false, changing nothing, when the identifier is defined.
  bool defineAttribute(std::uint32_t id, const EvRmCString& name, const EvRmCString& displayName);
  bool isDefined(std::uint32_t id) const;
  // The identifier registered under the name (without case); 0 when there is none.
  std::uint32_t findId(const EvRmCString& name) const;

  // Empty texts for an identifier that is not defined.
  EvRmCString getName(std::uint32_t id) const;
  EvRmCString getDisplayName(std::uint32_t id) const;
  bool getRegistrationFlag(std::uint32_t id) const;

  // Attaches the type information of an attribute, defining the identifier when it is
  // not yet; the registry owns it from then on and deletes one attached before.
  void registerTypeInfo(std::uint32_t id, std::unique_ptr<PnAttributeTypeInfo> info);
  const PnAttributeTypeInfo* getTypeInfo(std::uint32_t id) const;
  // For settings changed after registration (the read-only flag).
  PnAttributeTypeInfo* getTypeInfoForEdit(std::uint32_t id);

  std::size_t count() const { return m_entries.size(); }
  // Every defined identifier, in id order.
  std::vector<std::uint32_t> ids() const;
  // Forgets an attribute with its type information; false when it was not defined.
  bool removeAttribute(std::uint32_t id);

private:
  struct Entry {
    EvRmCString name;
    EvRmCString displayName;
    bool registrationFlag = true;
    std::unique_ptr<PnAttributeTypeInfo> typeInfo;
  };
  const Entry* find(std::uint32_t id) const;

  std::map<std::uint32_t, Entry> m_entries;
};
