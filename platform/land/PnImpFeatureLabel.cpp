// PnImpFeatureLabel.cpp — runtime class of PnImpFeatureLabel.
#include "land/PnImpFeatureLabel.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnImpFeatureLabel, PnImpGeo)
