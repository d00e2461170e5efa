// PnDispRepTDataSectionPipeNetwork.cpp — registration of PnDispRepTDataSectionPipeNetwork.
#include "sectionview/PnDispRepTDataSectionPipeNetwork.h"

PN_DEFINE_IMP_CLASS(PnDispRepTDataSectionPipeNetwork, EvDispRepTData)
