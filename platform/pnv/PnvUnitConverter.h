// PnvUnitConverter.h — the host's unit codes and the factors between units of one quantity.
#pragma once

// Unit codes as the host numbers them (the catalog's unit names map onto these).
namespace PnvUnitCode {
enum : int {
  eNone = 0,
  eMeter = 2,
  eKilometer = 3,
  ePascal = 13,
  eCentimeter = 24,
  eMillimeter = 25,
  eDecimeter = 26,
  eFoot = 30,
  eInch = 31,
  eYard = 32,
  eMile = 33,
  eRadian = 178,
  eDegree = 179,
  eKilopascal = 240,
  eMegapascal = 241,
  ePsi = 242,
  eBar = 261,
};
}  // namespace PnvUnitCode

// How a drawing's feet are measured: the international foot or the survey foot.
namespace PnvFootDefinition {
enum : int { eInternational = 0, eSurvey = 1 };
}

// Factors between lengths, angles and pressures.
class PnvUnitConverter {
public:
  // The factor that turns a value in `from` into one in `to` (1.0 for equal codes);
  // 0.0 for units of different quantities or an unknown code. `footDefinition` says
  // which foot the foot-based units (foot, inch, yard, mile) are made of.
  static double factor(int from, int to, int footDefinition = PnvFootDefinition::eInternational);
};
