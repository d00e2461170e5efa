// PnFeatureAnchorDefinition.h — the base module's label anchor record: kind, owner, keys, values, reference.
#pragma once
#include <cstdint>
#include <vector>

#include "ox/OxDbObjectId.h"
#include "pnv/PnAttribute.h"

// The path of objects by which a record refers to a host object (outermost first): a
// view, or a block reference and the object inside it.
struct PnvObjectPath {
  std::vector<OxDbObjectId> ids;

  static PnvObjectPath of(const OxDbObjectId& id) { return PnvObjectPath{{id}}; }
  bool isEmpty() const { return ids.empty(); }
  bool operator==(const PnvObjectPath& other) const { return ids == other.ids; }
};

// What a label machinery anchors a label to: the anchor kind names the family that reads
// the record, the key attributes say which of the values identify the anchor, and the
// values say where it is. A plain value, copied into the lists that callers own.
class PnFeatureAnchorDefinition {
public:
  std::uint32_t kind() const { return m_kind; }
  void setKind(std::uint32_t kind) { m_kind = kind; }
  const OxDbObjectId& objectId() const { return m_objectId; }
  void setObjectId(const OxDbObjectId& id) { m_objectId = id; }
  std::int64_t context() const { return m_context; }
  void setContext(std::int64_t context) { m_context = context; }
  const std::vector<std::uint32_t>& keyAttributeIds() const { return m_keys; }
  void setKeyAttributeIds(std::vector<std::uint32_t> keys) { m_keys = std::move(keys); }
  const PnvObjectPath& reference() const { return m_reference; }
  void setReference(PnvObjectPath path) { m_reference = std::move(path); }

  // Sets the value of the attribute's id, replacing one held, else appending it.
  void setAttribute(const PnAttribute& value);
  // Null when the record holds no value of that id.
  const PnAttribute* findAttribute(std::uint32_t id) const;
  const std::vector<PnAttribute>& attributes() const { return m_attributes; }

  // Typed setters of the values records carry most (each through setAttribute).
  void setInt(std::uint32_t id, std::int32_t value);
  void setBool(std::uint32_t id, bool value);
  void setReal(std::uint32_t id, double value);
  void setIdAttribute(std::uint32_t id, const OxDbObjectId& value);

private:
  std::uint32_t m_kind = 0;
  OxDbObjectId m_objectId;
  std::int64_t m_context = 0;
  std::vector<std::uint32_t> m_keys;
  std::vector<PnAttribute> m_attributes;
  PnvObjectPath m_reference;
};
