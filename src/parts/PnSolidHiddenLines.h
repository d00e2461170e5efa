// PnSolidHiddenLines.h — hidden-line outlines of solids, and modeler curves turned into curve entities.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "ox/OxadErrorStatus.h"

class EvCurveSet;
class GkiBody;
class GkiCurve;
struct GkiHiddenLineResult;
class OxCmColor;
class OxDbCurve;
class OxDbDatabase;
class OxGePlane;
class OxGePoint3d;
class OxGeVector3d;

// Curve entities made by the conversion: outside any database, owned by the caller.
using PnCurveEntities = std::vector<std::unique_ptr<OxDbCurve>>;

// The visible outline of a body seen along `viewDirection`, appended to `out` as curves
// in the view plane (through the origin, normal to the view) in `color`. 3 when the
// hidden lines are unavailable (out unchanged), 150 when the body is refused (null or
// damaged) or the computation fails, otherwise the outline builder's status.
Oxad::ErrorStatus getSolidHiddenLineEdges(const GkiBody& body, EvCurveSet& out, const OxCmColor& color,
                                          const OxGeVector3d& viewDirection);

// Hands the curves to the land module's outline builder for the drawing `db`. 15 for no
// curves or no output; 3 when the drawing has no service object or its object does not
// open; otherwise the builder's status.
Oxad::ErrorStatus getSolidHiddenLineOutline(const PnCurveEntities& curves, const OxGeVector3d& direction,
                                            EvCurveSet* out, OxDbDatabase* db);

// Converts the pieces of the results with `visibilityCode` (and whole model edges),
// leaving out code-4 pieces when `skipCode4` and pieces without parameter length, into
// entities appended to `curves`; laid onto `viewPlane` when `project`. The status of the
// last conversion; 150 when nothing was converted.
Oxad::ErrorStatus convertHiddenLineResults(const GkiHiddenLineResult& results, int visibilityCode, bool skipCode4,
                                           bool project, const OxGePlane& viewPlane, PnCurveEntities& curves);

// The piece of the curve from t0 to t1 as an entity: 0 when one was made, 153 for a
// straight piece shorter than 1e-10, 3 otherwise.
Oxad::ErrorStatus convertGskCurveToEntity(const GkiCurve& curve, double t0, double t1, bool project,
                                          const OxGePlane& plane, std::unique_ptr<OxDbCurve>& entity);
// A circle, arc or ellipse entity for the piece of the ellipse from t0 to t1 (the whole
// curve when they coincide or lie a turn apart); null when none can be made.
std::unique_ptr<OxDbCurve> convertGskEllipseToEntity(const GkiCurve& ellipse, double t0, double t1);
// A line entity; 153, making none, for points closer than 1e-10.
Oxad::ErrorStatus makeLineEntity(const OxGePoint3d& p0, const OxGePoint3d& p1, std::unique_ptr<OxDbCurve>& entity);
// A spline entity for the piece of the B-spline from t0 to t1 (or the negated piece,
// when only that lies on the curve); null when none can be made.
std::unique_ptr<OxDbCurve> convertGskSplineToEntity(bool project, const OxGePlane& plane, const GkiCurve& curve,
                                                    double t0, double t1);
// Projects an ellipse's centre and two semi-axes along `direction` onto the plane through
// `planePoint` with `planeNormal`, then makes the projected semi-diameters principal
// semi-axes (the longer in majorAxis).
void projectEllipseAxes(const OxGePoint3d& planePoint, const OxGeVector3d& planeNormal, const OxGeVector3d& direction,
                        OxGePoint3d& centre, OxGeVector3d& majorAxis, OxGeVector3d& minorAxis);

// True when forced, or when the configured hidden-line backend is present and not
// switched off; decided once per process.
bool isHiddenLineAvailable(bool force);
// Forgets the decision, for tests that switch the backend.
void resetHiddenLineAvailability();
// True for the system's code of a module that cannot be found (0xC06D007E) only.
bool isModuleNotFoundException(std::uint32_t code);

// The colour every converter gives the entities it makes; it keeps the last value set.
const OxCmColor& hiddenLineConversionColor();
void setHiddenLineConversionColor(const OxCmColor& color);
