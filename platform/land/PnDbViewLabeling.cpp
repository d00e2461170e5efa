// PnDbViewLabeling.cpp — runtime class of PnDbViewLabeling.
#include "land/PnDbViewLabeling.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnDbViewLabeling, PnDbDispRep)
