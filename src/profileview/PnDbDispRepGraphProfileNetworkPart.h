// PnDbDispRepGraphProfileNetworkPart.h — the display representation of profile-view parts.
#pragma once
#include <cstdint>

#include "ev/PnDbDispRep.h"
#include "frame/PnRuntimeClass.h"

class OxRxClass;

// Draws pipes and structures in profile views: prepare checks the entity and its
// network's display gate, draw hands the part to its regeneration over its profile
// views (filled in plan views only), finish lets a null structure whose pipes clean up
// their joints have its own part drawn again. Stored in drawings as
// "PN_DISP_REP_GRAPHPROFILE_NETWORKPART"; its record is the version only.
class PnDbDispRepGraphProfileNetworkPart : public PnDbDispRep {
  PN_DECLARE_MEMBERS(PnDbDispRepGraphProfileNetworkPart)
  PN_DECLARE_OBJECT_VERSION()
public:
  static constexpr std::int16_t kOldestVersion = 127;
  static constexpr int kVersionGroupCode = 170;

  ~PnDbDispRepGraphProfileNetworkPart() override = default;

  // The class of the entities drawn: the profile-view part.
  static const OxRxClass* drawnClass();

  std::unique_ptr<EvDispRepTData> createData() const override;
  // 3 for no entity or one of another class, 2 when the owning network is hidden, else 0
  // (also when the network part does not open).
  int prepareDraw(EvStreamOxad& stream, EvDispRepTData& data) override;
  // False when the record holds no entity.
  bool draw(EvStreamOxad& stream, EvDispRepTData& data) override;
  int finishDraw(EvStreamOxad& stream, EvDispRepTData& data) override;

  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dxfOutFields(OxDbDxfFiler* filer) const override;
  Oxad::ErrorStatus dxfInFields(OxDbDxfFiler* filer) override;
};
