// PnDbDictRecord.h — a framework object kept as an entry of a named dictionary.
#pragma once
#include "ev/PnDbObject.h"

// Dictionary records (part definitions and the like); their implementation is a
// PnImpDictRecord by default.
class PnDbDictRecord : public PnDbObject {
  OX_DECLARE_MEMBERS(PnDbDictRecord)
public:
  ~PnDbDictRecord() override = default;

protected:
  PnImpObj* newImplementation() const override;
};
