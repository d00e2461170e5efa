// PnBaseProtocolsPnDbPipeSectionLabeling.cpp — registration of PnBaseProtocolsPnDbPipeSectionLabeling and the class its labels annotate.
#include "labels/PnBaseProtocolsPnDbPipeSectionLabeling.h"

#include "sectionview/PnDbSectionPipeNetwork.h"

PN_DEFINE_PLAIN_CLASS(PnBaseProtocolsPnDbPipeSectionLabeling, PnBaseProtocolsPnDbLabeling)

const OxRxClass* PnBaseProtocolsPnDbPipeSectionLabeling::labelledPartClass() const { return PnDbSectionPipeNetwork::desc(); }
