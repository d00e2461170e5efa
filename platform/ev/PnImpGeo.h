// PnImpGeo.h — the implementation of a geometric entity (networks, parts, labels): its base record.
#pragma once
#include <cstdint>
#include <string>

#include "ev/PnImpEnt.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePoint3d.h"

class OxDbAuditInfo;

// The framework's implementation level between PnImpEnt and the module's classes. It keeps
// the object's description text and files it as the base record that every derived class
// writes first: drawing files carry it after a record version of its own, then (from
// record version 2) the object's stored attribute values and (from record version 3)
// the framework's flag byte; the exchange form carries the description after the
// subclass marker "PnImpGeo".
class PnImpGeo : public PnImpEnt {
  OX_DECLARE_MEMBERS(PnImpGeo)
public:
  // The version of the base record this code writes; a record of a later one is refused.
  static constexpr std::uint16_t kBaseRecordVersion = 3;
  // From this record version on the stored attribute values follow the description.
  static constexpr std::uint16_t kAttributeStoreRecordVersion = 2;
  // From this record version on the flag byte follows the stored values.
  static constexpr std::uint16_t kFlagByteRecordVersion = 3;
  static constexpr int kDescriptionGroupCode = 1;

  ~PnImpGeo() override = default;

  // The placement of the object: classes placed by a point (structures) keep and file
  // their own; the base has none (origin, 0) and refuses a new one with eNotApplicable.
  virtual OxGePoint3d location() const { return OxGePoint3d::kOrigin; }
  virtual Oxad::ErrorStatus setLocation(const OxGePoint3d&) { return Oxad::eNotApplicable; }
  virtual double rotation() const { return 0.0; }
  virtual Oxad::ErrorStatus setRotation(double) { return Oxad::eNotApplicable; }
  // Maps the object's own coordinates to the drawing's: turned by the rotation about Z,
  // then moved to the location (the identity for an object without placement).
  OxGeMatrix3d placementTransform() const;

  const std::wstring& description() const { return m_description; }
  void setDescription(std::wstring text) { m_description = std::move(text); }

  // The framework's flag byte: bits the framework and the classes keep about the object's
  // record (a class may mark its records with a bit). Filed with the base record; 0 for
  // a record that predates it.
  std::uint8_t flagByte() const { return m_flagByte; }
  void setFlagByte(std::uint8_t flags) { m_flagByte = flags; }

  // Copies the base data of `source` (the description): eInvalidInput for a null source
  // or one that is not a PnImpGeo. Derived classes run this first, then their own part.
  Oxad::ErrorStatus copyFrom(const PnImpObj* source) override;

  // The base has nothing to check and answers eOk (eInvalidInput without audit info);
  // derived classes run it first.
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override;

  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  // eBadDxfSequence (also set on the filer) when the marker "PnImpGeo" is missing.
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;

private:
  Oxad::ErrorStatus readAttributeStore(OxDbDwgFiler* filer);

  std::wstring m_description;
  std::uint8_t m_flagByte = 0;
};
