// PnDbPipeProfileLabelBase.cpp — registration of PnDbPipeProfileLabelBase.
#include "labels/PnDbPipeProfileLabelBase.h"

#include "labels/PnImpPipeProfileLabelBase.h"

PN_DEFINE_DB_CLASS_UNVERSIONED(PnDbPipeProfileLabelBase, PnDbPartProfileLabel, L"PN_PIPE_PROFILE_LABEL_BASE", PnProxy::kEntity, 25, -1, 1209)
PN_DEFINE_LABEL_CLASS_PATTERN(PnDbPipeProfileLabelBase, PnDbPartProfileLabel)

PnImpObj* PnDbPipeProfileLabelBase::newImplementation() const { return new PnImpPipeProfileLabelBase; }
