// PnLabelStyleKinds.cpp — the label-style kinds the land module offers for the module's classes.
#include "land/PnLandLabelStyleKind.h"

namespace {

const PnLandLabelStyleKind g_profileNetworkPartLabels(EvRmCString(L"PnDbGraphProfileNetworkPart"), 0x0F00B603);
const PnLandLabelStyleKind g_pipeLabels(EvRmCString(L"PnDbPipe"), 0x0F00B43B);
const PnLandLabelStyleKind g_structureLabels(EvRmCString(L"PnDbStructure"), 0x0F00B43C);
const PnLandLabelStyleKind g_sectionNetworkLabels(EvRmCString(L"PnDbSectionPipeNetwork"), 0x0F00B45C);

}  // namespace
