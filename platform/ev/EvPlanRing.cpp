// EvPlanRing.cpp — rings of plan outlines and profiles: vertices, pieces, extents and transforms.
#include "ev/EvPlanRing.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "ox/OxGeMatrix2d.h"

namespace {

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

EvPlanRing::EvPlanRing(const std::vector<Piece>& pieces) {
  m_vertices.reserve(pieces.size());
  for (const Piece& piece : pieces) {
    std::visit(Overloaded{
                   [&](const OxGeLineSeg2d& segment) { m_vertices.push_back({segment.startPoint(), 0.0}); },
                   [&](const OxGeCircArc2d& arc) {
                     const double sense = arc.isClockWise() ? -1.0 : 1.0;
                     if (arc.isClosed()) {
                       // Two half circles: the start and the point opposite it.
                       const OxGePoint2d start = arc.startPoint();
                       m_vertices.push_back({start, sense});
                       m_vertices.push_back({arc.center() + (arc.center() - start), sense});
                       return;
                     }
                     m_vertices.push_back({arc.startPoint(), arc.getBulge()});
                   },
               },
               piece);
  }
}

EvPlanRing EvPlanRing::rectangle(const OxGePoint2d& lower, const OxGePoint2d& upper) {
  return EvPlanRing({{lower, 0.0}, {{upper.x, lower.y}, 0.0}, {upper, 0.0}, {{lower.x, upper.y}, 0.0}});
}

EvPlanRing EvPlanRing::rotatedRectangle(const OxGePoint2d& center, double width, double length, double angle) {
  EvPlanRing ring = rectangle({center.x - width / 2, center.y - length / 2}, {center.x + width / 2, center.y + length / 2});
  ring.transformBy(OxGeMatrix2d::rotation(angle, center));
  return ring;
}

EvPlanRing EvPlanRing::circle(const OxGePoint2d& center, double radius) {
  return EvPlanRing({{{center.x + radius, center.y}, 1.0}, {{center.x - radius, center.y}, 1.0}});
}

bool EvPlanRing::isUsable() const {
  if (m_vertices.size() >= 3) return true;
  return m_vertices.size() == 2 && (m_vertices[0].bulge != 0.0 || m_vertices[1].bulge != 0.0);
}

void EvPlanRing::transformBy(const OxGeMatrix2d& xform) {
  const bool mirrors = xform.det() < 0.0;
  for (Vertex& vertex : m_vertices) {
    vertex.point.transformBy(xform);
    if (mirrors) vertex.bulge = -vertex.bulge;
  }
}

std::vector<EvPlanRing::Piece> EvPlanRing::pieces() const {
  std::vector<Piece> result;
  result.reserve(m_vertices.size());
  for (std::size_t i = 0; i < m_vertices.size(); ++i) {
    const Vertex& from = m_vertices[i];
    const OxGePoint2d& to = m_vertices[(i + 1) % m_vertices.size()].point;
    OxGeCircArc2d arc;
    if (from.bulge != 0.0 && arc.set(from.point, to, from.bulge)) result.emplace_back(arc);
    else result.emplace_back(OxGeLineSeg2d(from.point, to));
  }
  return result;
}

OxGeExtents2d EvPlanRing::extents() const {
  OxGeExtents2d box;
  for (const Piece& piece : pieces()) {
    std::visit(Overloaded{
                   [&](const OxGeLineSeg2d& segment) {
                     box.addPoint(segment.startPoint());
                     box.addPoint(segment.endPoint());
                   },
                   [&](const OxGeCircArc2d& arc) { box.addExt(arc.boundingBox()); },
               },
               piece);
  }
  return box;
}

namespace {

// The cosines and sines of an arc's steps. Outlines are mostly circles and arcs of the
// same few angles (half circles from 0 and from pi), each followed at every draw: the
// last few step sets are kept per thread, so a ring's polygon costs no trigonometry once
// its angles were seen. The values are the ones std::cos and std::sin give.
class StepAngles {
public:
  const std::vector<std::pair<double, double>>& of(double start, double sweep, int steps) {
    for (const Entry& entry : m_entries)
      if (entry.steps == steps && entry.start == start && entry.sweep == sweep) return entry.values;
    Entry& entry = m_entries[m_next];
    m_next = (m_next + 1) % m_entries.size();
    entry.start = start;
    entry.sweep = sweep;
    entry.steps = steps;
    entry.values.clear();
    for (int k = 1; k < steps; ++k) {
      const double angle = start + sweep * k / steps;
      entry.values.emplace_back(std::cos(angle), std::sin(angle));
    }
    return entry.values;
  }

private:
  struct Entry {
    double start = 0.0;
    double sweep = 0.0;
    int steps = 0;
    std::vector<std::pair<double, double>> values;
  };
  std::array<Entry, 8> m_entries;
  std::size_t m_next = 0;
};

}  // namespace

std::vector<OxGePoint2d> EvPlanRing::polygon(double maxAngle) const {
  thread_local StepAngles angles;
  std::vector<OxGePoint2d> points;
  for (const Piece& piece : pieces()) {
    points.push_back(startOf(piece));
    const auto* arc = std::get_if<OxGeCircArc2d>(&piece);
    if (arc == nullptr) continue;
    const double sweep = arc->endAng() - arc->startAng();
    // A sweep is at most a turn, so there are at most a few thousand steps; one that is not a
    // number (no finite arc) gets one step instead of an integer conversion of NaN.
    const double wanted = std::ceil(sweep / std::max(maxAngle, 1e-3));
    const int steps = wanted >= 1.0 && wanted <= 1e4 ? static_cast<int>(wanted) : 1;
    if (steps <= 1) continue;
    // As the arc's evalPoint places a point at an angle, with the cosine and sine known.
    const OxGeVector2d& ref = arc->refVec();
    const OxGeVector2d side = arc->isClockWise() ? -ref.perpVector() : ref.perpVector();
    for (const auto& [cosine, sine] : angles.of(arc->startAng(), sweep, steps))
      points.push_back(arc->center() + (ref * cosine + side * sine) * arc->radius());
  }
  return points;
}

OxGePoint2d EvPlanRing::startOf(const Piece& piece) {
  return std::visit([](const auto& curve) { return curve.startPoint(); }, piece);
}

OxGePoint2d EvPlanRing::endOf(const Piece& piece) {
  return std::visit([](const auto& curve) { return curve.endPoint(); }, piece);
}

OxGeCircArc2d EvPlanRing::arcThrough(const OxGePoint2d& center, const OxGePoint2d& start, const OxGePoint2d& end,
                                     bool counterClockwise) {
  const double sense = counterClockwise ? 1.0 : -1.0;
  const double from = sense * std::atan2(start.y - center.y, start.x - center.x);
  double to = sense * std::atan2(end.y - center.y, end.x - center.x);
  // Equal angles make the whole circle; the arc's constructor takes a lower end one turn on.
  if (start.distanceTo(end) <= OxGeContext::gTol.equalPoint()) to = from;
  return OxGeCircArc2d(center, center.distanceTo(start), from, to, OxGeVector2d::kXAxis, !counterClockwise);
}

EvPlanRing::Piece EvPlanRing::reversed(const Piece& piece) {
  return std::visit(Overloaded{
                        [](const OxGeLineSeg2d& segment) -> Piece {
                          return OxGeLineSeg2d(segment.endPoint(), segment.startPoint());
                        },
                        [](const OxGeCircArc2d& arc) -> Piece {
                          return arcThrough(arc.center(), arc.endPoint(), arc.startPoint(), arc.isClockWise());
                        },
                    },
                    piece);
}
