// PnDbStructure.h — the structure: a manhole, inlet, headwall or junction of a network.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "parts/PnDbNetworkPart.h"

// Attributes by attribute id, values computed from connected pipes, bodies from the
// part definition. It checks access and forwards to PnImpStructure, which holds its
// data and files it. Stored in drawings as "PN_STRUCTURE".
class PnDbStructure : public PnDbNetworkPart {
  PN_DECLARE_MEMBERS(PnDbStructure)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbStructure() override = default;
  // Registers the class's attribute names (with their display names) and definitions.
  static void registerAttributeSchema();

  // The description text; write access, and only a different text is stored.
  Oxad::ErrorStatus setDescriptionText(const EvRmCString& text) { return setDescriptionTextOfPart(text); }

  // The rim and sump elevations: read access (0 without it), write access to set them.
  double getRimElevation() const override;
  double getSumpElevation() const override;
  Oxad::ErrorStatus setRimElevation(double elevation);
  Oxad::ErrorStatus setSumpElevation(double elevation);
  // The body of the part definition in the structure's own coordinates (origin at the
  // insertion point, unrotated): the definition's kept body, or when it keeps none
  // (-315) the first solid of its solid block; the status of the last of these, eOk
  // without a valid definition (the solid then untouched). Read access.
  void getBodySolid(Oxad::ErrorStatus& status, OxDb3dSolid& solid) const override;

protected:
  PnImpObj* newImplementation() const override;
};
