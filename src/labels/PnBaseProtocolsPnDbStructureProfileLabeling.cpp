// PnBaseProtocolsPnDbStructureProfileLabeling.cpp — registration of PnBaseProtocolsPnDbStructureProfileLabeling and the class its labels annotate.
#include "labels/PnBaseProtocolsPnDbStructureProfileLabeling.h"

#include "structure/PnDbStructure.h"

PN_DEFINE_PLAIN_CLASS(PnBaseProtocolsPnDbStructureProfileLabeling, PnBaseProtocolsPnDbLabeling)

const OxRxClass* PnBaseProtocolsPnDbStructureProfileLabeling::labelledPartClass() const { return PnDbStructure::desc(); }
