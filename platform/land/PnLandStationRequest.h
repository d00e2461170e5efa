// PnLandStationRequest.h — the object a land label's anchor request carries: a type and a station.
#pragma once

// The land module's label framework asks section objects for a position at a station;
// what its type values mean is the label framework's.
struct PnLandStationRequest {
  int type = 0;
  double station = 0.0;

  bool isType(int value) const { return type == value; }
};
