// OxGeVector2d.cpp — the 2D vector operations that need a matrix.
#include "ox/OxGeVector2d.h"

#include "ox/OxGeMatrix2d.h"

OxGeVector2d& OxGeVector2d::transformBy(const OxGeMatrix2d& m) { return *this = m * *this; }
