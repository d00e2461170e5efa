// OxDb3dSolid.h — a 3D solid entity.
#pragma once
#include "ox/OxDbModelerEntity.h"

// A closed modeler body in a block: part bodies, interference solids.
class OxDb3dSolid : public OxDbModelerEntity {
  OX_DECLARE_MEMBERS(OxDb3dSolid)
public:
  static OxRxObject* create() { return new OxDb3dSolid; }

  // Takes the other entity's body (a solid's or a body entity's); needs write access.
  Oxad::ErrorStatus copyFrom(const OxDbModelerEntity& other) { return setBody(other.body()); }
  // This solid becomes its union with `other`; leaving it unchanged, eNotApplicable
  // when either body is damaged and eInvalidInput when the modeler cannot unite them
  // (or runs past its time limit).
  Oxad::ErrorStatus booleanUnion(const OxDbModelerEntity& other);
};
