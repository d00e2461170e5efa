// PnDbNetworkPartDef.h — a part definition in the drawing's part-definition dictionary.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnDbDictRecord.h"

// Holds one part record and one view definition that parts refer to. It checks access
// and forwards to PnImpNetworkPartDef, which holds its data and files it. Stored in
// drawings as "PN_NETWORK_PART_DEF".
class PnDbNetworkPartDef : public PnDbDictRecord {
  PN_DECLARE_MEMBERS(PnDbNetworkPartDef)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbNetworkPartDef() override = default;

protected:
  PnImpObj* newImplementation() const override;
};
