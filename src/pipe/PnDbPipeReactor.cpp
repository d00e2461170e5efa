// PnDbPipeReactor.cpp — registration of the pipe reactor and its end.
#include "pipe/PnDbPipeReactor.h"

#include "ox/OxDbObject.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnDbPipeReactor, OxDbObjectReactor)

void PnDbPipeReactor::goodbye(const OxDbObject* obj) {
  if (obj == nullptr) return;
  obj->removeReactor(this);
  delete this;
}
