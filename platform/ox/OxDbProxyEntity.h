// OxDbProxyEntity.h — stands in for an entity (it stays in its block) whose class the process does not know.
#pragma once
#include "ox/OxDbEntity.h"
#include "ox/OxDbProxyBase.h"

// See OxDbProxyBase for what a proxy keeps and allows.
class OxDbProxyEntity : public OxDbProxyBase<OxDbEntity> {
  OX_DECLARE_MEMBERS(OxDbProxyEntity)
public:
  static OxRxObject* create() { return new OxDbProxyEntity; }
};
