// GkiBodyCheck.cpp — the walk of a body's binary form and the check of the shape read from it.
#include "solid/GkiBodyCheck.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopLoc_IndexedMapOfLocation.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <numbers>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

// Decides whether stored bytes, and the shape read from them, are fit for the modeler. ByteWalk
// parses the binary form in one forward pass without building a shape, keeping the count of each
// section as the bound for later references to it. ShapeWalk visits a finished shape and tests
// what BRepCheck_Analyzer takes for granted, and then that analyzer runs. Both walks stop at the
// first failure with a reason, which checkBytes and checkShape hand to the caller. The byte check
// has to pass before the modeler's reader is given the bytes.
static_assert(std::endian::native == std::endian::little, "the modeler's binary form is read as little-endian");

// Numbers beyond this the modeler treats as infinite; a body never holds one.
constexpr double kMaxMagnitude = 1e100;
// Directions are written normalised; a damaged one is off by far more than rounding.
constexpr double kUnitTolerance = 1e-7;
// Nested curve and surface definitions (trimmed, offset, swept) and nested shapes.
constexpr int kMaxGeometryDepth = 16;
constexpr int kMaxShapeDepth = 32;
// The highest degree the modeler's spline and Bezier definitions accept.
constexpr int kMaxDegree = 25;
// Powers of a composed location: written ones are small.
constexpr std::int32_t kMaxLocationPower = 1 << 16;

// Compared byte for byte, including the newline at the front, so a body written with another
// format version in its header is refused.
constexpr std::string_view kHeader = "\nOpen CASCADE Topology V4, (c) Open Cascade\n";

// Shape kinds in the modeler's order (compound first, vertex last).
enum Kind : std::uint8_t { kCompound, kCompSolid, kSolid, kShell, kFace, kWire, kEdge, kVertex, kKindCount };

// Which kinds may hold a child of each kind, as the modeler's builder allows it.
constexpr unsigned kParentsOf[kKindCount] = {
    1u << kCompound,                                   // compound
    1u << kCompound,                                   // compsolid
    (1u << kCompound) | (1u << kCompSolid),            // solid
    (1u << kCompound) | (1u << kSolid),                // shell
    (1u << kCompound) | (1u << kShell),                // face
    (1u << kCompound) | (1u << kFace),                 // wire
    (1u << kCompound) | (1u << kSolid) | (1u << kWire),  // edge
    (1u << kCompound) | (1u << kSolid) | (1u << kFace) | (1u << kEdge),  // vertex
};

// The parameter range of a curve (or one direction of a surface) and its continuity
// (0 for C0, 1 for C1, ...; kSmooth for analytic definitions).
constexpr int kSmooth = 1000;
// The defaults describe an unbounded smooth curve such as a line. Each definition reports its
// range to the one that encloses it, so that trims and offsets can be tested against their basis.
struct Range {
  double first = -std::numeric_limits<double>::infinity();
  double last = std::numeric_limits<double>::infinity();
  bool periodic = false;
  int continuity = kSmooth;
};

Range periodicRange(double period) { return Range{0.0, period, true, kSmooth}; }
constexpr double kTwoPi = 2.0 * std::numbers::pi;

struct SurfaceRange {
  Range u;
  Range v;
};

// A cursor over bytes it does not own, which must outlive it. The reading methods return false on
// failure and are chained with ||, so nothing more is read after the first refusal. An object
// serves for one walk.
class ByteWalk {
public:
  ByteWalk(const std::uint8_t* data, std::size_t size) : m_at(data), m_left(size) {}

  bool walk();
  const std::string& why() const { return m_why; }

private:
  bool fail(std::string what) {
    // The first reason is kept, since it lies closest to the damage. The false result lets callers
    // write a test and its failure as one expression.
    if (m_why.empty()) m_why = std::move(what);
    return false;
  }
  std::size_t left() const { return m_left; }

  bool take(void* out, std::size_t n) {
    // The length is tested before the copy, and a failed take consumes nothing. Copying with
    // memcpy also allows numbers at unaligned positions, which a packed format has.
    if (m_left < n) return fail("the body ends early");
    std::memcpy(out, m_at, n);
    m_at += n;
    m_left -= n;
    return true;
  }
  bool byte(std::uint8_t& v) { return take(&v, 1); }
  bool integer(std::int32_t& v) { return take(&v, 4); }
  bool flag() {
    std::uint8_t v = 0;
    if (!byte(v)) return false;
    return v <= 1 || fail("a flag is neither 0 nor 1");
  }
  bool flag(bool& out) {
    std::uint8_t v = 0;
    if (!byte(v)) return false;
    out = v == 1;
    return v <= 1 || fail("a flag is neither 0 nor 1");
  }
  bool real(double& v) {
    if (!take(&v, 8)) return false;
    // The finite test is needed beside the magnitude test because the modeler's arithmetic would
    // carry a NaN or an infinity onwards.
    return (std::isfinite(v) && std::abs(v) <= kMaxMagnitude) || fail("a number is not finite");
  }
  bool real() {
    double v = 0;
    return real(v);
  }
  bool reals(double* out, int n) {
    for (int i = 0; i < n; ++i)
      if (!real(out[i])) return false;
    return true;
  }
  bool degree(int& out) {
    // Degrees are stored in two bytes, unlike the four-byte counts and indices.
    std::uint16_t v = 0;
    if (!take(&v, 2)) return false;
    out = v;
    return (v >= 1 && v <= kMaxDegree) || fail("a degree out of range");
  }
  bool nonNegative() {
    double v = 0;
    if (!real(v)) return false;
    return v >= 0.0 || fail("a negative radius or tolerance");
  }
  // A count of items of at least `itemBytes` each that must fit in the bytes left.
  bool fits(std::int64_t count, std::size_t itemBytes) {
    // Tested before the cast below, where a negative count would turn into a huge one.
    if (count < 0) return fail("a negative count");
    // Dividing avoids the overflow that count times itemBytes could cause. With 100 bytes left and
    // 9 per item, at most 11 items pass. The vectors sized from a count are thereby bounded by the
    // input's own length.
    if (static_cast<std::uint64_t>(count) > m_left / itemBytes) return fail("a count larger than the bytes left");
    return true;
  }
  bool index(std::int32_t value, std::int32_t low, std::int32_t high, const char* what) {
    // Callers pass 1 as the lowest value where a reference is required, and 0 for locations, where
    // zero stands for no location.
    if (value < low || value > high) return fail(std::string("an index out of range: ") + what);
    return true;
  }
  bool section(std::string_view name, std::int32_t& count, std::size_t itemBytes);

