// PnImpDictRecord.h — the implementation of a dictionary record.
#pragma once
#include "ev/PnImpObj.h"

// The framework's implementation level between PnImpObj and the module's classes.
class PnImpDictRecord : public PnImpObj {
  OX_DECLARE_MEMBERS(PnImpDictRecord)
public:
  ~PnImpDictRecord() override = default;
};
