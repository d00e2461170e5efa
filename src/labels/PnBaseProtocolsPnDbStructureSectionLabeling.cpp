// PnBaseProtocolsPnDbStructureSectionLabeling.cpp — registration of PnBaseProtocolsPnDbStructureSectionLabeling and the class its labels annotate.
#include "labels/PnBaseProtocolsPnDbStructureSectionLabeling.h"

#include "structure/PnDbStructure.h"

PN_DEFINE_PLAIN_CLASS(PnBaseProtocolsPnDbStructureSectionLabeling, PnBaseProtocolsPnDbLabeling)

const OxRxClass* PnBaseProtocolsPnDbStructureSectionLabeling::labelledPartClass() const { return PnDbStructure::desc(); }
