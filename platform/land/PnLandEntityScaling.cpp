// PnLandEntityScaling.cpp — three-factor scaling of modeler entities.
#include "land/PnLandEntityScaling.h"

#include "ox/OxDbModelerEntity.h"
#include "solid/GkiModeler.h"

// Scales a local GkiBody taken from the entity and hands it back through setBody only when the
// modeler reports success. The kind is checked before the factors, so an entity that is not a
// modeler entity gives eNotImplemented even with a zero factor.
Oxad::ErrorStatus PnLandEntityScaling::scaleAboutPoint(OxDbEntity& entity, const OxGePoint3d& base, double sx,
                                                       double sy, double sz) {
  auto* modeled = OxDbModelerEntity::cast(&entity);
  if (modeled == nullptr) return Oxad::eNotImplemented;
  // Written as a negation so that a NaN factor is refused too.
  if (!(sx > 0.0 && sy > 0.0 && sz > 0.0)) return Oxad::eInvalidInput;
  if (const Oxad::ErrorStatus es = modeled->assertWriteEnabled(); es != Oxad::eOk) return es;
  GkiBody scaled = modeled->body();
  const GkiStatus status = gkiScaleBody(scaled, GkiVector{base.x, base.y, base.z}, sx, sy, sz);
  // An empty entity has nothing to scale.
  if (status == GkiStatus::kNullBody) return Oxad::eOk;
  if (status != GkiStatus::kOk) return OxDbModelerEntity::statusOf(status);
  return modeled->setBody(scaled);
}
