// PnDispRepTDataStructureCSV.cpp — registration of PnDispRepTDataStructureCSV.
#include "display/PnDispRepTDataStructureCSV.h"

PN_DEFINE_IMP_CLASS(PnDispRepTDataStructureCSV, EvDispRepTData)
