// PnInterferenceDrawing.h — what the display representations of interferences share: style settings, clash pieces, solids drawn.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint3d.h"

class EvDisplayComponent;
class EvStreamOxad;
class OxDb3dSolid;
class OxGeExtents3d;
class PnDbInterference;
class PnDbInterferenceStyle;
class PnDbMarkerStyle;

// The drawing steps of the plan, section and profile representations work on temporary
// copies of an interference's clash solid: the copy is cleaned and separated into its
// pieces, each piece is marked at the centre of its extents or turned into a sphere, and
// every solid made is released when its step ends. The interference's own solid is never
// touched.
class PnInterferenceDrawing {
public:
  // The draw flags of the options markers are drawn with in plan, model and profile views.
  static constexpr std::uint16_t kMarkerDrawFlags = 0x0100;

  // The model settings of a draw record, read of the style: the model options, size type
  // and size options when the style holds them as integer-like values, then the size
  // (absolute under size options 0, drawing-scale under 1; a real or a computed value).
  // What the style does not give stays as it was.
  static void readModelSettings(const PnDbInterferenceStyle& style, std::int32_t& modelOptions,
                                std::int32_t& sizeType, std::int32_t& sizeOptions, double& size);
  // The interference's style opened for read into `style`; false, `style` null, when it
  // does not open as an interference style.
  static bool openStyle(const PnDbInterference& interference, PnDbInterferenceStyle*& style);
  // The style's marker style id (object-like values only); null otherwise.
  static OxDbObjectId markerStyleId(const PnDbInterferenceStyle& style);
  // The pieces of a copy of the interference's clash solid, cleaned: every separate piece
  // once (the copy itself when it does not separate). False, none, without a clash solid.
  static bool clashPieces(const PnDbInterference& interference, std::vector<std::unique_ptr<OxDb3dSolid>>& pieces);
  // The interference's render material (attribute 0x1005E008); null without.
  static OxDbObjectId renderMaterial(const PnDbInterference& interference);
  // The solid's extents: false for an empty solid.
  static bool extentsOf(const OxDb3dSolid& solid, OxGeExtents3d& extents);
  // The midpoint of the extents.
  static OxGePoint3d centreOf(const OxGeExtents3d& extents);
  // The component's colour, layer, linetype, lineweight and linetype scale given to the
  // solid, each also for its sub-entities.
  static void giveComponentProperties(OxDb3dSolid& solid, const EvDisplayComponent& component);
  // The solid drawn at once as a temporary entity under the component's index.
  static bool drawSolid(EvStreamOxad& stream, const OxDb3dSolid& solid, int componentIndex);
  // The piece (with these extents) turned into a sphere of the record's size, or of the
  // extents' diagonal when the size type is 0, turned about Z by the rotation and centred
  // half the piece's height below `base`; false when no sphere can be made.
  static bool makeSphere(OxDb3dSolid& piece, const OxGeExtents3d& extents, std::int32_t sizeType, double size,
                         double rotation, const OxGePoint3d& base);
};
