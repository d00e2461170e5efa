// PnImpStructureProfileLabel.h — the data and filing of structure profile labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnImpPartProfileLabel.h"

// The implementation half of the split: the part profile label's data, read inside the
// class's own scope. Structure profile labels follow the structure anchor code only.
class PnImpStructureProfileLabel : public PnImpPartProfileLabel {
  PN_DECLARE_MEMBERS(PnImpStructureProfileLabel)
public:
  static constexpr std::uint32_t kStructureAnchorCode = 0x0800B17A;

  ~PnImpStructureProfileLabel() override = default;

  bool acceptsAnchorCode(std::uint32_t code) const override { return code == kStructureAnchorCode; }
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
};
