// PnDbDispRepInterferenceProfile.h — the profile display of interferences.
#pragma once
#include <cstdint>
#include <memory>

#include "display/PnDispRepFiling.h"
#include "ev/PnDbDispRep.h"
#include "frame/PnRuntimeClass.h"

class EvDisplayComponent;
class OxDb3dSolid;
class PnDbPipe;
class PnDispRepTDataInterference;

// Draws a clash in profile views: a marker (component 0 of the style's profile view) at
// the station and elevation of every clash piece, in every profile view of the drawing
// whose alignment reaches the piece and whose graph area holds it. No body is drawn. The
// stations come from a scratch pipe made outside any drawing for the one draw. Stored in
// drawings as "PN_DISP_REP_INTERFERENCE_PART_PROFILE".
class PnDbDispRepInterferenceProfile : public PnDbDispRep {
  PN_DECLARE_MEMBERS(PnDbDispRepInterferenceProfile)
  PN_DECLARE_OBJECT_VERSION()
public:
  static constexpr std::int16_t kOldestVersion = 127;
  static constexpr int kRepresentationKind = 4;

  PnDbDispRepInterferenceProfile();
  // Deletes a scratch pipe a draw left behind.
  ~PnDbDispRepInterferenceProfile() override;

  std::unique_ptr<EvDispRepTData> createData() const override;
  // 3 for an entity that is no interference (entity cleared) or a style that does not
  // open; else 0, the scratch pipe made.
  int prepareDraw(EvStreamOxad& stream, EvDispRepTData& data) override;
  // False without interference or style; true otherwise, also when nothing is marked.
  bool draw(EvStreamOxad& stream, EvDispRepTData& data) override;
  // Closes the style and deletes the scratch pipe.
  int finishDraw(EvStreamOxad& stream, EvDispRepTData& data) override;
  int representationKind() const override { return kRepresentationKind; }
  bool drawsProductObjects() const override { return true; }

  // The scratch pipe of the draw in progress (null outside one).
  const PnDbPipe* scratchPipe() const { return m_scratchPipe.get(); }
  const EvDisplayComponent* currentComponent() const { return m_current; }

  PN_DECLARE_DISP_REP_FILING()

private:
  // One piece's markers in every profile view that shows it; the number drawn.
  int drawPieceMarkers(EvStreamOxad& stream, const PnDispRepTDataInterference& record, const OxDb3dSolid& piece);

  const EvDisplayComponent* m_current = nullptr;
  std::unique_ptr<PnDbPipe> m_scratchPipe;
};
