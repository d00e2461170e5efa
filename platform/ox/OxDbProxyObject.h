// OxDbProxyObject.h — stands in for an object (not an entity) whose class the process does not know.
#pragma once
#include "ox/OxDbObject.h"
#include "ox/OxDbProxyBase.h"

// See OxDbProxyBase for what a proxy keeps and allows.
class OxDbProxyObject : public OxDbProxyBase<OxDbObject> {
  OX_DECLARE_MEMBERS(OxDbProxyObject)
public:
  static OxRxObject* create() { return new OxDbProxyObject; }
};
