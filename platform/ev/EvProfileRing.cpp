// EvProfileRing.cpp — extents, transforms and the piece helpers of profile rings.
#include "ev/EvProfileRing.h"

#include <cmath>

#include "ox/OxGeMatrix2d.h"

namespace {

// Joins several lambdas into one callable so that std::visit picks by the held type. A kind added
// to Piece without a matching lambda stops the build at the visits that use this.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

OxGePoint2d EvProfileRing::startOf(const Piece& piece) {
  return std::visit([](const auto& curve) { return curve.startPoint(); }, piece);
}

OxGePoint2d EvProfileRing::endOf(const Piece& piece) {
  return std::visit([](const auto& curve) { return curve.endPoint(); }, piece);
}

// Angles are measured in the arc's own sense, so a clockwise arc also runs from a lower to a
// higher one. Clockwise from (1,0) to (0,1) about the origin gives 0 and -pi/2; the lower end is
// taken one turn on to 3pi/2, a sweep of three quarters of a turn.
OxGeCircArc2d EvProfileRing::arcThrough(const OxGePoint2d& center, const OxGePoint2d& start, const OxGePoint2d& end,
                                        bool counterClockwise) {
  const double sense = counterClockwise ? 1.0 : -1.0;
  const double from = sense * std::atan2(start.y - center.y, start.x - center.x);
  double to = sense * std::atan2(end.y - center.y, end.x - center.x);
  // Equal angles make the whole circle; the arc's constructor takes a lower end one turn on.
  if (start.distanceTo(end) <= OxGeContext::gTol.equalPoint()) to = from;
  // The radius comes from `start`; `end` contributes just its angle, so an end slightly off the
  // circle is moved onto it.
  return OxGeCircArc2d(center, center.distanceTo(start), from, to, OxGeVector2d::kXAxis, !counterClockwise);
}

EvProfileRing::Piece EvProfileRing::reversed(const Piece& piece) {
  return std::visit(Overloaded{
                        [](const OxGeLineSeg2d& segment) -> Piece {
                          return OxGeLineSeg2d(segment.endPoint(), segment.startPoint());
                        },
                        [](const OxGeCircArc2d& arc) -> Piece {
                          // Swapping the ends alone would give the complementary arc, so the sense
                          // flips too: passing isClockWise as `counterClockwise` turns a
                          // counter-clockwise arc clockwise. A whole circle stays whole, since its
                          // ends still meet.
                          return arcThrough(arc.center(), arc.endPoint(), arc.startPoint(), arc.isClockWise());
                        },
                    },
                    piece);
}

OxGeExtents2d EvProfileRing::extents() const {
  OxGeExtents2d box;
  for (const Piece& piece : m_pieces) {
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

void EvProfileRing::transformBy(const OxGeMatrix2d& xform) {
  for (Piece& piece : m_pieces) std::visit([&](auto& curve) { curve.transformBy(xform); }, piece);
}
