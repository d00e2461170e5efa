// PnDbDispRepInterference.h — the display representation of interferences in plan and model.
#pragma once
#include <cstdint>
#include <memory>

#include "display/PnDispRepFiling.h"
#include "ev/PnDbDispRep.h"
#include "frame/PnRuntimeClass.h"

class EvDisplayComponent;
class PnDispRepTDataInterference;

// Draws the clash of two parts in plan and model views with the two components of the
// interference style's view: a marker of the style's marker style at the centre of every
// separate piece of the clash solid (component 0), and the model body (component 1),
// either the clash solid itself or one sphere per piece. Plan views use the style's plan
// components, other views and 3D viewing commands its model components. Stored in
// drawings as "PN_DISP_REP_INTERFERENCE_PART".
class PnDbDispRepInterference : public PnDbDispRep {
  PN_DECLARE_MEMBERS(PnDbDispRepInterference)
  PN_DECLARE_OBJECT_VERSION()
public:
  // Records older than this version are refused (eUnsupportedVersion), as are newer ones.
  static constexpr std::int16_t kOldestVersion = 127;
  static constexpr int kRepresentationKind = 0;

  ~PnDbDispRepInterference() override = default;

  std::unique_ptr<EvDispRepTData> createData() const override;
  // 3 for an entity that is no interference (the record's entity cleared) or a style that
  // does not open; else 0 with the record filled.
  int prepareDraw(EvStreamOxad& stream, EvDispRepTData& data) override;
  // False without interference or style; else the markers and the model body, true.
  bool draw(EvStreamOxad& stream, EvDispRepTData& data) override;
  int finishDraw(EvStreamOxad& stream, EvDispRepTData& data) override;
  int representationKind() const override { return kRepresentationKind; }
  bool drawsProductObjects() const override { return true; }

  // Plan (view-direction codes 0 and 1) unless a 3D viewing command is active.
  static bool isPlanDrawing(const EvStreamOxad& stream);
  // Component 0 of the record's view: a marker at every piece's extents centre.
  void drawMarkers(EvStreamOxad& stream, const PnDispRepTDataInterference& record);
  // Component 1 of the record's view: spheres (model options 1) or the clash solid.
  void drawModelBody(EvStreamOxad& stream, const PnDispRepTDataInterference& record);
  // The display component the drawing steps use now (null before the first step).
  const EvDisplayComponent* currentComponent() const { return m_current; }

  PN_DECLARE_DISP_REP_FILING()

private:
  void drawClashSolid(EvStreamOxad& stream, const PnDispRepTDataInterference& record);
  void drawSpheres(EvStreamOxad& stream, const PnDispRepTDataInterference& record);

  const EvDisplayComponent* m_current = nullptr;
};
