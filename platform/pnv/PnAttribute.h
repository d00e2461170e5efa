// PnAttribute.h — one attribute value: an attribute id, a value word and a string part.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "ev/EvRmCString.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"
#include "ox/OxadErrorStatus.h"
#include "pnv/PnvObjectReference.h"

class OxDbDwgFiler;
class PnAttributeValueObject;

// The value that attribute bins hand out and take in. Its kind is bits 24–30 of its
// id, unless it was made for a kind of its own (forKind) before it was given its id:
// integers, booleans and enumerations live in the value word, reals in the real slot,
// object ids in the id slot and texts in the string part. Any attribute may instead hold
// a value object that computes its value on request (kind 0x20 values); the real cache
// slot receives what such an object gives. Two values are the same when their kinds
// agree and the part of their kind holds the same value (the same value object, for
// attributes that hold one).
class PnAttribute {
public:
  // Value kinds by where the value lives.
  enum Kind : std::uint32_t {
    eNoKind = 0x00,
    eInteger = 0x01,
    eReal = 0x02,
    eBoolean = 0x03,
    eString = 0x04,
    eObjectReference = 0x05,
    ePoint2d = 0x06,
    ePoint3d = 0x08,
    eVector3d = 0x09,
    eIntegerCode = 0x0A,
    eIdList = 0x0B,
    eEnumeration = 0x0D,
    eStyleReference = 0x0F,
    eObjectId = 0x10,
    eObjectReference2 = 0x11,
    eObject = 0x12,
    eSide = 0x18,
    eGroup = 0x19,
    // Object references that may lead into an external drawing (PnvObjectReference): the
    // object id slot and the reference path.
    eExternalReference = 0x1A,
    eExternalReference2 = 0x1B,
    eExternalReference3 = 0x1C,
    eExternalReference4 = 0x1D,
    eValueObject = 0x20,
  };
  static constexpr std::uint32_t kKindMask = 0x7F000000;
  static constexpr int kKindShift = 24;

  PnAttribute() = default;
  explicit PnAttribute(std::uint32_t id) : m_id(id) {}

  // An attribute made for a value kind: it keeps that kind when it is given its id.
  static PnAttribute forKind(std::uint32_t kind);

  std::uint32_t id() const { return m_id; }
  void setId(std::uint32_t id) { m_id = id; }
  // The requested value kind: the one it was made for, else its id's.
  std::uint32_t kind() const { return m_hasOwnKind ? m_ownKind : kindOf(m_id); }
  static std::uint32_t kindOf(std::uint32_t id) { return (id & kKindMask) >> kKindShift; }
  static bool isIntegerKind(std::uint32_t kind);
  static bool isObjectIdKind(std::uint32_t kind);
  static bool isTextKind(std::uint32_t kind) { return kind == eString || kind == eSide; }
  static bool isReferenceKind(std::uint32_t kind) { return kind >= eExternalReference && kind <= eExternalReference4; }

  // Empties every part before a value of another kind is stored.
  void freeContents();

  std::int32_t intValue() const { return static_cast<std::int32_t>(m_word); }
  void setIntValue(std::int32_t value) { m_word = value; }
  // The whole value word, for kinds that hold 64 bits (accumulated values).
  std::int64_t int64Value() const { return m_word; }
  void setInt64Value(std::int64_t value) { m_word = value; }
  bool boolValue() const { return m_word != 0; }
  void setBoolValue(bool value) { m_word = value ? 1 : 0; }
  double realValue() const { return m_real; }
  void setRealValue(double value) { m_real = value; }
  const OxDbObjectId& objectIdValue() const { return m_objectId; }
  void setObjectIdValue(const OxDbObjectId& id) { m_objectId = id; }
  // The value of the reference kinds: the object in the id slot and the path of block
  // references through which it is reached (filed with the reference kinds' values).
  PnvObjectReference referenceValue() const;
  void setReferenceValue(const PnvObjectReference& reference);
  const EvRmCString& text() const { return m_text; }
  void setText(const EvRmCString& text) { m_text = text; }
  // The values of the point kinds (2D point, 3D point, vector: three coordinates, z 0 for
  // a 2D point) and of the group kind (the member values, in order). Both are filed with
  // the stored value of their kinds.
  static bool isPointKind(std::uint32_t kind) { return kind == ePoint2d || kind == ePoint3d || kind == eVector3d; }
  OxGePoint3d pointValue() const { return m_point; }
  void setPointValue(const OxGePoint3d& point) { m_point = point; }
  OxGeVector3d vectorValue() const { return {m_point.x, m_point.y, m_point.z}; }
  void setVectorValue(const OxGeVector3d& vector) { m_point = {vector.x, vector.y, vector.z}; }
  const std::vector<PnAttribute>& members() const { return m_members; }
  void setMembers(std::vector<PnAttribute> members) { m_members = std::move(members); }
  // The value of the id-list kind: a list of 32-bit ids. Lists are handed out, not stored
  // in drawings: the record of a stored value does not carry them.
  const std::vector<std::uint32_t>& idList() const { return m_idList; }
  void setIdList(std::vector<std::uint32_t> ids) { m_idList = std::move(ids); }

  // The value object; null when the attribute holds its value itself.
  const std::shared_ptr<const PnAttributeValueObject>& valueObject() const { return m_valueObject; }
  void setValueObject(std::shared_ptr<const PnAttributeValueObject> object) { m_valueObject = std::move(object); }
  bool hasValueObject() const { return m_valueObject != nullptr; }
  // The real that the value object gives, into the cache slot; false without a value
  // object or when it gives none (the slot then unchanged).
  bool computeRealIntoCache();
  // The slots themselves, for callers that hand out a pointer to the real.
  double* realValueSlot() { return &m_real; }
  double* realCacheSlot() { return &m_realCache; }

  bool hasSameValue(const PnAttribute& other) const;

  // The value's record among an object's stored values: the id, the requested kind and
  // every value part (the object id as a soft pointer). A value object computes its value
  // in memory and is not filed.
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer);
  // The fewest bytes one value's record takes, for checking counts before reading.
  static std::size_t minRecordBytes();

  // The base module's type service: stores the value a text stands for in this
  // attribute's kind (a whole number for the integer kinds, a number for reals,
  // "0"/"1" or "true"/"false" for booleans, the text itself for texts). False, storing
  // nothing, for a text that is no value of the kind or a kind without text form.
  bool setFromText(const EvRmCString& text);

private:
  static constexpr int kMaxGroupDepth = 2;
  Oxad::ErrorStatus readFields(OxDbDwgFiler* filer, int depth);

  std::uint32_t m_id = 0;
  std::uint32_t m_ownKind = eNoKind;
  bool m_hasOwnKind = false;
  std::int64_t m_word = 0;
  double m_real = 0.0;
  double m_realCache = 0.0;
  std::shared_ptr<const PnAttributeValueObject> m_valueObject;
  OxDbObjectId m_objectId;
  std::vector<OxDbObjectId> m_referencePath;
  EvRmCString m_text;
  OxGePoint3d m_point;
  std::vector<PnAttribute> m_members;
  std::vector<std::uint32_t> m_idList;
};
