// PnDbPartSectionLabel.cpp — registration of PnDbPartSectionLabel.
#include "labels/PnDbPartSectionLabel.h"

#include "labels/PnImpPartSectionLabel.h"

PN_DEFINE_DB_CLASS(PnDbPartSectionLabel, PnDbFeatureLabel, L"PN_PART_SECTION_LABEL", PnProxy::kEntity, 25, -1, 1209)
PN_DEFINE_LABEL_CLASS_PATTERN(PnDbPartSectionLabel, PnDbFeatureLabel)

PnImpObj* PnDbPartSectionLabel::newImplementation() const { return new PnImpPartSectionLabel; }
