// PnImpObj.cpp — the implementation root: nothing of its own to file.
#include "ev/PnImpObj.h"

#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnImpObj, OxRxObject)

Oxad::ErrorStatus PnImpObj::vexOutFields(OxDbDwgFiler* filer, std::int16_t) const { return filer->filerStatus(); }

Oxad::ErrorStatus PnImpObj::vexInFields(OxDbDwgFiler* filer, std::int16_t) { return filer->filerStatus(); }

Oxad::ErrorStatus PnImpObj::zexOutFields(OxDbDxfFiler* filer, std::int16_t) const { return filer->filerStatus(); }

Oxad::ErrorStatus PnImpObj::zexInFields(OxDbDxfFiler* filer, std::int16_t) { return filer->filerStatus(); }
