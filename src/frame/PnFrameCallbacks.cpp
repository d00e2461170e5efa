// PnFrameCallbacks.cpp — the process-wide callback slots of the frame.
#include "frame/PnFrameCallbacks.h"

PnFrameCallbacks& pnFrameCallbacks() {
  static PnFrameCallbacks callbacks;
  return callbacks;
}
