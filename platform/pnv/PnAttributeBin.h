// PnAttributeBin.h — the attribute values the base module stores for one object.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "ev/EvAttributeStore.h"
#include "ox/OxadErrorStatus.h"
#include "pnv/PnAttribute.h"

class OxDbDatabase;
class PnImpObj;

// The stored attributes behind an object's attribute bin: the values that no class
// computes itself, kept by attribute id. The implementation object owns its bin, and the
// framework files it with the object (a count, then each value; value objects stay in
// memory).
class PnAttributeBin : public EvAttributeStore {
public:
  explicit PnAttributeBin(OxDbDatabase* db) : m_db(db) {}

  // The bin of an implementation object, null when it has none yet.
  static PnAttributeBin* of(const PnImpObj* imp);
  // The bin of an implementation object, made for its database when it has none;
  // null only without an object.
  static PnAttributeBin* obtain(PnImpObj* imp);

  OxDbDatabase* database() const { return m_db; }
  // Fills the attribute with the stored value of its id (the id holds the kind, so
  // the value is of the attribute's kind); false when none is stored.
  bool getAttribute(PnAttribute& attribute) const;
  // Stores a copy of the attribute under its id: eInvalidInput for id 0.
  Oxad::ErrorStatus setAttribute(const PnAttribute& attribute);
  bool removeAttribute(std::uint32_t id) { return m_values.erase(id) != 0; }
  // Whether a stored value of an object-id kind names the object.
  bool refersTo(const OxDbObjectId& id) const;
  // The objects the stored values of object-id kinds name (null ids left out), in id order.
  std::vector<OxDbObjectId> referencedIds() const;
  std::size_t size() const { return m_values.size(); }
  // Appends the ids of the stored values, in id order.
  void appendIds(std::vector<std::uint32_t>& ids) const {
    for (const auto& entry : m_values) ids.push_back(entry.first);
  }

  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;
  // The same with only the values whose id `files` accepts.
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer, const std::function<bool(std::uint32_t)>& files) const;
  // Replaces the values by the record's; the count is checked against the data left
  // first, and on any error the bin keeps what it had.
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;

private:
  OxDbDatabase* m_db;
  std::map<std::uint32_t, PnAttribute> m_values;
};
