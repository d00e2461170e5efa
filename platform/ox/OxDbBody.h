// OxDbBody.h — a body entity: modeler geometry that need not be a closed solid.
#pragma once
#include "ox/OxDbModelerEntity.h"

// Sheets, shells and other bodies a block may hold beside its 3D solids.
class OxDbBody : public OxDbModelerEntity {
  OX_DECLARE_MEMBERS(OxDbBody)
public:
  static OxRxObject* create() { return new OxDbBody; }
};
