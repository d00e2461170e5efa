// PnGeUtils.h — geometry helpers of the family's utility module.
#pragma once

// Small numeric tests shared by every module of the family.
class PnGeUtils {
public:
  // True when a and b differ by no more than tol.
  static bool fuzzyEqual(double a, double b, double tol);
  // The same with the host's global point tolerance (OxGeContext::gTol).
  static bool fuzzyEqual(double a, double b);
  // a below b by more than the global tolerance; not above b by more than it; above b by
  // more than it.
  static bool fuzzyLessThan(double a, double b);
  static bool fuzzyLessThanEq(double a, double b);
  static bool fuzzyGreaterThan(double a, double b);
};
