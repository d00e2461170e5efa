// PnDbDispRepInterferenceCSV.h — the view-relative section display of interferences.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "display/PnDispRepFiling.h"
#include "ev/PnDbDispRep.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxGePoint3d.h"

class EvDisplayComponent;
class OxDb3dSolid;
class OxDbEntity;
class PnDispRepTDataInterferenceCSV;

// Draws the clash pieces a section view's cut passes through at their points in the view:
// markers (component 0 of the style's section view) and the model body (component 1: the
// clash solid, or a sphere per piece). Only the diagonal of a piece's extents, from their
// minimum to their maximum corner, is tested against the vertical rectangle of the cut.
// Stored in drawings as "PN_DISP_REP_INTERFERENCE_PART_SECTION".
class PnDbDispRepInterferenceCSV : public PnDbDispRep {
  PN_DECLARE_MEMBERS(PnDbDispRepInterferenceCSV)
  PN_DECLARE_OBJECT_VERSION()
public:
  static constexpr std::int16_t kOldestVersion = 127;
  static constexpr int kRepresentationKind = 3;
  // How far the cut rectangle reaches below and above elevation 0.
  static constexpr double kCutReach = 100000.0;

  ~PnDbDispRepInterferenceCSV() override = default;

  std::unique_ptr<EvDispRepTData> createData() const override;
  // 3 for an entity that is no interference (entity cleared) or a style that does not
  // open; 2 when the stream draws no section view (no construction line, no cut line);
  // else 0 with the record filled.
  int prepareDraw(EvStreamOxad& stream, EvDispRepTData& data) override;
  // False without interference or style; else markers and model body, true.
  bool draw(EvStreamOxad& stream, EvDispRepTData& data) override;
  int finishDraw(EvStreamOxad& stream, EvDispRepTData& data) override;
  int representationKind() const override { return kRepresentationKind; }
  bool drawsProductObjects() const override { return true; }
  // Whether the object shows in the section view the stream draws: anything but an
  // interference (or nothing) shows; an interference is hidden when the view excludes
  // either of its parts.
  static bool isVisibleInView(const EvStreamOxad& stream, const OxDbEntity* entity);

  // The point of the piece in the section view: where the diagonal of its extents meets
  // the cut rectangle, converted into the view's drawing coordinates; none for a missing
  // piece, a diagonal that misses the rectangle or a point the view does not convert.
  static std::optional<OxGePoint3d> projectPiece(const PnDispRepTDataInterferenceCSV& record,
                                                 const OxDb3dSolid* piece);
  const EvDisplayComponent* currentComponent() const { return m_current; }

  PN_DECLARE_DISP_REP_FILING()

private:
  void drawMarkers(EvStreamOxad& stream, const PnDispRepTDataInterferenceCSV& record);
  void drawSpheres(EvStreamOxad& stream, const PnDispRepTDataInterferenceCSV& record);
  void drawClashSolid(EvStreamOxad& stream, const PnDispRepTDataInterferenceCSV& record);

  const EvDisplayComponent* m_current = nullptr;
};
