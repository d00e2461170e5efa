// PnImpPipeProfileLabel.h — the data and filing of the profile label of a pipe.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnImpPipeProfileLabelBase.h"

// The implementation half of the split: the pipe profile base's data, read inside the
// class's own scope.
class PnImpPipeProfileLabel : public PnImpPipeProfileLabelBase {
  PN_DECLARE_MEMBERS(PnImpPipeProfileLabel)
public:
  ~PnImpPipeProfileLabel() override = default;

  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
};