  bool direction(int dims, double* out = nullptr) {
    double d[3] = {0, 0, 0};
    if (!reals(d, dims)) return false;
    // In two dimensions the third component stays zero, so one formula serves both cases.
    const double norm = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (std::abs(norm - 1.0) > kUnitTolerance) return fail("a direction is not of unit length");
    if (out != nullptr) std::copy(d, d + dims, out);
    return true;
  }
  // A placement: origin and `axes` mutually orthogonal unit directions.
  bool placement(int dims, int axes) {
    double origin[3];
    if (!reals(origin, dims)) return false;
    double d[3][3] = {};
    for (int a = 0; a < axes; ++a)
      if (!direction(dims, d[a])) return false;
    for (int a = 0; a < axes; ++a)
      for (int b = a + 1; b < axes; ++b) {
        // Each pair of axes is tested once. With unit vectors the dot product is the cosine of the
        // angle between them, so the tolerance bounds how far they may lean from a right angle.
        const double dot = d[a][0] * d[b][0] + d[a][1] * d[b][1] + d[a][2] * d[b][2];
        if (std::abs(dot) > kUnitTolerance) return fail("the axes of a placement are not orthogonal");
      }
    return true;
  }

  bool poles(std::int64_t count, int dims, bool rational);
  bool knots(std::int32_t count, std::vector<double>& values, std::vector<std::int32_t>& mults);
  bool curve(int dims, int depth, Range& range);
  bool bezierCurve(int dims, Range& range);
  bool bsplineCurve(int dims, Range& range);
  bool trimmedCurve(int dims, int depth, Range& range);
  bool offsetCurve(int dims, int depth, Range& range);
  bool surface(int depth, SurfaceRange& range);
  bool bezierSurface(SurfaceRange& range);
  bool bsplineSurface(SurfaceRange& range);

  bool locations();
  bool curves(int dims, std::int32_t& count);
  bool surfaces();
  bool emptySection(std::string_view name);
  bool shapes();
  bool vertexGeometry();
  bool edgeGeometry();
  bool faceGeometry();
  bool shapeRef(std::int32_t current, std::int32_t& target);

  const std::uint8_t* m_at;
  std::size_t m_left;
  std::string m_why;
  // These five counts are filled as their sections are reached and then serve as upper bounds for
  // references, so the sections that are referred to must be walked before the shapes.
  std::int32_t m_locations = 0;
  std::int32_t m_curves2d = 0;
  std::int32_t m_curves = 0;
  std::int32_t m_surfaces = 0;
  std::int32_t m_shapes = 0;
};

bool ByteWalk::section(std::string_view name, std::int32_t& count, std::size_t itemBytes) {
  // The two extra bytes are the space after the name and at least one more, so the reads in this
  // line stay inside the data.
  if (m_left < name.size() + 2 || std::memcmp(m_at, name.data(), name.size()) != 0 || m_at[name.size()] != ' ')
    return fail("a section header is missing: " + std::string(name));
  m_at += name.size() + 1;
  m_left -= name.size() + 1;
  std::int64_t value = 0;
  std::size_t digits = 0;
  while (digits < m_left && m_at[digits] >= '0' && m_at[digits] <= '9') {
    value = value * 10 + (m_at[digits] - '0');
    // Nine digits reach at most 999999999, which fits the 32-bit count; a tenth digit is refused
    // before the value can grow further.
    if (++digits > 9) return fail("a section count is too long");
  }
  if (digits == 0 || digits >= m_left || m_at[digits] != '\n') return fail("a section count is damaged");
  // One spelling is accepted for each number: "0" passes, "07" does not.
  if (digits > 1 && m_at[0] == '0') return fail("a section count is damaged");
  m_at += digits + 1;
  m_left -= digits + 1;
  if (!fits(value, itemBytes)) return false;
  count = static_cast<std::int32_t>(value);
  return true;
}

bool ByteWalk::poles(std::int64_t count, int dims, bool rational) {
  // A 3D pole takes 24 bytes, or 32 with its weight. The whole count is tested against the bytes
  // left before the loop starts.
  const std::size_t bytes = 8u * static_cast<std::size_t>(dims + (rational ? 1 : 0));
  if (!fits(count, bytes)) return false;
  for (std::int64_t i = 0; i < count; ++i) {
    double p[3];
    if (!reals(p, dims)) return false;
    if (rational) {
      double w = 0;
      if (!real(w)) return false;
      // A pole's coordinates are divided by a sum of weights when a rational curve is evaluated,
      // so a zero or negative weight could make that sum vanish.
      if (w <= gp::Resolution()) return fail("a weight is not positive");
    }
  }
  return true;
}

