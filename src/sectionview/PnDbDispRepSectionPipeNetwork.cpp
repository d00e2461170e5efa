// PnDbDispRepSectionPipeNetwork.cpp — registration of PnDbDispRepSectionPipeNetwork.
#include "sectionview/PnDbDispRepSectionPipeNetwork.h"

PN_DEFINE_DB_CLASS(PnDbDispRepSectionPipeNetwork, PnDbDispRep, L"PN_DISP_REP_SECTION_PIPENETWORK", PnProxy::kObject, 25, 5114, -1)
