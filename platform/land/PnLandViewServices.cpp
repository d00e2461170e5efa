// PnLandViewServices.cpp — the view size and drawing scale of a draw stream.
#include "land/PnLandViewServices.h"

#include "ev/EvStreamOxad.h"
#include "pnv/PnvStyleScale.h"

double PnLandViewServices::getViewSize(const EvStreamOxad* stream) {
  return stream != nullptr && stream->viewHeight() > 0.0 ? stream->viewHeight() : 0.0;
}

double PnLandViewServices::getDrawingScale(const EvStreamOxad* stream) {
  double scale = 1.0;
  if (stream == nullptr || stream->database() == nullptr || !PnvStyleScale::getDrawingScale(stream->database(), scale) ||
      !(scale > 0.0))
    scale = 1.0;
  return scale;
}