bool ByteWalk::knots(std::int32_t count, std::vector<double>& values, std::vector<std::int32_t>& mults) {
  // Each knot takes 12 bytes: an eight-byte value and a four-byte multiplicity.
  if (!fits(count, 12)) return false;
  values.resize(static_cast<std::size_t>(count));
  mults.resize(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    if (!real(values[static_cast<std::size_t>(i)]) || !integer(mults[static_cast<std::size_t>(i)])) return false;
    if (mults[static_cast<std::size_t>(i)] < 1) return fail("a knot multiplicity below 1");
    if (i > 0) {
      const double before = values[static_cast<std::size_t>(i - 1)];
      // The step has to exceed the rounding error of the earlier knot. After a knot at 1.0 it must
      // be larger than about 2.2e-16; after a knot at 0 any positive step will do.
      if (values[static_cast<std::size_t>(i)] - before <= std::abs(before) * std::numeric_limits<double>::epsilon())
        return fail("knots that do not increase");
    }
  }
  return true;
}

// The number of poles a knot vector gives, as the modeler counts it (-1 when the
// multiplicities do not make a spline of `degree`), and its continuity.
std::int64_t polesForKnots(int degree, bool periodic, const std::vector<std::int32_t>& mults, int& continuity) {
  // For degree 3 and multiplicities 4, 1, 4 the sum is 9, which gives 9 - 3 - 1 = 5 poles, and the
  // inner knot leaves continuity 3 - 1 = 2.
  const std::size_t n = mults.size();
  std::int64_t sum = 0;
  int highest = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const bool end = i == 0 || i + 1 == n;
    // An end knot of an open spline may repeat once more than the degree, which makes the curve
    // start or end at its pole. Other knots stop at the degree.
    if (mults[i] > degree + (end && !periodic ? 1 : 0)) return -1;
    if (!end || periodic) highest = std::max(highest, mults[i]);
    sum += mults[i];
  }
  // Without inner knots the spline is a single polynomial piece, so nothing lowers its smoothness.
  continuity = highest == 0 ? kSmooth : degree - highest;
  if (periodic) {
    // The first and last knots of a periodic spline are the same point, so they must agree and are
    // counted once: multiplicities 1, 1, 1, 1 give 3 poles.
    if (mults.front() != mults.back()) return -1;
    return sum - mults.back();
  }
  return sum - degree - 1;
}

bool ByteWalk::bezierCurve(int dims, Range& range) {
  bool rational = false;
  int deg = 0;
  // A Bezier curve of degree n has n + 1 poles, so no pole count is stored to be compared.
  if (!flag(rational) || !degree(deg) || !poles(deg + 1, dims, rational)) return false;
  range = Range{0.0, 1.0, false, kSmooth};
  return true;
}

bool ByteWalk::bsplineCurve(int dims, Range& range) {
  bool rational = false;
  bool periodic = false;
  int deg = 0;
  std::int32_t nbPoles = 0;
  std::int32_t nbKnots = 0;
  if (!flag(rational) || !flag(periodic) || !degree(deg) || !integer(nbPoles) || !integer(nbKnots)) return false;
  if (nbPoles < 2 || nbKnots < 2) return fail("a spline with too few poles or knots");
  if (!poles(nbPoles, dims, rational)) return false;
  std::vector<double> values;
  std::vector<std::int32_t> mults;
  if (!knots(nbKnots, values, mults)) return false;
  int continuity = 0;
  // The stored pole count must equal the one derived from the knots. The poles were already walked
  // with the stored count, so a mismatch would also mean that the knots were read from the wrong
  // place.
  if (polesForKnots(deg, periodic, mults, continuity) != nbPoles) return fail("a spline whose knots do not fit its poles");
  range = Range{values.front(), values.back(), periodic, continuity};
  return true;
}

// The modeler refuses a trim outside a bounded definition's range or of no length.
bool trimFits(const Range& basis, double a, double b) {
  if (std::abs(b - a) <= Precision::PConfusion()) return false;
  // A trim of a periodic basis may lie anywhere, since parameters wrap round; its length has
  // already been tested.
  if (basis.periodic) return true;
  const double low = std::min(a, b);
  const double high = std::max(a, b);
  return low >= basis.first - Precision::PConfusion() && high <= basis.last + Precision::PConfusion();
}

Range trimmed(const Range& basis, double a, double b) {
  // The bounds may come in either order on an open basis, so they are sorted here.
  if (!basis.periodic) return Range{std::min(a, b), std::max(a, b), false, basis.continuity};
  const double period = basis.last - basis.first;
  double end = b;
  while (end <= a) end += period;
  // On a circle, a trim from 5 to 1 wraps to 5 up to about 7.28, one turn being added to the end.
  // A trim from 0 to 10 is shortened to one full turn.
  return Range{a, std::min(end, a + period), false, basis.continuity};
}

bool ByteWalk::trimmedCurve(int dims, int depth, Range& range) {
  double a = 0;
  double b = 0;
  Range basis;
  if (!real(a) || !real(b) || !curve(dims, depth + 1, basis)) return false;
  // trimmed wraps the end by adding whole periods, so the period has to be a real positive length.
  if (basis.periodic && !(basis.last - basis.first > Precision::PConfusion())) return fail("a damaged period");
  if (!trimFits(basis, a, b)) return fail("a trim outside its curve");
  range = trimmed(basis, a, b);
  return true;
}

