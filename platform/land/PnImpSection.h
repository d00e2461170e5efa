// PnImpSection.h — the implementation base of section objects: the fields every section keeps and files.
#pragma once
#include <cstdint>
#include <string>

#include "ev/PnImpGeo.h"
#include "ox/OxDbObjectId.h"

// Holds what defines a section: its sample line (the parent), its source object, its
// name and mode and the land module's rebuild setting. The description and the other
// object attributes live in the object's stored attribute values (PnImpGeo files them).
class PnImpSection : public PnImpGeo {
  OX_DECLARE_MEMBERS(PnImpSection)
public:
  // The version of the section's base record this code writes.
  static constexpr std::uint16_t kSectionRecordVersion = 1;

  ~PnImpSection() override = default;

  const OxDbObjectId& sampleLineId() const { return m_sampleLineId; }
  void setSampleLineId(const OxDbObjectId& id) { m_sampleLineId = id; }
  const OxDbObjectId& sourceId() const { return m_sourceId; }
  void setSourceId(const OxDbObjectId& id) { m_sourceId = id; }
  const std::wstring& name() const { return m_name; }
  void setName(std::wstring name) { m_name = std::move(name); }
  std::uint32_t mode() const { return m_mode; }
  void setMode(std::uint32_t mode) { m_mode = mode; }
  // The land module's rebuild setting (a value and a flag).
  std::int32_t rebuildSetting() const { return m_rebuildSetting; }
  std::int32_t rebuildFlag() const { return m_rebuildFlag; }
  void setRebuildSetting(std::int32_t setting, std::int32_t flag) {
    m_rebuildSetting = setting;
    m_rebuildFlag = flag;
  }

  Oxad::ErrorStatus copyFrom(const PnImpObj* source) override;
  // The base record (PnImpGeo's) and then: record version, sample line, source, name,
  // mode, rebuild setting and flag. A record of a later section version is refused.
  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  // The exchange form: the base's, then the subclass marker "PnImpSection".
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;

private:
  OxDbObjectId m_sampleLineId;
  OxDbObjectId m_sourceId;
  std::wstring m_name;
  std::uint32_t m_mode = 0;
  std::int32_t m_rebuildSetting = 0;
  std::int32_t m_rebuildFlag = 0;
};
