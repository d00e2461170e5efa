// OxDb3dSolid.h — a 3D solid entity.
#pragma once
#include <vector>

#include "ox/OxDbModelerEntity.h"
#include "ox/OxGePoint3d.h"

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

  // Moves the body by a rotation, a uniform scaling and a translation (write access);
  // eInvalidInput, the body unchanged, for a transform that scales unevenly, shears or
  // mirrors, eNotApplicable for a damaged body. An empty solid answers eOk.
  Oxad::ErrorStatus transformBy(const OxGeMatrix3d& xform) override;
  // The corner points of the body (read access); empty for an empty solid.
  std::vector<OxGePoint3d> vertices() const;
};