bool ByteWalk::offsetCurve(int dims, int depth, Range& range) {
  if (!real()) return false;                         // the offset distance
  if (dims == 3 && !direction(3)) return false;      // the reference direction
  if (!curve(dims, depth + 1, range)) return false;  // the basis
  // An offset point is found from the basis curve's tangent, so the basis needs a continuous first
  // derivative.
  if (range.continuity < 1) return fail("an offset of a curve that is not smooth");
  // Using the tangent costs one order of continuity. A basis with continuity 2 can be offset
  // twice, passing through 1 to 0, and a third nested offset is refused.
  range.continuity = range.continuity == kSmooth ? kSmooth : range.continuity - 1;
  return true;
}

// One curve definition: a kind byte and its fields (2D curves carry no third coordinate;
// their placements have two axes).
bool ByteWalk::curve(int dims, int depth, Range& range) {
  // Trims and offsets call back into this method one level deeper, so the limit keeps damaged
  // nesting from exhausting the stack.
  if (depth > kMaxGeometryDepth) return fail("curve definitions nested too deep");
  std::uint8_t kind = 0;
  if (!byte(kind)) return false;
  const int axes = dims == 3 ? 3 : 2;
  double origin[3];
  switch (kind) {
    case 1:  // line: origin and direction
      if (!reals(origin, dims) || !direction(dims)) return false;
      // The fresh Range overwrites whatever the caller passed in; lines, parabolas and hyperbolas
      // are unbounded, so any trim of some length fits them.
      range = Range{};
      return true;
    case 2:  // circle: placement, radius
      if (!placement(dims, axes) || !nonNegative()) return false;
      range = periodicRange(kTwoPi);
      return true;
    case 3: {  // ellipse: placement, major and minor radius
      double major = 0;
      double minor = 0;
      if (!placement(dims, axes) || !real(major) || !real(minor)) return false;
      // The major radius may equal the minor one. The hyperbola below has no such order between
      // its radii, so there each is tested alone.
      if (minor < 0 || major < minor) return fail("an ellipse with damaged radii");
      range = periodicRange(kTwoPi);
      return true;
    }
    case 4:  // parabola: placement, focal length
      if (!placement(dims, axes) || !nonNegative()) return false;
      range = Range{};
      return true;
    case 5:  // hyperbola: placement, major and minor radius
      if (!placement(dims, axes) || !nonNegative() || !nonNegative()) return false;
      range = Range{};
      return true;
    case 6:
      return bezierCurve(dims, range);
    case 7:
      return bsplineCurve(dims, range);
    case 8:
      return trimmedCurve(dims, depth, range);
    case 9:
      return offsetCurve(dims, depth, range);
    default:
      return fail("an unknown curve kind");
  }
}

bool ByteWalk::bezierSurface(SurfaceRange& range) {
  bool uRational = false;
  bool vRational = false;
  int uDeg = 0;
  int vDeg = 0;
  if (!flag(uRational) || !flag(vRational) || !degree(uDeg) || !degree(vDeg)) return false;
  // A weight follows each pole as soon as one direction is rational. Degrees 3 and 2 need 4 x 3 =
  // 12 poles.
  if (!poles(static_cast<std::int64_t>(uDeg + 1) * (vDeg + 1), 3, uRational || vRational)) return false;
  range = SurfaceRange{Range{0.0, 1.0, false, kSmooth}, Range{0.0, 1.0, false, kSmooth}};
  return true;
}

bool ByteWalk::bsplineSurface(SurfaceRange& range) {
  bool uRational = false;
  bool vRational = false;
  bool uPeriodic = false;
  bool vPeriodic = false;
  int uDeg = 0;
  int vDeg = 0;
  std::int32_t nbU = 0;
  std::int32_t nbV = 0;
  std::int32_t nbUKnots = 0;
  std::int32_t nbVKnots = 0;
  if (!flag(uRational) || !flag(vRational) || !flag(uPeriodic) || !flag(vPeriodic) || !degree(uDeg) ||
      !degree(vDeg) || !integer(nbU) || !integer(nbV) || !integer(nbUKnots) || !integer(nbVKnots))
    return false;
  if (nbU < 2 || nbV < 2 || nbUKnots < 2 || nbVKnots < 2) return fail("a spline surface with too few poles or knots");
  // The product is formed in 64 bits: 100000 by 100000 poles would overflow a 32-bit count before
  // it could be refused.
  if (!poles(static_cast<std::int64_t>(nbU) * nbV, 3, uRational || vRational)) return false;
  std::vector<double> uValues;
  std::vector<double> vValues;
  std::vector<std::int32_t> uMults;
  std::vector<std::int32_t> vMults;
  if (!knots(nbUKnots, uValues, uMults) || !knots(nbVKnots, vValues, vMults)) return false;
  int uCont = 0;
  int vCont = 0;
  if (polesForKnots(uDeg, uPeriodic, uMults, uCont) != nbU || polesForKnots(vDeg, vPeriodic, vMults, vCont) != nbV)
    return fail("a spline surface whose knots do not fit its poles");
  range = SurfaceRange{Range{uValues.front(), uValues.back(), uPeriodic, uCont},
                       Range{vValues.front(), vValues.back(), vPeriodic, vCont}};
  return true;
}

