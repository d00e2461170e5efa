// PnImpInterference.h — the data and filing of an interference.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ev/PnImpGeo.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint3d.h"

class EvReferenceCollector;
class OxDb3dSolid;
class OxGeExtents3d;

// The implementation half of the split: the style, the common solid of the two parts (in
// memory only: it is built again from the parts after a file is read), the name, the two
// parts, the location (the centre of the solid's extents) and whether the last test had
// to fall back on the alternative bodies. The owning check's id is a stored attribute
// (0x10067114) of the framework's attribute storage, filed with the base record.
class PnImpInterference : public PnImpGeo {
  PN_DECLARE_MEMBERS(PnImpInterference)
public:
  // Records of object versions in this range name a render-material mapping whose
  // material becomes the interference's own when they are read.
  static constexpr std::int16_t kFirstMaterialMigrationVersion = 483;
  static constexpr std::int16_t kLastMaterialMigrationVersion = 512;

  PnImpInterference();
  ~PnImpInterference() override;

  const OxDbObjectId& styleId() const { return m_styleId; }
  void setStyleId(const OxDbObjectId& id) { m_styleId = id; }
  const std::wstring& name() const { return m_name; }
  void setName(std::wstring name) { m_name = std::move(name); }
  const OxDbObjectId& partOneId() const { return m_partOneId; }
  const OxDbObjectId& partTwoId() const { return m_partTwoId; }
  void setPartOneId(const OxDbObjectId& id) { m_partOneId = id; }
  void setPartTwoId(const OxDbObjectId& id) { m_partTwoId = id; }
  bool usedAlternativeBodies() const { return m_usedAlternativeBodies; }
  void setUsedAlternativeBodies(bool used) { m_usedAlternativeBodies = used; }
  const OxDb3dSolid* solid() const { return m_solid.get(); }
  OxDb3dSolid* solid() { return m_solid.get(); }
  // Keeps the solid (or none) in place of the one held; with a solid that has extents the
  // location becomes their centre, otherwise the location stays.
  void setSolid(std::unique_ptr<OxDb3dSolid> solid);
  // eNullExtents without a solid, else the solid's extents' status.
  Oxad::ErrorStatus getSolidExtents(OxGeExtents3d& extents) const;

  // The location is the interference's own point; the framework's placement setters have
  // no effect on it (eOk).
  OxGePoint3d location() const override { return m_location; }
  Oxad::ErrorStatus setLocation(const OxGePoint3d&) override { return Oxad::eOk; }
  Oxad::ErrorStatus setRotation(double) override { return Oxad::eOk; }

  // The owning check from the stored attribute; null when it holds no id.
  OxDbObjectId checkId() const;
  // Stores the id without making the interference a dependent of the check.
  void setCheckId(const OxDbObjectId& id);

  // Tests the two parts again with the owning check's criteria (the common part of two
  // pipes of one network taken out, no caches) and keeps the common solid. False, nothing
  // changed, when the check is missing or does not open for write, its criteria cannot be
  // read or the parts' relation cannot be had; false with no solid when the parts no
  // longer clash.
  bool update();
  // The style and its marker style (first operation), the two parts (second operation).
  void collectReferences(EvReferenceCollector& collector) const;

  Oxad::ErrorStatus copyFrom(const PnImpObj* source) override;
  // After the base record: style (hard pointer), name, location, part one, part two (hard
  // pointers). Read from a drawing file, the interference refreshes itself and erases
  // itself when its parts no longer clash.
  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  // The base's exchange form, then the subclass marker; a file filer is refused.
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;

private:
  void migrateRenderMaterial();

  OxDbObjectId m_styleId;
  std::unique_ptr<OxDb3dSolid> m_solid;
  std::wstring m_name;
  OxDbObjectId m_partOneId;
  OxDbObjectId m_partTwoId;
  OxGePoint3d m_location;
  bool m_usedAlternativeBodies = false;
};
