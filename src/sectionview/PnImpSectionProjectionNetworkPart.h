// PnImpSectionProjectionNetworkPart.h — the data and filing of a section projection part.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnImpEnt.h"
#include "ox/OxDbObjectId.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnImpSectionProjectionNetworkPart : public PnImpEnt {
  PN_DECLARE_MEMBERS(PnImpSectionProjectionNetworkPart)
public:
  ~PnImpSectionProjectionNetworkPart() override = default;

  // The pipe or structure the part projects; kept in memory (not yet in the record).
  OxDbObjectId getNetworkPartId() const { return m_networkPartId; }
  void setNetworkPartId(const OxDbObjectId& id) { m_networkPartId = id; }

private:
  OxDbSoftPointerId m_networkPartId;
};