bool ByteWalk::surface(int depth, SurfaceRange& range) {
  if (depth > kMaxGeometryDepth) return fail("surface definitions nested too deep");
  std::uint8_t kind = 0;
  if (!byte(kind)) return false;
  switch (kind) {
    case 1:  // plane
      if (!placement(3, 3)) return false;
      range = SurfaceRange{};
      return true;
    case 2:  // cylinder: placement, radius
      if (!placement(3, 3) || !nonNegative()) return false;
      range = SurfaceRange{periodicRange(kTwoPi), Range{}};
      return true;
    case 3: {  // cone: placement, reference radius, half angle
      double angle = 0;
      if (!placement(3, 3) || !nonNegative() || !real(angle)) return false;
      // At an angle of zero the cone would be a cylinder, and at a right angle a plane; neither
      // can be handled as a cone.
      if (std::abs(angle) <= gp::Resolution() || std::abs(angle) >= std::numbers::pi / 2 - gp::Resolution())
        return fail("a cone with a damaged angle");
      range = SurfaceRange{periodicRange(kTwoPi), Range{}};
      return true;
    }
    case 4:  // sphere: placement, radius
      if (!placement(3, 3) || !nonNegative()) return false;
      range = SurfaceRange{periodicRange(kTwoPi), Range{-std::numbers::pi / 2, std::numbers::pi / 2, false, kSmooth}};
      return true;
    case 5:  // torus: placement, major and minor radius
      if (!placement(3, 3) || !nonNegative() || !nonNegative()) return false;
      range = SurfaceRange{periodicRange(kTwoPi), periodicRange(kTwoPi)};
      return true;
    case 6: {  // linear extrusion: direction, swept curve
      Range swept;
      if (!direction(3) || !curve(3, depth + 1, swept)) return false;
      // The swept curve runs along u and the direction along v, which has no bounds. A surface of
      // revolution is the other way round: the turn is u and the curve is v.
      range = SurfaceRange{swept, Range{}};
      return true;
    }
    case 7: {  // revolution: axis origin and direction, swept curve
      double origin[3];
      Range swept;
      if (!reals(origin, 3) || !direction(3) || !curve(3, depth + 1, swept)) return false;
      range = SurfaceRange{periodicRange(kTwoPi), swept};
      return true;
    }
    case 8:
      return bezierSurface(range);
    case 9:
      return bsplineSurface(range);
    case 10: {  // rectangular trim: u1, u2, v1, v2, basis
      double t[4];
      SurfaceRange basis;
      if (!reals(t, 4) || !surface(depth + 1, basis)) return false;
      // Each direction is tested against its own range, so a cylinder can be trimmed anywhere in
      // u, which is periodic, and at any height in v.
      if (!trimFits(basis.u, t[0], t[1]) || !trimFits(basis.v, t[2], t[3])) return fail("a trim outside its surface");
      range = SurfaceRange{trimmed(basis.u, t[0], t[1]), trimmed(basis.v, t[2], t[3])};
      return true;
    }
    case 11:  // offset: distance, basis
      if (!real() || !surface(depth + 1, range)) return false;
      if (range.u.continuity < 1 || range.v.continuity < 1) return fail("an offset of a surface that is not smooth");
      return true;
    default:
      return fail("an unknown surface kind");
  }
}

// The reader keeps locations in an indexed map: a record equal to an earlier one would
// not get its own index and every later index would be off. Both orders of composing
// the items are tried, so the check holds whichever order the reader composes in.
bool ByteWalk::locations() {
  std::int32_t count = 0;
  // The shortest record is a kind byte and the four-byte zero that ends an item list.
  if (!section("Locations", count, 5)) return false;
  m_locations = count;
  TopLoc_IndexedMapOfLocation forward;
  TopLoc_IndexedMapOfLocation backward;
  // Starts with one unused entry so that stored indices, which begin at 1, can be used directly.
  std::vector<TopLoc_Location> byIndex(1);
  for (std::int32_t i = 1; i <= count; ++i) {
    std::uint8_t kind = 0;
    if (!byte(kind)) return false;
    TopLoc_Location front;
    TopLoc_Location back;
    if (kind == 1) {
      double m[12];
      if (!reals(m, 12)) return false;
      // A rigid motion (possibly mirrored): rows of unit length, mutually orthogonal.
      for (int r = 0; r < 3; ++r) {
        // Each row holds three rotation terms and one shift. The shift, a[3], takes no part in the
        // test; scaled or skewed matrices fail it.
        const double* a = m + 4 * r;
        if (std::abs(a[0] * a[0] + a[1] * a[1] + a[2] * a[2] - 1.0) > kUnitTolerance)
          return fail("a location that is not a rigid motion");
        for (int s = r + 1; s < 3; ++s) {
          const double* b = m + 4 * s;
          if (std::abs(a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) > kUnitTolerance)
            return fail("a location that is not a rigid motion");
        }
      }
      gp_Trsf trsf;
      trsf.SetValues(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11]);
      front = TopLoc_Location(trsf);
      back = front;
    } else if (kind == 2) {
      std::int32_t item = 0;
      if (!integer(item)) return false;
      while (item != 0) {
        std::int32_t power = 0;
        // Items may name earlier records only, so a location cannot contain itself and its parts
        // are already built.
        if (!index(item, 1, i - 1, "location item") || !integer(power)) return false;
        if (power < -kMaxLocationPower || power > kMaxLocationPower) return fail("a location power out of range");
        const TopLoc_Location part = byIndex[static_cast<std::size_t>(item)].Powered(power);
        // The two products differ once a record has several items, because composing locations is
        // not commutative.
        front = front * part;
        back = part * back;
        if (!integer(item)) return false;
      }
    } else {
      return fail("an unknown location kind");
    }
    // Add returns the old index for a location it already holds. If record 2 is merely record 1 to
    // the power 1, Add gives 1 instead of 2 and the body is refused.
    if (forward.Add(front) != i || backward.Add(back) != i) return fail("a location equal to an earlier one");
    byIndex.push_back(front);
  }
  return true;
}

