// PnDbMarkerStyle.h — the land module's marker style: how a point of interest is marked in a drawing.
#pragma once
#include <cstdint>
#include <vector>

#include "land/PnDbStyle.h"
#include "land/PnLandSectionServices.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePoint3d.h"

class EvStreamOxad;
class OxDbDatabase;

// The options a marker is drawn with: zero but for the draw flags in the last field.
struct PnLandMarkerOptions {
  std::int32_t orientation = 0;
  std::int32_t sizeMode = 0;
  double rotation = 0.0;
  std::uint16_t drawFlags = 0;

  // The base module's shared default options (all zero), which callers without options
  // of their own pass.
  static const PnLandMarkerOptions& sharedDefault();
};

// One drawMarker call as the marker style received it (what tests read back).
struct PnLandMarkerCall {
  const EvStreamOxad* stream = nullptr;
  OxGePoint3d point;
  double scale = 0.0;
  int mode = 0;
  const PnLandMarkerOptions* options = nullptr;
  std::uint16_t optionFlags = 0;
  OxGeMatrix3d transform;
  bool hasSection = false;
  PnLandSectionData section;
};

// Markers (a cross, a circle) stand for points that other objects report, such as the
// place of a clash. Each drawing has a default marker style, made on first request; its
// look lies in the style's stored options.
class PnDbMarkerStyle : public PnDbStyle {
  OX_DECLARE_MEMBERS(PnDbMarkerStyle)
public:
  // The name the default style is kept under in the drawing's named objects.
  static constexpr const wchar_t* kDefaultStyleKey = L"PN_LAND_MARKER_STYLE.Standard";
  // The marker's radius in drawing units at scale 1.
  static constexpr double kMarkerRadius = 0.5;
  // Draw modes: plan, model, and the modes of views with coordinates of their own.
  static constexpr int kPlanMode = 0;
  static constexpr int kModelMode = 1;
  static constexpr int kViewMode = 3;

  static OxRxObject* create() { return new PnDbMarkerStyle; }
  PnDbMarkerStyle() = default;
  ~PnDbMarkerStyle() override = default;

  // The drawing's default marker style; made when missing and `create` is set. Null
  // without a drawing, when it is missing and not to be made, or when the drawing refuses it.
  static OxDbObjectId getDefaultMarkerStyleId(OxDbDatabase* db, bool create);

  // Draws a marker at the point (read access): a circle of kMarkerRadius × scale with a
  // cross in it, through the stream with its current traits and pushed transforms. The
  // transform and section data say where the point lies (the point is given where it is
  // drawn); the call is recorded. eNotOpenForRead without read access, eInvalidInput for
  // a scale not above 0.
  Oxad::ErrorStatus drawMarker(EvStreamOxad& stream, const OxGePoint3d& point, double scale, int mode,
                               const PnLandMarkerOptions* options, const OxGeMatrix3d& transform,
                               const PnLandSectionData* section) const;

  // The calls recorded since the last clear (per process; tests read and clear them).
  static const std::vector<PnLandMarkerCall>& recordedCalls();
  static void clearRecordedCalls();
};
