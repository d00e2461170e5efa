// PnParamPartSweeps.h — the parametric-part module's sweeps of profiles into bodies.
#pragma once
#include <memory>

#include "ox/OxadErrorStatus.h"
#include "siblings/PnParamPartBody.h"

class EvProfile;
class OxGeCircArc2d;
class OxGeCurve3d;

// The profile is stood upright at the path's start and kept upright along it (see
// gkiSweepAlongPath). Status eOk with a new body, or eModelerFailure and none.
namespace PnParamPartSweeps {
// Along a 3D line segment, circular arc or polyline. The profile is the section at both
// ends (a different end section is not supported: eInvalidInput); `keepProfileNormal`
// is the module's option to hold the section normal to the path, which this sweep always
// does. eInvalidInput for another kind of curve.
Oxad::ErrorStatus sweepAlongCurve(const EvProfile& startProfile, const EvProfile& endProfile,
                                  const OxGeCurve3d& path, bool keepProfileNormal,
                                  std::unique_ptr<PnParamPartBody>& body);
// Along the plan arc, from its start point at startZ to its end point at endZ on a
// uniform grade.
Oxad::ErrorStatus sweepAlongGradedArc(const OxGeCircArc2d& planArc, double startZ, double endZ,
                                      const EvProfile& profile, std::unique_ptr<PnParamPartBody>& body);
}  // namespace PnParamPartSweeps