bool ByteWalk::curves(int dims, std::int32_t& count) {
  // The shortest definition is a line, with its kind byte, origin and direction: 33 bytes in 2D
  // and 49 in 3D.
  if (!section(dims == 2 ? "Curve2ds" : "Curves", count, 1 + 8u * static_cast<std::size_t>(2 * dims))) return false;
  for (std::int32_t i = 0; i < count; ++i) {
    Range range;
    if (!curve(dims, 0, range)) return false;
  }
  return true;
}

bool ByteWalk::surfaces() {
  if (!section("Surfaces", m_surfaces, 1 + 8u * 12)) return false;
  for (std::int32_t i = 0; i < m_surfaces; ++i) {
    SurfaceRange range;
    if (!surface(0, range)) return false;
  }
  return true;
}

// Meshes are not written with bodies: a mesh section must be empty.
bool ByteWalk::emptySection(std::string_view name) {
  std::int32_t count = 0;
  if (!section(name, count, 1)) return false;
  return count == 0 || fail("a mesh section that is not empty: " + std::string(name));
}

bool ByteWalk::vertexGeometry() {
  double p[3];
  if (!nonNegative() || !reals(p, 3)) return false;
  for (;;) {
    std::uint8_t kind = 0;
    if (!byte(kind)) return false;
    // A zero kind ends the list. The loop cannot run on without end, since each turn takes at
    // least one byte or fails.
    if (kind == 0) return true;
    std::int32_t value = 0;
    // Read before the kind is examined because the three representations all begin with one
    // parameter; a point on a surface has a second one.
    if (!real()) return false;  // the parameter on the curve or the surface's first
    switch (kind) {
      case 1:  // on a curve
        if (!integer(value) || !index(value, 1, m_curves, "curve of a vertex")) return false;
        break;
      case 2:  // on a curve on a surface
        if (!integer(value) || !index(value, 1, m_curves2d, "curve on surface of a vertex")) return false;
        if (!integer(value) || !index(value, 1, m_surfaces, "surface of a vertex")) return false;
        break;
      case 3:  // on a surface
        if (!real() || !integer(value) || !index(value, 1, m_surfaces, "surface of a vertex")) return false;
        break;
      default:
        return fail("an unknown vertex representation");
    }
    // The location comes last in the three representations, so it is read once here. Leaving it
    // out of a new kind would shift all the reads that follow.
    if (!integer(value) || !index(value, 0, m_locations, "location of a vertex")) return false;
  }
}

bool ByteWalk::edgeGeometry() {
  if (!nonNegative() || !flag() || !flag() || !flag()) return false;
  for (;;) {
    std::uint8_t kind = 0;
    if (!byte(kind)) return false;
    std::int32_t value = 0;
    std::uint8_t continuity = 0;
    switch (kind) {
      case 0:
        return true;
      case 1:  // 3D curve, location, range
        if (!integer(value) || !index(value, 1, m_curves, "curve of an edge")) return false;
        if (!integer(value) || !index(value, 0, m_locations, "location of an edge curve")) return false;
        if (!real() || !real()) return false;
        break;
      case 2:  // curve on a surface (two on a closed one): curves, [continuity], surface, location, range
      case 3:
        if (!integer(value) || !index(value, 1, m_curves2d, "curve on surface of an edge")) return false;
        // An edge on the seam of a closed surface has a curve for either side and the continuity
        // across the seam.
        if (kind == 3) {
          if (!integer(value) || !index(value, 1, m_curves2d, "second curve on surface of an edge")) return false;
          if (!byte(continuity)) return false;
          if (continuity > GeomAbs_CN) return fail("an unknown continuity");
        }
        if (!integer(value) || !index(value, 1, m_surfaces, "surface of an edge")) return false;
        if (!integer(value) || !index(value, 0, m_locations, "location of an edge surface")) return false;
        if (!real() || !real()) return false;
        break;
      case 4:  // continuity between two faces: continuity, surface, location, surface, location
        if (!byte(continuity)) return false;
        // GeomAbs_CN is the last value of the modeler's continuity enumeration, so a larger byte
        // names no continuity.
        if (continuity > GeomAbs_CN) return fail("an unknown continuity");
        for (int s = 0; s < 2; ++s) {
          if (!integer(value) || !index(value, 1, m_surfaces, "surface of an edge continuity")) return false;
          if (!integer(value) || !index(value, 0, m_locations, "location of an edge continuity")) return false;
        }
        break;
      default:
        return fail("an unknown edge representation");
    }
  }
}

bool ByteWalk::faceGeometry() {
  std::int32_t value = 0;
  if (!flag() || !nonNegative()) return false;
  if (!integer(value) || !index(value, 1, m_surfaces, "surface of a face")) return false;
  if (!integer(value) || !index(value, 0, m_locations, "location of a face")) return false;
  std::uint8_t mesh = 0;
  if (!byte(mesh)) return false;
  // The mesh sections have to be empty, so a face has no mesh that it could refer to.
  return mesh == 0 || fail("a face mesh reference");
}

