// PnvTransformCheck.cpp — the base module's test before an object of the family is transformed.
#include "pnv/PnvTransformCheck.h"

#include "ox/OxGeMatrix3d.h"
#include "pnv/PnvReferenceLock.h"

bool PnvTransformCheck::skipsTransform(const OxDbObject* object, const OxGeMatrix3d& xform) {
  return xform.isEqualTo(OxGeMatrix3d()) || PnvReferenceLock::isLocked(object);
}
