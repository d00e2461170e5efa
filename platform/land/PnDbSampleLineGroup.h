// PnDbSampleLineGroup.h — the land module's sample line group: its name, alignment and section sources.
#pragma once
#include <string>
#include <vector>

#include "ev/PnDbGeo.h"
#include "land/PnSectionSourceRecord.h"
#include "ox/OxDbObjectId.h"

// The sample lines of one alignment share a group, which names the objects their
// sections show. Kept in memory only, as the other land stand-ins.
class PnDbSampleLineGroup : public PnDbGeo {
  OX_DECLARE_MEMBERS(PnDbSampleLineGroup)
public:
  static OxRxObject* create() { return new PnDbSampleLineGroup; }
  ~PnDbSampleLineGroup() override = default;

  // R (empty without read access).
  std::wstring name() const;
  OxDbObjectId alignmentId() const;
  std::uint32_t sourceCount() const;
  // Fills `record` with source `index`; eInvalidIndex out of range.
  Oxad::ErrorStatus getSource(std::uint32_t index, PnSectionSourceRecord& record) const;
  // W.
  Oxad::ErrorStatus setName(const std::wstring& name);
  Oxad::ErrorStatus setAlignmentId(const OxDbObjectId& id);
  Oxad::ErrorStatus addSource(const PnSectionSourceRecord& record);

private:
  std::wstring m_name;
  OxDbObjectId m_alignmentId;
  std::vector<PnSectionSourceRecord> m_sources;
};
