// PnFeatureAnchorDefinition.h — the base module's label anchor record: kind, owner and typed values.
#pragma once
#include <cstdint>
#include <vector>

#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"
#include "pnv/PnAttribute.h"

// The path of objects by which a record refers to a host object (outermost first): a
// view, or a block reference and the object inside it.
struct PnvObjectPath {
  std::vector<OxDbObjectId> ids;

  static PnvObjectPath of(const OxDbObjectId& id) { return PnvObjectPath{{id}}; }
  bool isEmpty() const { return ids.empty(); }
  bool operator==(const PnvObjectPath& other) const { return ids == other.ids; }
};

// What a label holds to say where it attaches: the anchor kind names the family of
// objects that reads it, the owner the object that made it, and the listed attribute
// values (one per id, in the order they were set) say where on the owner. The typed reads
// go through the record's value converter: a real is read from a real, an integer kind or
// a value object; a value that is present but gives no real reads as kUnreadableReal.
class PnFeatureAnchor;

class PnFeatureAnchorDefinition {
public:
  static constexpr double kUnreadableReal = -1e20;
  // The kind of anchors on a named point of a feature (a pipe's end, a structure's rim):
  // the feature reads the point code and the parameter along it from the values.
  static constexpr std::uint32_t kFeatureAnchorKind = 0x5000;
  static constexpr std::uint32_t kPointCodeId = 0x0D00B038;
  static constexpr std::uint32_t kParameterId = 0x02001026;
  static constexpr std::uint32_t kDirectionId = 0x09001055;

  // The base module's builder of a feature anchor: the feature (the path by which the
  // label reaches it; its last id the owner), the direction the label looks along and the
  // point code.
  static PnFeatureAnchorDefinition makeFeatureAnchor(const PnvObjectPath& feature, const OxGeVector3d& direction,
                                                     std::uint32_t pointCode);
  // A record of an anchor description: its kind, its feature as owner and reference, and
  // its declared parameters, in order.
  static PnFeatureAnchorDefinition fromAnchor(const PnFeatureAnchor& anchor);

  // Where the label of the anchor was last placed: the point and the placement mode the
  // label keeps with it (a record placed nowhere yet has none).
  struct Location {
    OxGePoint3d point;
    std::int32_t mode = 0;
  };
  bool hasLocation() const { return m_hasLocation; }
  const Location& location() const { return m_location; }
  void setLocation(const Location& location) {
    m_location = location;
    m_hasLocation = true;
  }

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

  // --- Band items: the caller's context value, the key attributes (which of the values
  // identify the anchor) and the reference to the view the record belongs to. ---------
  std::int64_t context() const { return m_context; }
  void setContext(std::int64_t context) { m_context = context; }
  const std::vector<std::uint32_t>& keyAttributeIds() const { return m_keys; }
  void setKeyAttributeIds(std::vector<std::uint32_t> keys) { m_keys = std::move(keys); }
  const PnvObjectPath& reference() const { return m_reference; }
  void setReference(PnvObjectPath path) { m_reference = std::move(path); }
  void setBool(std::uint32_t id, bool value);

private:
  std::int64_t m_context = 0;
  std::vector<std::uint32_t> m_keys;
  PnvObjectPath m_reference;
  std::uint32_t m_kind = 0;
  bool m_hasKind = false;
  OxDbObjectId m_owner;
  std::vector<PnAttribute> m_values;
  Location m_location;
  bool m_hasLocation = false;
};
