// PnBaseProtocolsPnDbStructureLabeling.cpp — registration of PnBaseProtocolsPnDbStructureLabeling and the class its labels annotate.
#include "labels/PnBaseProtocolsPnDbStructureLabeling.h"

#include "structure/PnDbStructure.h"

PN_DEFINE_PLAIN_CLASS(PnBaseProtocolsPnDbStructureLabeling, PnBaseProtocolsPnDbLabeling)

const OxRxClass* PnBaseProtocolsPnDbStructureLabeling::labelledPartClass() const { return PnDbStructure::desc(); }
