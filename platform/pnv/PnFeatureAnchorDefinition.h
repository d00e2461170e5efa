// PnFeatureAnchorDefinition.h — the base module's label anchor record: kind, owner and typed values.
#pragma once
#include <cstdint>
#include <vector>

#include "ox/OxDbObjectId.h"
#include "ox/OxGeVector3d.h"
#include "pnv/PnAttribute.h"

// What a label holds to say where it attaches: the anchor kind names the family of
// objects that reads it, the owner the object that made it, and the listed attribute
// values (one per id, in the order they were set) say where on the owner. The typed reads
// go through the record's value converter: a real is read from a real, an integer kind or
// a value object; a value that is present but gives no real reads as kUnreadableReal.
class PnFeatureAnchorDefinition {
public:
  static constexpr double kUnreadableReal = -1e20;

  // False for a record whose kind was never set.
  bool getKind(std::uint32_t& kind) const;
  void setKind(std::uint32_t kind);
  const OxDbObjectId& owner() const { return m_owner; }
  void setOwner(const OxDbObjectId& owner) { m_owner = owner; }
  // A new, empty attribute list.
  void newAttributeList() { m_values.clear(); }
  // Sets the value of its id, listing the id when it is not listed yet.
  void setValue(const PnAttribute& value);
  void setInt(std::uint32_t id, std::int32_t value);
  void setReal(std::uint32_t id, double value);
  void setVector(std::uint32_t id, const OxGeVector3d& value);
  void setObjectId(std::uint32_t id, const OxDbObjectId& value);

  const std::vector<PnAttribute>& values() const { return m_values; }
  // Null for an id that is not listed.
  const PnAttribute* findValue(std::uint32_t id) const;
  // False, `value` untouched, for an id that is not listed.
  bool getInt(std::uint32_t id, std::int32_t& value) const;
  bool getReal(std::uint32_t id, double& value) const;
  bool getVector(std::uint32_t id, OxGeVector3d& value) const;
  bool getObjectId(std::uint32_t id, OxDbObjectId& value) const;

private:
  std::uint32_t m_kind = 0;
  bool m_hasKind = false;
  OxDbObjectId m_owner;
  std::vector<PnAttribute> m_values;
};
