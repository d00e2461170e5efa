// PnLandViewServices.cpp — the view size of a draw stream.
#include "land/PnLandViewServices.h"

#include "ev/EvStreamOxad.h"

double PnLandViewServices::getViewSize(const EvStreamOxad* stream) {
  return stream != nullptr && stream->viewHeight() > 0.0 ? stream->viewHeight() : 0.0;
}
