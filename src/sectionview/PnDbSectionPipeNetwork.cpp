// PnDbSectionPipeNetwork.cpp — registration of PnDbSectionPipeNetwork.
#include "sectionview/PnDbSectionPipeNetwork.h"

#include "sectionview/PnImpSectionPipeNetwork.h"

PN_DEFINE_DB_CLASS(PnDbSectionPipeNetwork, PnDbSection, L"PN_SECTION_PIPE_NETWORK", PnProxy::kEntity, 25, 2044, 1208)

PnImpObj* PnDbSectionPipeNetwork::newImplementation() const { return new PnImpSectionPipeNetwork; }
