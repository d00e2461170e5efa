// PnNetworkPartBodySolid.cpp — part bodies in world coordinates.
#include "parts/PnNetworkPartBodySolid.h"

#include "frame/PnNetworkPartClasses.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxGeMatrix3d.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartDataIds.h"

// Fills a solid with a part's body in world coordinates. The part is first opened as a general
// part to learn its domain, then opened again under the class of that domain, which builds the
// body. The placement matrix is applied to structures alone; a pipe's body is handed back as
// built.
OxGeMatrix3d networkPartPlacement(const PnDbGeo& part) {
  // Rotate about the world origin first, then move the origin to the insertion point.
  OxGeMatrix3d placement = OxGeMatrix3d::rotation(part.getRotation(), OxGeVector3d::kZAxis);
  // Sets the move without touching the rotation: with a quarter turn and location (10, 5, 0), the
  // part's point (1, 0, 0) lands at (10, 6, 0).
  placement.setTranslation(part.getLocation() - OxGePoint3d::kOrigin);
  return placement;
}

Oxad::ErrorStatus getNetworkPartBodySolid(const OxDbObjectId& partId, OxDb3dSolid& solid) {
  const PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForRead);
  // The status alone does not tell a caller whether the solid was filled.
  if (!part) return Oxad::eOk;
  switch (part->getPartDomain()) {
    case PnDomain::ePipe: {
      const PnOpenedObject<PnDbNetworkPartBase> pipe(partId, OxDb::kForRead, networkPartClassForCode(kPnPipeClassCode));
      if (!pipe) return Oxad::eInvalidInput;
      Oxad::ErrorStatus status = Oxad::eOk;
      pipe->getBodySolid(status, solid);
      return status;
    }
    case PnDomain::eStructure: {
      const PnOpenedObject<PnDbNetworkPartBase> structure(partId, OxDb::kForRead,
                                                          networkPartClassForCode(kPnStructureClassCode));
      if (!structure) return Oxad::eInvalidInput;
      Oxad::ErrorStatus status = Oxad::eOk;
      structure->getBodySolid(status, solid);
      solid.transformBy(networkPartPlacement(*structure));
      return status == Oxad::eOk ? Oxad::eOk : Oxad::eModelerFailure;
    }
    default:
      return Oxad::eOk;
  }
}
