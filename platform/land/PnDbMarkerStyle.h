// PnDbMarkerStyle.h — the land module's marker style: how a point of interest is marked in a drawing.
#pragma once
#include "land/PnDbStyle.h"
#include "ox/OxDbObjectId.h"

class OxDbDatabase;

// Markers (a cross, a circle) stand for points that other objects report, such as the
// place of a clash. Each drawing has a default marker style, made on first request; its
// look lies in the style's stored options.
class PnDbMarkerStyle : public PnDbStyle {
  OX_DECLARE_MEMBERS(PnDbMarkerStyle)
public:
  // The name the default style is kept under in the drawing's named objects.
  static constexpr const wchar_t* kDefaultStyleKey = L"PN_LAND_MARKER_STYLE.Standard";

  static OxRxObject* create() { return new PnDbMarkerStyle; }
  PnDbMarkerStyle() = default;
  ~PnDbMarkerStyle() override = default;

  // The drawing's default marker style; made when missing and `create` is set. Null
  // without a drawing, when it is missing and not to be made, or when the drawing refuses it.
  static OxDbObjectId getDefaultMarkerStyleId(OxDbDatabase* db, bool create);
};
