// PnDbPipe.h — the pipe: a network part along a centreline between two structures.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "parts/PnDbNetworkPart.h"

// Sizes come from its part definition; geometry, flow and results from its
// implementation. It checks access and forwards to PnImpPipe, which holds its data and
// files it. Stored in drawings as "PN_PIPE".
class PnDbPipe : public PnDbNetworkPart {
  PN_DECLARE_MEMBERS(PnDbPipe)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbPipe() override = default;
  // Registers the class's attribute names (with their display names) and definitions.
  static void registerAttributeSchema();

  // The description text; write access, and only a different text is stored.
  Oxad::ErrorStatus setDescriptionText(const EvRmCString& text) { return setDescriptionTextOfPart(text); }

  // The straight centreline between the two points; write access.
  Oxad::ErrorStatus setLinePt1Pt2(const OxGePoint3d& start, const OxGePoint3d& end);
  // The ends of the centreline (read access; eNotOpenForRead otherwise, the point untouched).
  Oxad::ErrorStatus getStartPoint(OxGePoint3d& point) const override;
  Oxad::ErrorStatus getEndPoint(OxGePoint3d& point) const override;
  // The signed slope from start to end: the rise over the plan length, not written for a
  // pipe of no plan length; true (also then) when the pipe is readable.
  bool getSlope(double& slope) const override;
  // A circular body along the centreline, of the outer diameter (inner diameter plus
  // twice the wall thickness, in drawing units), in world coordinates. eInvalidExtents,
  // the solid untouched, for a pipe without diameter or length; read access.
  void getBodySolid(Oxad::ErrorStatus& status, OxDb3dSolid& solid) const override;

protected:
  PnImpObj* newImplementation() const override;
};
