// PnvTransformCheck.h — the base module's test before an object of the family is transformed.
#pragma once

class OxDbObject;
class OxGeMatrix3d;

// Entities of the family ask it first when the host transforms them: when it answers true
// the entity leaves itself as it is and reports success.
class PnvTransformCheck {
public:
  // True when the transform would change nothing (the identity within the global
  // tolerance) or when the object is a locked reference copy, which is never edited.
  static bool skipsTransform(const OxDbObject* object, const OxGeMatrix3d& xform);
};
