// PnvOutputMode.cpp — the process-wide output mode.
#include "pnv/PnvOutputMode.h"

namespace {
int g_outputMode = PnvOutputMode::eMessages;
}

int PnvOutputMode::getOutputMode() { return g_outputMode; }

void PnvOutputMode::setOutputMode(int mode) { g_outputMode = mode; }
