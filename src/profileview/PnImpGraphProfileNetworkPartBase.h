// PnImpGraphProfileNetworkPartBase.h — the data and filing of profile-view network parts.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnImpEnt.h"
#include "ox/OxDbObjectId.h"

class EvReferenceCollector;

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

  // When erasing (not when unerasing): the network part, opened for write, leaves every
  // profile view without erasing this part (its erase-on-last-view flag is false while
  // it does). eOk; a network part that does not open is passed over.
  Oxad::ErrorStatus erase(bool erasing);
  // The network part's listing text between two newlines on the command line; nothing
  // when it does not open.
  void list() const;
  OxDbObjectId getNetworkId() const;
  void collectReferences(EvReferenceCollector& collector) const;

protected:
  OxDbObjectId m_networkPartId;
};
