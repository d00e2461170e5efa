// PnDispRepTDataPipeCSV.cpp — registration of PnDispRepTDataPipeCSV.
#include "display/PnDispRepTDataPipeCSV.h"

PN_DEFINE_IMP_CLASS(PnDispRepTDataPipeCSV, EvDispRepTData)
