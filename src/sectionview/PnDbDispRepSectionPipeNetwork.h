// PnDbDispRepSectionPipeNetwork.h — the display representation of section pipe networks.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnDbDispRep.h"
#include "parts/PnTypedOpen.h"

// Draws the parts of a network in a section view. Stored in drawings as
// "PN_DISP_REP_SECTION_PIPENETWORK".
class PnDbDispRepSectionPipeNetwork : public PnDbDispRep, public PnTypedOpen<PnDbDispRepSectionPipeNetwork> {
  PN_DECLARE_MEMBERS(PnDbDispRepSectionPipeNetwork)
  PN_DECLARE_OBJECT_VERSION()
public:
  // Records below this version are refused (eUnsupportedVersion), as are newer ones.
  static constexpr std::int16_t kOldestVersion = 127;

  ~PnDbDispRepSectionPipeNetwork() override = default;

  // The base's record and the representation's version; no fields of its own.
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dxfOutFields(OxDbDxfFiler* filer) const override;
  Oxad::ErrorStatus dxfInFields(OxDbDxfFiler* filer) override;

  // --- Drawing: the binding (prepare), the drawing of the cut parts into the section views
  // of the sample line, and the base's final step.
  std::unique_ptr<EvDispRepTData> createData() const override;
  int prepareDraw(EvStreamOxad& stream, EvDispRepTData& data) override;
  bool draw(EvStreamOxad& stream, EvDispRepTData& data) override;
};
