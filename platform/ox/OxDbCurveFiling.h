// OxDbCurveFiling.h — the stream forms of curve geometry, shared by curve entities and curve sets.
#pragma once
#include "ox/OxadErrorStatus.h"

class OxDbDwgFiler;
class OxGeCircArc3d;
class OxGeEllipArc3d;
class OxGeLineSeg3d;
class OxGeNurbCurve3d;

// One form per kind of curve, so that an entity and a set of curves file the same
// geometry the same way. Readers answer the filer's status and leave the curve as it
// was unless the whole form was read; counts are checked against the input left.
class OxDbCurveFiling {
public:
  // Start and end point.
  static void writeLine(OxDbDwgFiler* filer, const OxGeLineSeg3d& line);
  static Oxad::ErrorStatus readLine(OxDbDwgFiler* filer, OxGeLineSeg3d& line);
  // Centre, normal, reference vector, radius, start and end angle.
  static void writeArc(OxDbDwgFiler* filer, const OxGeCircArc3d& arc);
  static Oxad::ErrorStatus readArc(OxDbDwgFiler* filer, OxGeCircArc3d& arc);
  // Centre, normal, major axis (of the major radius' length), radius ratio, start and
  // end parameter.
  static void writeEllipse(OxDbDwgFiler* filer, const OxGeEllipArc3d& ellipse);
  static Oxad::ErrorStatus readEllipse(OxDbDwgFiler* filer, OxGeEllipArc3d& ellipse);
  // Int16 degree, Bool periodic, UInt32 point count and the points, UInt32 weight
  // count and the weights, UInt32 knot count and the knots.
  static void writeSpline(OxDbDwgFiler* filer, const OxGeNurbCurve3d& spline);
  static Oxad::ErrorStatus readSpline(OxDbDwgFiler* filer, OxGeNurbCurve3d& spline);
};
