// PnSolidInterference.h — the clash tests between the solids of two network parts, and how two parts are related.
#pragma once
#include <memory>

#include "interference/PnProximityCriteria.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"

class OxDb3dSolid;

// How a pair of parts is related, as the check run decides which pairs it tests.
namespace PnNetworkPartRelation {
// The second part is among the parts joined to the first: never tested.
inline constexpr int kConnected = 0;
// Not joined, and not two pipes that share a joined part.
inline constexpr int kUnrelated = 1;
// Two pipes joined to one part (the common part), which is taken out of the first pipe
// before the test so that their meeting inside it is no clash.
inline constexpr int kShareConnectedPart = 2;
}  // namespace PnNetworkPartRelation

// Both tests start with the output flags false and `common` empty. A test with `useCache`
// takes the bodies through the run's caches (PnInterferenceSolidCache); without, it builds
// them. A null `subtractPartId` subtracts nothing. With `createCommonSolid` a clash hands
// over the common part of the two solids in world coordinates (the caller owns it). The
// answer is eOk when the test could be made (`interferes` tells the result);
// eGeneralModelingFailure when the modeler could not compare the pair even with the
// alternative bodies; eInvalidReferenceId when a part of a proximity test does not open;
// the status of a body that cannot be built (the plain test), or of a failing solid
// operation.
//
// The plain test compares the solids as they are; with `applyProximity` each part is
// enlarged in turn (the first, then, when that finds nothing, the second), the other kept
// as it is. Pairs whose plan boxes are apart are answered without a solid operation, and
// the common part is built only for solids that meet. When the modeler cannot evaluate a
// pair, the test is made once more with the alternative bodies and
// `usedAlternativeBodies` is raised, whatever that test finds.
Oxad::ErrorStatus findSolidInterference(const OxDbObjectId& partAId, const OxDbObjectId& partBId,
                                        const PnProximityCriteria& criteria, std::unique_ptr<OxDb3dSolid>& common,
                                        bool& interferes, bool& usedAlternativeBodies, bool createCommonSolid,
                                        const OxDbObjectId& subtractPartId, bool useCache);
// One proximity pass with part A enlarged by the criteria (a clearance or a scale factor)
// against part B as it is. `interferes` and `common` start empty; `usedAlternativeBodies`
// is raised on a retry and never cleared. A body that cannot be built, or extents that
// cannot be had, find nothing (eOk).
Oxad::ErrorStatus findProximityInterference(const OxDbObjectId& partAId, const OxDbObjectId& partBId,
                                            const PnProximityCriteria& criteria, std::unique_ptr<OxDb3dSolid>& common,
                                            bool& interferes, bool& usedAlternativeBodies, bool createCommonSolid,
                                            const OxDbObjectId& subtractPartId, bool useCache);

// The relation of the two parts (PnNetworkPartRelation) and, for two pipes sharing a
// joined part, that part (the first of A's joined parts, in A's order, that B is joined to
// as well). eInvalidReferenceId, the outputs untouched, when a part does not open; also
// when A's joined parts cannot all be listed (the relation is then made from what was
// listed). The criteria are not used.
Oxad::ErrorStatus getNetworkPartRelation(const OxDbObjectId& partAId, const OxDbObjectId& partBId,
                                         const PnProximityCriteria& criteria, int& relation,
                                         OxDbObjectId& commonPartId);
// The factors by which a proximity test enlarges the part as its first part: for the
// distance mode a pipe by its outer size (all three alike), a structure by its width,
// length and height (one factor each); for the scale-factor mode the factor on all axes;
// 1 where the mode, the part or its sizes give none. False, the factors 1, when the part
// does not open.
bool getProximityFactors(const OxDbObjectId& partId, const PnProximityCriteria& criteria, double& fx, double& fy,
                         double& fz);
// Whether both parts open and name the same network; false for two null ids.
bool arePartsInSameNetwork(const OxDbObjectId& partAId, const OxDbObjectId& partBId);
// Empties the run's solid caches (PnInterferenceSolidCache).
void clearInterferenceSolidCaches();
