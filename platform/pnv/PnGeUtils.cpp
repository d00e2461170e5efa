// PnGeUtils.cpp — geometry helpers of the family's utility module.
#include "pnv/PnGeUtils.h"

#include <cmath>

#include "ox/OxGeTol.h"

bool PnGeUtils::fuzzyEqual(double a, double b, double tol) { return std::fabs(a - b) <= tol; }

bool PnGeUtils::fuzzyEqual(double a, double b) { return fuzzyEqual(a, b, OxGeContext::gTol.equalPoint()); }

bool PnGeUtils::fuzzyLessThan(double a, double b) { return a < b - OxGeContext::gTol.equalPoint(); }

bool PnGeUtils::fuzzyLessThanEq(double a, double b) { return a <= b + OxGeContext::gTol.equalPoint(); }

bool PnGeUtils::fuzzyGreaterThan(double a, double b) { return a > b + OxGeContext::gTol.equalPoint(); }