// A child or the top shape: orientation, index counted back from the last shape, location.
bool ByteWalk::shapeRef(std::int32_t current, std::int32_t& target) {
  std::uint8_t orientation = 0;
  std::int32_t back = 0;
  std::int32_t location = 0;
  if (!byte(orientation) || !integer(back) || !integer(location)) return false;
  if (orientation > 3) return fail("an unknown orientation");
  if (!index(location, 0, m_locations, "location of a sub-shape")) return false;
  // With 10 shapes, a stored 10 means shape 1 and a stored 1 means shape 10. The subtraction is
  // done in 64 bits so that an extreme stored value cannot overflow it.
  target = static_cast<std::int32_t>(static_cast<std::int64_t>(m_shapes) - back + 1);
  // A child must come before its parent, which rules out cycles and means that the child's kind,
  // walk and depth are already known. The top shape is read with a current index one past the
  // last, so it may be any shape.
  return index(target, 1, current - 1, "sub-shape");
}

bool ByteWalk::shapes() {
  // Nine bytes is the shortest record: the kind, seven flags and the closing star.
  if (!section("TShapes", m_shapes, 9)) return false;
  // How many shapes a full walk from each shape visits, and how deep it goes: damaged
  // sharing can make a walk of a few hundred shapes exponential, and deep nesting
  // overflows the modeler's recursive walks.
  const std::uint64_t walkLimit = std::max<std::uint64_t>(64u * static_cast<std::uint64_t>(m_shapes), 1u << 20);
  // Entry 0 of the three vectors is unused, as shapes are numbered from 1. Their size was bounded
  // when the section count was tested against the bytes left.
  std::vector<std::uint8_t> kinds(static_cast<std::size_t>(m_shapes) + 1);
  std::vector<std::uint64_t> walk(static_cast<std::size_t>(m_shapes) + 1);
  std::vector<int> depth(static_cast<std::size_t>(m_shapes) + 1);
  for (std::int32_t i = 1; i <= m_shapes; ++i) {
    std::uint8_t kind = 0;
    if (!byte(kind)) return false;
    if (kind >= kKindCount) return fail("an unknown shape kind");
    kinds[static_cast<std::size_t>(i)] = kind;
    // Vertices, edges and faces carry geometry before their flags; the other kinds go straight on
    // to the flags.
    const bool geometry = kind == kVertex ? vertexGeometry() : kind == kEdge ? edgeGeometry()
                                                          : kind == kFace   ? faceGeometry()
                                                                            : true;
    if (!geometry) return false;
    for (int f = 0; f < 7; ++f)
      if (!flag()) return false;
    std::uint64_t visits = 1;
    int deepest = 0;
    for (;;) {
      if (m_left == 0) return fail("the body ends early");
      // A star ends the list of children. It cannot be mistaken for a child, whose first byte is
      // an orientation of at most 3.
      if (*m_at == '*') {
        ++m_at;
        --m_left;
        break;
      }
      std::int32_t child = 0;
      if (!shapeRef(i, child)) return false;
      const auto c = static_cast<std::size_t>(child);
      // The table is looked up by the child's kind and the bit is the parent's: an edge in a wire
      // passes, a face in a wire does not.
      if ((kParentsOf[kinds[c]] & (1u << kind)) == 0) return fail("a sub-shape of a kind its parent cannot hold");
      // Capped just above the limit so that repeated sharing cannot overflow the sum. If each
      // compound holds the one before it twice, the visits go 1, 3, 7 and so on, and the 21st
      // passes a limit of 1048576.
      visits = std::min(visits + walk[c], walkLimit + 1);
      deepest = std::max(deepest, depth[c]);
    }
    walk[static_cast<std::size_t>(i)] = visits;
    // A shape without children has depth 1, so the limit tested below allows 32 levels.
    depth[static_cast<std::size_t>(i)] = deepest + 1;
  }
  std::int32_t top = 0;
  if (!shapeRef(m_shapes + 1, top)) return false;
  // Limits are tested for the top shape alone, because the walks from it cover just what it
  // reaches.
  if (walk[static_cast<std::size_t>(top)] > walkLimit) return fail("a topology whose walk is unbounded");
  if (depth[static_cast<std::size_t>(top)] > kMaxShapeDepth) return fail("shapes nested too deep");
  return true;
}

bool ByteWalk::walk() {
  if (m_left < kHeader.size() || std::memcmp(m_at, kHeader.data(), kHeader.size()) != 0)
    return fail("not a body in the binary form");
  m_at += kHeader.size();
  m_left -= kHeader.size();
  // The chain must keep the order of the format, as each call starts where the last one stopped.
  // Curves and surfaces are counted here before any shape refers to them.
  if (!locations() || !curves(2, m_curves2d) || !curves(3, m_curves) || !emptySection("Polygon3D") ||
      !emptySection("PolygonOnTriangulations") || !surfaces() || !emptySection("Triangulations"))
    return false;
  // A single newline stands between the last mesh section and the shapes; section() would take it
  // for a damaged name.
  if (m_left == 0 || *m_at != '\n') return fail("a section header is missing: TShapes");
  ++m_at;
  --m_left;
  if (!shapes()) return false;
  // Leftover bytes mean that the walk and the writer disagree about the content, so they are
  // refused even after a complete body.
  return m_left == 0 || fail("bytes after the body");
}

bool finitePoint(const gp_Pnt& p) {
  // The limit is applied again because a vertex position includes its location, and the result can
  // be larger than the numbers that were stored.
  return std::isfinite(p.X()) && std::isfinite(p.Y()) && std::isfinite(p.Z()) && std::abs(p.X()) <= kMaxMagnitude &&
         std::abs(p.Y()) <= kMaxMagnitude && std::abs(p.Z()) <= kMaxMagnitude;
}

