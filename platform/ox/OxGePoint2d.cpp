// OxGePoint2d.cpp — the 2D point operations that need a matrix.
#include "ox/OxGePoint2d.h"

#include "ox/OxGeMatrix2d.h"

OxGePoint2d& OxGePoint2d::transformBy(const OxGeMatrix2d& m) { return *this = m * *this; }
