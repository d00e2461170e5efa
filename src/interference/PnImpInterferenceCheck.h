// PnImpInterferenceCheck.h — the data and filing of an interference check.
#pragma once
#include <cstdint>
#include <vector>

#include "ev/PnImpGeo.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxDbObjectId.h"

// The implementation half of the split: the interferences of the last run, in the order
// they were added (each listed once), the source and target networks (the same network
// for a check within one network) and the out-of-date flag. The check's name, criteria,
// style and layer settings live in the framework's stored attributes; its description is
// the base's text.
class PnImpInterferenceCheck : public PnImpGeo {
  PN_DECLARE_MEMBERS(PnImpInterferenceCheck)
public:
  // Records of object versions in this range name a style whose render material moves
  // to the check when they are read.
  static constexpr std::int16_t kFirstMaterialMigrationVersion = 483;
  static constexpr std::int16_t kLastMaterialMigrationVersion = 512;

  PnImpInterferenceCheck() { m_interferenceIds.reserve(kIdGrowth); }
  ~PnImpInterferenceCheck() override = default;

  const std::vector<OxDbObjectId>& interferenceIds() const { return m_interferenceIds; }
  // Appends the id unless it is listed; false when it was.
  bool addInterferenceId(const OxDbObjectId& id);
  // Removes the first entry of the id, keeping the others' order; false when absent.
  bool removeInterferenceId(const OxDbObjectId& id);
  const OxDbObjectId& sourceNetworkId() const { return m_sourceNetworkId; }
  const OxDbObjectId& targetNetworkId() const { return m_targetNetworkId; }
  void setSourceNetworkId(const OxDbObjectId& id) { m_sourceNetworkId = id; }
  void setTargetNetworkId(const OxDbObjectId& id) { m_targetNetworkId = id; }
  bool isOutOfDate() const { return m_outOfDate; }
  void setOutOfDate(bool outOfDate) { m_outOfDate = outOfDate; }

  Oxad::ErrorStatus copyFrom(const PnImpObj* source) override;

  // After the base record: the number of interferences, each interference, the source and
  // the target network (hard pointers) and the flag. A count larger than the record can
  // hold, or the first filer error, ends the read with the list as read so far.
  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  // The base's exchange form, then the subclass marker; a file filer is refused (out:
  // eNotImplemented, nothing written; in: eBadDxfSequence, also set on the filer).
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;

private:
  static constexpr std::size_t kIdGrowth = 8;
  // The render material of the style a record of a migrated version names becomes the
  // check's own (nothing when the style does not open as the land module's mapping).
  void migrateRenderMaterial();

  std::vector<OxDbObjectId> m_interferenceIds;
  OxDbObjectId m_sourceNetworkId;
  OxDbObjectId m_targetNetworkId;
  bool m_outOfDate = false;
};
