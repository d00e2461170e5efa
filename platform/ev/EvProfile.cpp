// EvProfile.cpp — building, measuring, moving and offsetting planar profiles.
#include "ev/EvProfile.h"

#include <cmath>
#include <list>

#include "ev/EvCurveSet.h"
#include "ox/OxGeCircArc3d.h"
#include "ox/OxGeLineSeg3d.h"
#include "ox/OxGeMatrix2d.h"
#include "ox/OxGeMatrix3d.h"
#include "solid/GkiPlanarOffset.h"

namespace {

using Piece = EvProfileRing::Piece;

bool meets(const OxGePoint2d& a, const OxGePoint2d& b) { return a.distanceTo(b) <= OxGeContext::gTol.equalPoint(); }

bool isWholeCircle(const Piece& piece) {
  const auto* arc = std::get_if<OxGeCircArc2d>(&piece);
  return arc != nullptr && arc->isClosed();
}

// Rings taken from the pieces in order (see buildClosed); false when one does not close.
bool closeRings(std::list<Piece> pieces, std::vector<EvProfileRing>& rings) {
  while (!pieces.empty()) {
    std::vector<Piece> ring{pieces.front()};
    pieces.pop_front();
    const OxGePoint2d first = EvProfileRing::startOf(ring.front());
    while (!isWholeCircle(ring.front()) && !meets(EvProfileRing::endOf(ring.back()), first)) {
      const OxGePoint2d open = EvProfileRing::endOf(ring.back());
      auto next = pieces.begin();
      bool turned = false;
      for (; next != pieces.end(); ++next) {
        if (meets(EvProfileRing::startOf(*next), open)) break;
        if (meets(EvProfileRing::endOf(*next), open)) {
          turned = true;
          break;
        }
      }
      if (next == pieces.end()) return false;
      ring.push_back(turned ? EvProfileRing::reversed(*next) : *next);
      pieces.erase(next);
    }
    rings.emplace_back(std::move(ring));
  }
  return true;
}

GkiPlanarPiece toModeler(const Piece& piece) {
  GkiPlanarPiece out;
  const OxGePoint2d start = EvProfileRing::startOf(piece);
  const OxGePoint2d end = EvProfileRing::endOf(piece);
  out.startX = start.x;
  out.startY = start.y;
  out.endX = end.x;
  out.endY = end.y;
  if (const auto* arc = std::get_if<OxGeCircArc2d>(&piece)) {
    out.arc = true;
    out.centerX = arc->center().x;
    out.centerY = arc->center().y;
    out.counterClockwise = !arc->isClockWise();
  }
  return out;
}

Piece fromModeler(const GkiPlanarPiece& piece) {
  const OxGePoint2d start(piece.startX, piece.startY);
  const OxGePoint2d end(piece.endX, piece.endY);
  if (!piece.arc) return OxGeLineSeg2d(start, end);
  return EvProfileRing::arcThrough(OxGePoint2d(piece.centerX, piece.centerY), start, end, piece.counterClockwise);
}

// A shape curve seen from above; false for a kind a profile does not hold.
bool planPiece(const EvCurveSet& shape, int position, Piece& piece) {
  const OxGeCurve3d& curve = shape.curveAt(position);
  switch (shape.kindAt(position)) {
    case EvCurveSet::Kind::eLine: {
      const auto& line = static_cast<const OxGeLineSeg3d&>(curve);
      piece = OxGeLineSeg2d(line.startPoint().convert2d(), line.endPoint().convert2d());
      return true;
    }
    case EvCurveSet::Kind::eArc:
    case EvCurveSet::Kind::eCircle: {
      const auto& arc = static_cast<const OxGeCircArc3d&>(curve);
      if (!arc.isValid() || !arc.normal().isParallelTo(OxGeVector3d::kZAxis)) return false;
      const bool counterClockwise = arc.normal().z > 0.0;
      const OxGePoint2d centre = arc.center().convert2d();
      if (shape.kindAt(position) == EvCurveSet::Kind::eCircle || arc.isClosed()) {
        piece = OxGeCircArc2d(centre, arc.radius());
        return true;
      }
      piece = EvProfileRing::arcThrough(centre, arc.startPoint().convert2d(), arc.endPoint().convert2d(),
                                        counterClockwise);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

void EvProfile::addRings(const EvProfile& other) {
  m_rings.insert(m_rings.end(), other.m_rings.begin(), other.m_rings.end());
}

OxGeExtents2d EvProfile::extents() const {
  OxGeExtents2d box;
  for (const EvProfileRing& ring : m_rings) box.addExt(ring.extents());
  return box;
}

void EvProfile::transformBy(const OxGeMatrix2d& xform) {
  for (EvProfileRing& ring : m_rings) ring.transformBy(xform);
}

void EvProfile::transformBy(const OxGeMatrix3d& xform) { transformBy(OxGeMatrix2d::fromMatrix3d(xform)); }

std::vector<GkiPlanarLoop> EvProfile::toPlanarLoops() const {
  std::vector<GkiPlanarLoop> loops;
  loops.reserve(m_rings.size());
  for (const EvProfileRing& ring : m_rings) {
    GkiPlanarLoop loop;
    for (const Piece& piece : ring.pieces()) loop.push_back(toModeler(piece));
    loops.push_back(std::move(loop));
  }
  return loops;
}

std::unique_ptr<EvProfile> EvProfile::offset(double distance) const {
  const std::vector<GkiPlanarLoop> loops = toPlanarLoops();
  std::vector<GkiPlanarLoop> grown;
  if (gkiOffsetPlanarLoops(loops, distance, grown) != GkiStatus::kOk) return nullptr;
  auto result = std::make_unique<EvProfile>();
  for (const GkiPlanarLoop& loop : grown) {
    std::vector<Piece> pieces;
    for (const GkiPlanarPiece& piece : loop) pieces.push_back(fromModeler(piece));
    result->addRing(EvProfileRing(std::move(pieces)));
  }
  return result;
}

std::unique_ptr<EvProfile> EvProfile::buildClosed(std::vector<std::unique_ptr<OxGeCurve2d>> curves) {
  std::list<Piece> pieces;
  for (const std::unique_ptr<OxGeCurve2d>& curve : curves) {
    if (const auto* segment = dynamic_cast<const OxGeLineSeg2d*>(curve.get())) pieces.emplace_back(*segment);
    else if (const auto* arc = dynamic_cast<const OxGeCircArc2d*>(curve.get()); arc && arc->isValid())
      pieces.emplace_back(*arc);
    else return nullptr;
  }
  std::vector<EvProfileRing> rings;
  if (pieces.empty() || !closeRings(std::move(pieces), rings)) return nullptr;
  auto profile = std::make_unique<EvProfile>();
  profile->m_rings = std::move(rings);
  return profile;
}

std::unique_ptr<EvProfile> EvProfile::fromCurveSet(const EvCurveSet& shape) {
  std::list<Piece> pieces;
  for (int i = 0; i < shape.contentCount(); ++i) {
    Piece piece;
    if (!planPiece(shape, i, piece)) return nullptr;
    pieces.push_back(std::move(piece));
  }
  std::vector<EvProfileRing> rings;
  if (pieces.empty() || !closeRings(std::move(pieces), rings)) return nullptr;
  auto profile = std::make_unique<EvProfile>();
  profile->m_rings = std::move(rings);
  return profile;
}
