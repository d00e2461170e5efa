// PnImpNetworkPartConnector.h — the data and filing of a connector.
#pragma once
#include <cstdint>

#include "ev/PnImpGeo.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxDbObjectId.h"

// The implementation half of the connector split: the mate connector (the connector of the
// other part this one is joined to; null when not joined), the owning part and a value the
// connector only keeps and files. PnDbNetworkPartConnector checks access and carries the
// link rules; this class holds the data, files it after the base record and audits it.
class PnImpNetworkPartConnector : public PnImpGeo {
  PN_DECLARE_MEMBERS(PnImpNetworkPartConnector)
public:
  ~PnImpNetworkPartConnector() override = default;

  OxDbObjectId mateId() const { return m_mateId; }
  void setMateId(const OxDbObjectId& id) { m_mateId = id; }
  OxDbObjectId partId() const { return m_partId; }
  void setPartId(const OxDbObjectId& id) { m_partId = id; }
  std::uint32_t value() const { return m_value; }
  void setValue(std::uint32_t value) { m_value = value; }

  // Copies the base data only: the mate, part and value stay. eInvalidInput for a source
  // that is not a connector implementation.
  Oxad::ErrorStatus copyFrom(const PnImpObj* source) override;
  // In the second pass a connector whose part is gone is one error; fixing erases the
  // connector (eFixedAllErrors), else eLeftErrorsUnfixed.
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override;

  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  // eBadDxfSequence when the marker "PnImpNetworkPartConnector" is missing.
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;

private:
  OxDbSoftPointerId m_mateId;
  OxDbHardPointerId m_partId;
  std::uint32_t m_value = 0;
};
