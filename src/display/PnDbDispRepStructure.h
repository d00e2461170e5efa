// PnDbDispRepStructure.h — the display representation of structures in plan and model.
#pragma once
#include <cstdint>

#include "ev/PnDbDispRep.h"
#include "frame/PnRuntimeClass.h"

// Draws structures from their kept outlines and style: in plan the outline (component 0)
// and the hatch of what it encloses (component 1). Stored in drawings as
// "PN_DISP_REP_STRUCTURE".
class PnDbDispRepStructure : public PnDbDispRep {
  PN_DECLARE_MEMBERS(PnDbDispRepStructure)
  PN_DECLARE_OBJECT_VERSION()
public:
  static constexpr std::int16_t kOldestVersion = 127;
  enum Component : int { kOutline = 0, kHatch = 1, kBody = 2 };

  ~PnDbDispRepStructure() override = default;

  std::unique_ptr<EvDispRepTData> createData() const override;
  // 3 for no structure or a style that does not open, 2 when its network is hidden, else 0.
  int prepareDraw(EvStreamOxad& stream, EvDispRepTData& data) override;
  bool draw(EvStreamOxad& stream, EvDispRepTData& data) override;
  int finishDraw(EvStreamOxad& stream, EvDispRepTData& data) override;

  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dxfOutFields(OxDbDxfFiler* filer) const override;
  Oxad::ErrorStatus dxfInFields(OxDbDxfFiler* filer) override;
};
