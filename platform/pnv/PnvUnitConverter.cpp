// PnvUnitConverter.cpp — unit factors through one base unit per quantity.
#include "pnv/PnvUnitConverter.h"

#include <numbers>

namespace {

// Computes the factor between two unit codes through one base unit per quantity. inBase() turns
// each code into its quantity and its size in that base unit, and factor() divides the two sizes
// once the quantities agree. No table of unit pairs is needed, so a further unit takes one more
// case in inBase().
enum class Quantity { eNone, eLength, eAngle, ePressure };

struct UnitInBase {
  Quantity quantity = Quantity::eNone;
  double value = 0.0;  // the unit in metres, radians or pascals
};

constexpr double kInternationalFoot = 0.3048;
constexpr double kSurveyFoot = 1200.0 / 3937.0;

UnitInBase inBase(int code, int footDefinition) {
  using namespace PnvUnitCode;
  // Any definition other than eSurvey means the international foot.
  const double foot = footDefinition == PnvFootDefinition::eSurvey ? kSurveyFoot : kInternationalFoot;
  switch (code) {
    case eMeter: return {Quantity::eLength, 1.0};
    case eKilometer: return {Quantity::eLength, 1000.0};
    case eCentimeter: return {Quantity::eLength, 0.01};
    case eMillimeter: return {Quantity::eLength, 0.001};
    case eDecimeter: return {Quantity::eLength, 0.1};
    case eFoot: return {Quantity::eLength, foot};
    case eInch: return {Quantity::eLength, foot / 12.0};
    case eYard: return {Quantity::eLength, foot * 3.0};
    case eMile: return {Quantity::eLength, foot * 5280.0};
    case eRadian: return {Quantity::eAngle, 1.0};
    case eDegree: return {Quantity::eAngle, std::numbers::pi / 180.0};
    case ePascal: return {Quantity::ePressure, 1.0};
    case eKilopascal: return {Quantity::ePressure, 1.0e3};
    case eMegapascal: return {Quantity::ePressure, 1.0e6};
    case eBar: return {Quantity::ePressure, 1.0e5};
    // The pound-force per square inch of the international pound and inch.
    case ePsi: return {Quantity::ePressure, 6894.757293168361};
    default: return {};
  }
}

}  // namespace

double PnvUnitConverter::factor(int from, int to, int footDefinition) {
  const UnitInBase a = inBase(from, footDefinition);
  const UnitInBase b = inBase(to, footDefinition);
  // Testing only the first unit for eNone is enough: if just the second is unknown, the quantities
  // differ.
  if (a.quantity == Quantity::eNone || a.quantity != b.quantity) return 0.0;
  // This comes after the quantity test, so two equal but unknown codes give 0.0 and not 1.0.
  if (from == to) return 1.0;
  // Kilometres to metres is 1000.0 / 1.0, so 2 km times 1000 gives 2000 m.
  return a.value / b.value;
}
