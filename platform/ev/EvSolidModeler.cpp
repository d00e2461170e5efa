// EvSolidModeler.cpp — the framework's checks of modeler bodies.
#include "ev/EvSolidModeler.h"

#include "ox/OxDbModelerEntity.h"

bool EvSolidModeler::isNullBody(const OxDbModelerEntity& entity) {
  const GkiBody& body = entity.body();
  return body.isNull() || !body.isValid();
}
