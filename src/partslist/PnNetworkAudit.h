// PnNetworkAudit.h — the size rule of the network audit: does a part definition's section profile fit a pipe.
#pragma once
#include <cstdint>

namespace PnNetworkAudit {

// Whether a section profile of the extents given fits a pipe of the cross-section shape
// and inner size (drawing units, within 1e-05): a circular pipe's diameter against the
// profile's width; rectangular, elliptical and egg-shaped pipes by their larger sides,
// failing that by their smaller sides (a profile drawn turned fits). Pipes of any other
// shape are not judged: true.
bool profileFitsPipe(std::int32_t shape, double profileWidth, double profileHeight, double innerWidth,
                     double innerHeight);

}  // namespace PnNetworkAudit
