// PnLandViewServices.h — the land module's view facts of a draw stream: view size and drawing scale.
#pragma once

class EvStreamOxad;

// Sizes given as a percent of the view are taken of this size.
class PnLandViewServices {
public:
  // The size of the view a stream draws into: its height in drawing units; 0 for a null
  // stream or a view of unknown size.
  static double getViewSize(const EvStreamOxad* stream);
  // The drawing scale of the drawing interface: the drawing-settings scale of the drawing
  // the stream draws; 1.0 for a null stream, a stream without drawing, or a missing or
  // non-positive value.
  static double getDrawingScale(const EvStreamOxad* stream);
};
