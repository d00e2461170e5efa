// PnDbLandReference.h — the land objects network parts refer to, and how they report their changes.
#pragma once
#include <cstdint>
#include <string>

#include "ev/PnDbGeo.h"
#include "pnv/PnAttributeBinBase.h"

// What land objects tell their dependents (OxDbObject::notifyDependents): the change kind
// and a description of the change.
namespace PnLandChange {
inline constexpr int kChanged = 1;
inline constexpr int kErased = 2;
// Description bits: any change of the object's data, and a change of its name only.
inline constexpr std::uint32_t kDataChanged = 0x1;
inline constexpr std::uint32_t kNameChanged = 0x4;
// The land module's mask for a change of an alignment's geometry.
inline constexpr std::uint32_t kAlignmentGeometryChanged = 0x20000;
}  // namespace PnLandChange

// The common base of surfaces and alignments as this stand-in keeps them: a name, read by
// other objects through the common name attribute, and change reports to the objects that
// depend on it (those that store a reference to it through their attribute bins). A new
// name reports a change with the name bit; a change of the object's own data reports its
// class's data description; erasing reports kErased.
class PnDbLandReference : public PnDbGeo, public PnAttributeBinBase {
  OX_DECLARE_MEMBERS(PnDbLandReference)
public:
  ~PnDbLandReference() override = default;

  // Empty without read access.
  std::wstring getName() const;
  // Write access; the dependents hear of it only when the name differs.
  Oxad::ErrorStatus setName(const std::wstring& name);
  // Reports a change of the object's data (its surface model, its geometry) to the
  // dependents; write access.
  Oxad::ErrorStatus markDataChanged();

  // The common name attribute answers the name in text form (read access).
  int getAttribute(PnAttribute& attribute, void* context) const override;

protected:
  // The description that markDataChanged and erasing report.
  virtual std::uint32_t dataChangeDescription() const { return PnLandChange::kDataChanged; }
  Oxad::ErrorStatus subErase(bool erasing) override;
  PnImpObj* newImplementation() const override;
  PnImpObj* attributeImplementation() const override { return implementation(); }
};
