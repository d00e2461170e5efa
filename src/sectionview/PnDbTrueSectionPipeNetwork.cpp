// PnDbTrueSectionPipeNetwork.cpp — registration of PnDbTrueSectionPipeNetwork.
#include "sectionview/PnDbTrueSectionPipeNetwork.h"

PN_DEFINE_DB_CLASS(PnDbTrueSectionPipeNetwork, OxDbObject, L"PN_NETWORK_TRUESECTION", PnProxy::kQuietEntityDisplay, 25, -1, -1)
