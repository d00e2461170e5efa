// PnNetworkPartDataField.h — one persistent part data field: a catalog value carried into the drawing.
#pragma once
#include <memory>

#include "catalog/PnDataField.h"
#include "frame/PnRuntimeClass.h"
#include "ev/PnImpObj.h"

class PnAttribute;

// Wraps one catalog field (value and its own header) as a sub-object of a part data
// record, which files it with its owner's object version. Copies take a header of
// their own. Integers are filed as 16 bits in records before version 1214 (read back
// sign-extended) and as 32 bits from that version on.
class PnNetworkPartDataField : public PnImpObj {
  PN_DECLARE_MEMBERS(PnNetworkPartDataField)
  PN_DECLARE_OBJECT_VERSION()
public:
  // From this version on the integer value is filed as Int32.
  static constexpr std::int16_t kInt32ValueVersion = 1214;
  // From this version on the system code is filed.
  static constexpr std::int16_t kSystemCodeVersion = 1024;

  PnNetworkPartDataField();
  // A field holding a copy of a catalog field.
  explicit PnNetworkPartDataField(const PnDataField& field);
  ~PnNetworkPartDataField() override;

  static std::int16_t getClassVersion() { return gCurrentVersion; }

  PnDataField* getDataField() { return m_field.get(); }
  const PnDataField* getDataField() const { return m_field.get(); }
  // Replaces the value and header by a copy of the field.
  void setDataField(const PnDataField& field);

  // eInvalidInput for a source that is not a part data field.
  Oxad::ErrorStatus copyFrom(const PnImpObj* other) override;
  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  // The exchange form holds only the subclass marker; a reader without it fails with
  // eBadDxfSequence.
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;

  // Writes the field's value into an attribute of the field's attribute id (an
  // attribute without id takes it); false when the field has no attribute id, the
  // attribute is of another id or the value cannot be given in the attribute's kind.
  // Texts of part types, subtypes and shapes are shown by their display names; reals
  // are scaled from the catalog unit to the drawing's.
  bool toAttribute(PnAttribute& attribute) const;
  // Takes the attribute's value into the catalog field, converted from the units of the
  // field's drawing (PnNetworkUtils::setDataFieldFromAttribute); false when it is not taken,
  // also for a field in no drawing.
  bool setFromAttribute(const PnAttribute& attribute);

private:
  std::unique_ptr<PnDataField> m_field;
};
