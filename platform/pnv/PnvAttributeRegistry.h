// PnvAttributeRegistry.h — the base module's process-wide registry of attributes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "ev/EvRmCString.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnvStandardReference.h"

// Every attribute that labels, tables, styles and property displays can read is known
// here by its 32-bit identifier: its name, its display name and its type information.
// Modules register their attributes at start-up; the registry owns the type information.
class PnvAttributeRegistry {
public:
  static PnvAttributeRegistry& instance();

  // Registers the names of an attribute; a later registration replaces the names and
  // keeps the type information. Names come through one of two entries: the second is the
  // one of attributes whose text the framework builds itself (name templates, sides),
  // which it keeps apart from the names it lists.
  void registerName(std::uint32_t id, const EvRmCString& name, const EvRmCString& displayName,
                    bool registrationFlag = true);
  void registerNameSecondEntry(std::uint32_t id, const EvRmCString& name, const EvRmCString& displayName,
                               bool registrationFlag = true);
  // The entry an attribute's names came through last: 1 or 2; 0 for an id without names.
  int nameEntry(std::uint32_t id) const;
  // The ids in the order their names were first registered.
  const std::vector<std::uint32_t>& nameOrder() const { return m_nameOrder; }

  // The step every attribute schema takes before its type information: the base module's
  // own attributes that the objects of every module answer (the common name and
  // description, the counter text of name templates, the anchor parameter, the station
  // through equations) get their names and type information, once per process; a class
  // that registered one of them itself keeps its own.
  void registerBaseSchema();
  // The table of standard settings of object references: the entry of an index (an entry
  // of index -1, no settings, for one the table does not hold).
  static const PnvStandardReference& standardReference(int index);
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
    int nameEntry = 0;
    std::unique_ptr<PnAttributeTypeInfo> typeInfo;
  };
  const Entry* find(std::uint32_t id) const;
  void storeName(std::uint32_t id, const EvRmCString& name, const EvRmCString& displayName, bool registrationFlag,
                 int entry);

  std::map<std::uint32_t, Entry> m_entries;
  std::vector<std::uint32_t> m_nameOrder;
  bool m_baseSchemaRegistered = false;
};
