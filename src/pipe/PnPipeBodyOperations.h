// PnPipeBodyOperations.h — sweeping pipe bodies, and crossing a pipe's path with a part body.
#pragma once
#include <memory>

#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"
#include "ox/OxadErrorStatus.h"

class GkiBody;
class GkiEdge;
class GkiFace;
class OxDb3dSolid;
struct PnPipeSweepDefinition;

// A body swept from the definition into the solid: solid, or hollow with the
// definition's wall unless `solidOnly`. eInvalidInput without centreline or profile;
// eNoResult when no body came back from the sweep; else the solid's status on taking the
// body. A shell that fails leaves the body solid.
Oxad::ErrorStatus createPipeSweptBody(const PnPipeSweepDefinition& definition, OxDb3dSolid& solid, bool solidOnly);

// A copy of the modeler body for a new owner. Bodies are immutable and shared, so the
// copy costs nothing and no change the new owner makes reaches the source.
void copyGskBody(const GkiBody& source, GkiBody& copy);

// Where the path first, middle, last (the circular arc through them, or the straight
// segment from first to last) crosses the faces of the body, at most one crossing per
// face: without a reference point the first crossing, with one the crossing farthest
// from it (the first of equals). `found` tells whether there was one; `normal` (when
// asked for) receives a new vector with the face's outward normal there, the caller's.
// eInvalidInput for no body; eNoResult when nothing crosses; eOk otherwise, also when
// the path gives no edge (then not found).
Oxad::ErrorStatus intersectPathWithBody(const GkiBody& body, const OxGePoint3d* reference, const OxGePoint3d& first,
                                        const OxGePoint3d& middle, const OxGePoint3d& last, bool isArc,
                                        OxGePoint3d& crossing, std::unique_ptr<OxGeVector3d>* normal, bool& found);
// intersectPathWithBody without a reference point and without the normal.
Oxad::ErrorStatus findPathBodyIntersection(const GkiBody& body, const OxGePoint3d& first, const OxGePoint3d& middle,
                                           const OxGePoint3d& last, bool isArc, OxGePoint3d& crossing, bool& found);

// The first crossing of the edge with the face's surface that lies in the face (a point
// the containment test cannot place counts as in it), with the surface's normal there
// when it has one (a new vector, the caller's). False when there is none or the modeler
// cannot intersect them.
bool intersectEdgeWithFace(const GkiEdge& edge, const GkiFace& face, OxGePoint3d& crossing,
                           std::unique_ptr<OxGeVector3d>* normal);
bool intersectEdgeWithFacePoint(const GkiEdge& edge, const GkiFace& face, OxGePoint3d& crossing);

// The pipe end at the structure whose body (in world coordinates), location and wall are
// given: mode 0 the crossing of the path with the vertical line through the location;
// mode 1 the inside face of the wall; any other mode the outside of the body; modes
// other than 0 then moved `extension` back toward the centre. The path runs start,
// middle, end (an arc through them, or the straight segment). eInvalidInput for a
// negative extension, mode 1 without a wall, an end other than 1 or 2, or an extension
// longer than the way from the centre to the trimmed point; eNoResult when the path does
// not cross the vertical line or the body, or the body cannot be had.
Oxad::ErrorStatus computePipeEndAtStructureBody(const OxDb3dSolid& structureSolid, const OxGePoint3d& location,
                                                double wallThickness, int end, bool isArc, const OxGePoint3d& start,
                                                const OxGePoint3d& middle, const OxGePoint3d& endPoint,
                                                int trimMode, double extension, OxGePoint3d& trimmedEnd);

// Where a pipe's centreline meets a part's body, for the pipe end a grade line starts at:
// the straight segment from start to end, or the arc through the three points. `found`
// tells whether they meet; `point` is left as it was when they do not.
void sweepPipeCrossSection(const GkiBody& body, const OxGePoint3d& start, const OxGePoint3d& middle,
                           const OxGePoint3d& end, bool isArc, OxGePoint3d& point, bool& found);
