// PnNetworkPartBodySolid.h — the body of a network part placed where the part stands.
#pragma once
#include "ox/OxGeMatrix3d.h"
#include "ox/OxadErrorStatus.h"

class OxDb3dSolid;
class OxDbObjectId;
class PnDbGeo;

// The move of a part's own coordinates into the drawing's: turned about the Z axis through
// the origin by the part's rotation, then moved by its location (read access).
OxGeMatrix3d networkPartPlacement(const PnDbGeo& part);

// Fills the caller's solid with the body of the pipe or structure of the id, in world
// coordinates: a pipe's body as the pipe builds it (its status unchanged), a structure's
// body moved from its own coordinates by its rotation about Z and then to its location
// (the move is made even when the body failed, which then answers eModelerFailure).
// eOk with the solid untouched for an id that is no network part or a part of another
// domain; eInvalidInput when the part does not open under the class of its domain.
Oxad::ErrorStatus getNetworkPartBodySolid(const OxDbObjectId& partId, OxDb3dSolid& solid);
