// PnDbBandStyleSetData.h — one band entry of a view's band set, as the land module hands it to band styles.
#pragma once
#include <cstdint>

#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint3d.h"

// A view's band set lists its bands; each entry names the band style that draws it and
// where the band lies. The kinds of view derive their own entry data from this.
class PnDbBandStyleSetData {
public:
  virtual ~PnDbBandStyleSetData() = default;

  OxDbObjectId styleId;
  OxGePoint3d origin;   // the band's lower left corner at the view's first station
  double height = 0.0;  // in drawing units
};

// The entry of a profile view's band: the network (or other object) it shows, its
// horizontal scale and its flags.
class PnDbProfileBandStyleSetData : public PnDbBandStyleSetData {
public:
  // Whether the band shows what lies exactly at the view's first or last station.
  static constexpr std::uint32_t kShowAtStartStation = 0x10;
  static constexpr std::uint32_t kShowAtEndStation = 0x20;

  OxDbObjectId networkId;
  double horizontalScale = 1.0;  // drawing units per station unit
  std::uint32_t flags = 0;
};
