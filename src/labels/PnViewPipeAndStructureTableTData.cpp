// PnViewPipeAndStructureTableTData.cpp — registration of PnViewPipeAndStructureTableTData.
#include "labels/PnViewPipeAndStructureTableTData.h"

PN_DEFINE_IMP_CLASS(PnViewPipeAndStructureTableTData, EvDispRepTData)
