// EvSolidModeler.h — the framework's checks of modeler bodies.
#pragma once

class OxDbModelerEntity;

// Code that collects bodies from blocks asks here whether an entity's body can be
// used at all, before it unites or copies it.
class EvSolidModeler {
public:
  // True when the entity has no body, or its body does not pass the modeler's check.
  static bool isNullBody(const OxDbModelerEntity& entity);
};
