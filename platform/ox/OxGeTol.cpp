// OxGeTol.cpp — the process-wide default tolerance.
#include "ox/OxGeTol.h"

OxGeTol OxGeContext::gTol;
