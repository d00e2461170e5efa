// PnDbGraphProfileStylePipeNetworkBand.h — the pipe-network band style of profile views.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "land/PnDbGraphStyleProfileBands.h"

// What a pipe-network band along a profile view shows. Stored in drawings as
// "PN_PROFILE_VIEW_PIPE_NETWORK_BAND_STYLE".
class PnDbGraphProfileStylePipeNetworkBand : public PnDbGraphStyleProfileBands {
  PN_DECLARE_MEMBERS(PnDbGraphProfileStylePipeNetworkBand)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbGraphProfileStylePipeNetworkBand() override = default;
  // Registers the class's attribute names (with their display names) and definitions.
  static void registerAttributeSchema();
};