bool finiteTolerance(double t) { return std::isfinite(t) && t >= 0.0 && t <= kMaxMagnitude; }

// The walk of a read shape before the modeler's own check, which assumes what is
// tested here. Each sub-shape is visited once, and each edge once per face.
class ShapeWalk {
public:
  bool walk(const TopoDS_Shape& shape) { return visit(shape); }
  const std::string& why() const { return m_why; }

private:
  bool fail(std::string what) {
    m_why = std::move(what);
    return false;
  }
  bool visit(const TopoDS_Shape& shape) {
    if (shape.IsNull()) return fail("a sub-shape is missing");
    // The key is the shared TShape, so a sub-shape met again with another location or orientation
    // is not walked twice. This keeps the cost in line with the number of distinct shapes, however
    // often they are shared.
    if (!m_seen.insert(shape.TShape().get()).second) return true;
    switch (shape.ShapeType()) {
      case TopAbs_VERTEX:
        // The visited vertex carries its own location, and BRep_Tool gives the point with that
        // location applied.
        if (!finitePoint(BRep_Tool::Pnt(TopoDS::Vertex(shape))) || !finiteTolerance(BRep_Tool::Tolerance(TopoDS::Vertex(shape))))
          return fail("a vertex that is not finite");
        break;
      case TopAbs_EDGE:
        if (!edge(TopoDS::Edge(shape))) return false;
        break;
      case TopAbs_FACE:
        if (!face(TopoDS::Face(shape))) return false;
        break;
      default:
        break;
    }
    for (TopoDS_Iterator it(shape); it.More(); it.Next())
      if (!visit(it.Value())) return false;
    return true;
  }
  bool edge(const TopoDS_Edge& e) {
    if (!finiteTolerance(BRep_Tool::Tolerance(e))) return fail("an edge tolerance that is not finite");
    // A degenerated edge, such as the one at the pole of a sphere, has no length and rightly has
    // no 3D curve, so it is accepted before the curve is asked for.
    if (BRep_Tool::Degenerated(e)) return true;
    double first = 0;
    double last = 0;
    // The call also fills first and last, which are tested next; they mean nothing without a
    // curve.
    if (BRep_Tool::Curve(e, first, last).IsNull()) return fail("an edge without a 3D curve");
    if (!std::isfinite(first) || !std::isfinite(last)) return fail("an edge range that is not finite");
    return true;
  }
  bool face(const TopoDS_Face& f) {
    if (!finiteTolerance(BRep_Tool::Tolerance(f))) return fail("a face tolerance that is not finite");
    TopLoc_Location location;
    if (BRep_Tool::Surface(f, location).IsNull()) return fail("a face without a surface");
    // Edges are reached through their wires here because the curve belongs to the pair of edge and
    // face. An edge shared by two faces needs one on each, which the single visit in visit() could
    // not show.
    for (TopoDS_Iterator wires(f); wires.More(); wires.Next()) {
      if (wires.Value().IsNull()) return fail("a sub-shape is missing");
      for (TopoDS_Iterator edges(wires.Value()); edges.More(); edges.Next()) {
        const TopoDS_Shape& e = edges.Value();
        if (e.IsNull()) return fail("a sub-shape is missing");
        // Children of a wire that are not edges have no curve on the face to look for; visit()
        // still walks them.
        if (e.ShapeType() != TopAbs_EDGE) continue;
        double first = 0;
        double last = 0;
        // On a plane BRep_Tool works out a missing curve from the 3D one, so in practice this
        // refuses edges on curved faces.
        if (BRep_Tool::CurveOnSurface(TopoDS::Edge(e), f, first, last).IsNull())
          return fail("an edge without its curve on a face");
      }
    }
    return true;
  }

  std::unordered_set<const void*> m_seen;
  std::string m_why;
};

}  // namespace

bool GkiBodyCheck::checkBytes(const std::uint8_t* data, std::size_t size, std::string* why) {
  if (data == nullptr) {
    if (why != nullptr) *why = "no bytes";
    return false;
  }
  try {
    ByteWalk walk(data, size);
    const bool ok = walk.walk();
    // The caller's string is written on refusal and left as it was on success.
    if (!ok && why != nullptr) *why = walk.why();
    return ok;
  } catch (const Standard_Failure&) {
  } catch (const std::exception&) {
  }
  // Reached after an exception. Building or composing locations is where the walk calls into the
  // modeler, which explains the wording of the reason.
  if (why != nullptr) *why = "the modeler refused a location";
  return false;
}

bool GkiBodyCheck::checkShape(const TopoDS_Shape& shape, std::string* why) {
  std::string reason;
  try {
    ShapeWalk walk;
    // This walk has to come first: the analyzer is not prepared for missing curves, surfaces or
    // sub-shapes, and an error there could end in a crash instead of an exception.
    if (!walk.walk(shape)) {
      reason = walk.why();
    } else if (!BRepCheck_Analyzer(shape).IsValid()) {
      reason = "the modeler's check of the shape failed";
    } else {
      return true;
    }
  } catch (const Standard_Failure&) {
    reason = "the modeler's check of the shape failed";
  } catch (const std::exception&) {
    reason = "the modeler's check of the shape failed";
  }
  // The branches that refuse a shape all meet here, so the reason is copied in one place and a
  // caller may leave the pointer null.
  if (why != nullptr) *why = reason;
  return false;
}
