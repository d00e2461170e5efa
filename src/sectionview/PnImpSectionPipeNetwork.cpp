// PnImpSectionPipeNetwork.cpp — registration of PnImpSectionPipeNetwork.
#include "sectionview/PnImpSectionPipeNetwork.h"

PN_DEFINE_IMP_CLASS(PnImpSectionPipeNetwork, PnImpSection)
