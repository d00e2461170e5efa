// PnDbFeatureLabel.cpp — runtime class of PnDbFeatureLabel.
#include "land/PnDbFeatureLabel.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnDbFeatureLabel, PnDbGeo)
