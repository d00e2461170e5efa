// PnvStyleScale.h — the base module's scales of drawing: style scale, unit factor, drawing scale.
#pragma once

class EvStreamOxad;
class OxDbDatabase;
class OxDbObject;

// Symbols sized on paper are brought to drawing units with these: the drawing scale
// (drawing-settings value, drawing units per paper unit of the drawing's scale), the unit
// factor that turns paper units (millimetres in metric drawings, inches in imperial ones)
// into the drawing's linear unit at scale 1, and the style scale of a view.
class PnvStyleScale {
public:
  // The annotation scale of the view the stream draws (1.0 for a null stream).
  static double getStyleScale(const EvStreamOxad* stream);
  // Drawing units per paper unit at scale 1; `kind` is accepted for the callers' two uses
  // (0 ratio, 1 sizing), which agree here. 1.0 for a unitless drawing or no drawing.
  static double getUnitFactor(const OxDbDatabase* db, int kind);
  // The drawing scale of the drawing's settings; false, the value untouched, when the
  // settings object or the value is missing.
  static bool getDrawingScale(OxDbDatabase* db, double& scale);
  // The drawing scale kept for an entity's drawing, in drawing units per paper unit
  // (drawing scale times unit factor); 0 without a drawing or its settings.
  static double getEntityDrawingScale(const OxDbObject* entity, int flag);
};
