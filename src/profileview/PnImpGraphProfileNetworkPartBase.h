// PnImpGraphProfileNetworkPartBase.h — the data and filing of profile-view network parts.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnImpEnt.h"
#include "ox/OxDbObjectId.h"

// The implementation half of the split: the id of the pipe or structure the part stands
// for (null until set). The record of this base holds only the framework's data; the
// concrete part files the id.
class PnImpGraphProfileNetworkPartBase : public PnImpEnt {
  PN_DECLARE_MEMBERS(PnImpGraphProfileNetworkPartBase)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnImpGraphProfileNetworkPartBase() override = default;

  OxDbObjectId getNetworkPartId() const { return m_networkPartId; }
  void setNetworkPartId(const OxDbObjectId& id) { m_networkPartId = id; }

protected:
  OxDbObjectId m_networkPartId;
};
