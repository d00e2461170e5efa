// PnDbPartProfileLabel.cpp — registration of PnDbPartProfileLabel.
#include "labels/PnDbPartProfileLabel.h"

#include "labels/PnImpPartProfileLabel.h"

PN_DEFINE_DB_CLASS(PnDbPartProfileLabel, PnDbFeatureLabel, L"PN_PART_PROFILE_LABEL", PnProxy::kEntity, 25, -1, 1209)
PN_DEFINE_LABEL_CLASS_PATTERN(PnDbPartProfileLabel, PnDbFeatureLabel)

PnImpObj* PnDbPartProfileLabel::newImplementation() const { return new PnImpPartProfileLabel; }
