// PnImpSection.h — the implementation base of section objects.
#pragma once
#include "ev/PnImpGeo.h"
#include "ox/OxDbObjectId.h"

// Holds the data common to section objects.
class PnImpSection : public PnImpGeo {
  OX_DECLARE_MEMBERS(PnImpSection)
public:
  ~PnImpSection() override = default;
  const OxDbObjectId& sampleLineId() const { return m_sampleLineId; }
  void setSampleLineId(const OxDbObjectId& id) { m_sampleLineId = id; }
  const OxDbObjectId& sourceId() const { return m_sourceId; }
  void setSourceId(const OxDbObjectId& id) { m_sourceId = id; }
private:
  OxDbObjectId m_sampleLineId;
  OxDbObjectId m_sourceId;
};
