// PnLandViewServices.h — the land module's view facts of a draw stream.
#pragma once

class EvStreamOxad;

// Sizes given as a percent of the view are taken of this size.
class PnLandViewServices {
public:
  // The size of the view a stream draws into: its height in drawing units; 0 for a null
  // stream or a view of unknown size.
  static double getViewSize(const EvStreamOxad* stream);
};
