// PnBaseProtocolsPnDbStructure.h — the protocol extension of structures.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ox/OxDbObjectId.h"
#include "pnv/PnBaseProtocolsPnDbEntity.h"

class OxDbDatabase;

// Attached to its host class under PnBaseProtocols by a protocol-extension manager; the
// host class owns it once attached.
class PnBaseProtocolsPnDbStructure : public PnBaseProtocolsPnDbEntity {
  PN_DECLARE_MEMBERS(PnBaseProtocolsPnDbStructure)
public:
  ~PnBaseProtocolsPnDbStructure() override = default;

  // The object the base module keeps for the class PnDbStructure in the drawing; the null
  // id when it keeps none (nothing is made here).
  OxDbObjectId getClassObjectId(OxDbDatabase* db) const;
};
