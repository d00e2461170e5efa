// EvProfile.cpp — building, measuring, moving and offsetting planar profiles.
#include "ev/EvProfile.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <mutex>
#include <optional>

#include "ev/EvCurveSet.h"
#include "ox/OxGeCircArc3d.h"
#include "ox/OxGeLineSeg3d.h"
#include "ox/OxGeMatrix2d.h"
#include "ox/OxGeMatrix3d.h"
#include "solid/GkiPlanarOffset.h"

namespace {

using Piece = EvPlanRing::Piece;

// The tolerance bridges rounding between curves that were computed apart. Two ends that pass this
// test count as one point, and the ring later keeps just the start of the following piece.
bool meets(const OxGePoint2d& a, const OxGePoint2d& b) { return a.distanceTo(b) <= OxGeContext::gTol.equalPoint(); }

// A full circle is a finished ring by itself, so closeRings must not look for a neighbour to join
// to it.
bool isWholeCircle(const Piece& piece) {
  const auto* arc = std::get_if<OxGeCircArc2d>(&piece);
  return arc != nullptr && arc->isClosed();
}

// Rings taken from the pieces in order (see buildClosed); false when one does not close.
bool closeRings(std::list<Piece> pieces, std::vector<EvPlanRing>& rings) {
  // The first remaining piece seeds a ring, and the inner loop either takes one more piece out of
  // the list or gives up, so the work ends. For segments (0,0)-(1,0), (1,1)-(1,0) and (1,1)-(0,0),
  // the open end (1,0) meets the end of the second, which is turned round; the third then starts
  // at (1,1) and closes at (0,0).
  while (!pieces.empty()) {
    std::vector<Piece> ring{pieces.front()};
    pieces.pop_front();
    const OxGePoint2d first = EvPlanRing::startOf(ring.front());
    while (!isWholeCircle(ring.front()) && !meets(EvPlanRing::endOf(ring.back()), first)) {
      const OxGePoint2d open = EvPlanRing::endOf(ring.back());
      auto next = pieces.begin();
      bool turned = false;
      for (; next != pieces.end(); ++next) {
        // The start is tested before the end, so a piece that touches the open point with both
        // ends keeps its direction. Where several pieces meet at one point, list order decides and
        // not geometry.
        if (meets(EvPlanRing::startOf(*next), open)) break;
        if (meets(EvPlanRing::endOf(*next), open)) {
          turned = true;
          break;
        }
      }
      // One dead end fails the whole set. Rings closed before it are still in `rings`, so a caller
      // must discard them on false.
      if (next == pieces.end()) return false;
      // The piece is copied or reversed before the erase, which invalidates `next`.
      ring.push_back(turned ? EvPlanRing::reversed(*next) : *next);
      pieces.erase(next);
    }
    rings.emplace_back(std::move(ring));
  }
  return true;
}

// An arc travels as its ends, centre and direction, with no radius. fromModeler recovers the
// radius from the centre and the start.
GkiPlanarPiece toModeler(const Piece& piece) {
  GkiPlanarPiece out;
  const OxGePoint2d start = EvPlanRing::startOf(piece);
  const OxGePoint2d end = EvPlanRing::endOf(piece);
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

// An arc whose ends coincide comes back as a whole circle, because arcThrough reads meeting ends
// that way.
Piece fromModeler(const GkiPlanarPiece& piece) {
  const OxGePoint2d start(piece.startX, piece.startY);
  const OxGePoint2d end(piece.endX, piece.endY);
  if (!piece.arc) return OxGeLineSeg2d(start, end);
  return EvPlanRing::arcThrough(OxGePoint2d(piece.centerX, piece.centerY), start, end, piece.counterClockwise);
}

// A shape curve seen from above; false for a kind a profile does not hold.
bool planPiece(const EvCurveSet& shape, int position, Piece& piece) {
  const OxGeCurve3d& curve = shape.curveAt(position);
  switch (shape.kindAt(position)) {
    case EvCurveSet::Kind::eLine: {
      // The cast is unchecked and relies on kindAt naming the curve's real type.
      const auto& line = static_cast<const OxGeLineSeg3d&>(curve);
      piece = OxGeLineSeg2d(line.startPoint().convert2d(), line.endPoint().convert2d());
      return true;
    }
    case EvCurveSet::Kind::eArc:
    case EvCurveSet::Kind::eCircle: {
      const auto& arc = static_cast<const OxGeCircArc3d&>(curve);
      // A tilted arc would look like an ellipse from above, which a Piece cannot hold. The
      // parallel test lets through normals along both +Z and -Z.
      if (!arc.isValid() || !arc.normal().isParallelTo(OxGeVector3d::kZAxis)) return false;
      // An arc runs counter-clockwise about its own normal, so one with a normal along -Z appears
      // clockwise from above.
      const bool counterClockwise = arc.normal().z > 0.0;
      const OxGePoint2d centre = arc.center().convert2d();
      // A full circle is built from centre and radius alone; the direction found above is not used
      // for it.
      if (shape.kindAt(position) == EvCurveSet::Kind::eCircle || arc.isClosed()) {
        piece = OxGeCircArc2d(centre, arc.radius());
        return true;
      }
      piece = EvPlanRing::arcThrough(centre, arc.startPoint().convert2d(), arc.endPoint().convert2d(),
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
  for (const EvPlanRing& ring : m_rings) box.addExt(ring.extents());
  return box;
}

void EvProfile::transformBy(const OxGeMatrix2d& xform) {
  for (EvPlanRing& ring : m_rings) ring.transformBy(xform);
}

void EvProfile::transformBy(const OxGeMatrix3d& xform) { transformBy(OxGeMatrix2d::fromMatrix3d(xform)); }

std::vector<GkiPlanarLoop> EvProfile::toPlanarLoops() const {
  std::vector<GkiPlanarLoop> loops;
  loops.reserve(m_rings.size());
  for (const EvPlanRing& ring : m_rings) {
    GkiPlanarLoop loop;
    // The loop gets one piece per vertex, so a circle reaches the modeler as two half arcs.
    for (const Piece& piece : ring.pieces()) loop.push_back(toModeler(piece));
    loops.push_back(std::move(loop));
  }
  return loops;
}

namespace {

// Offsets already made, by their input: a network draws the same few cross-sections
// (one per catalog size) thousands of times, and the modeler's offset is the dearest step
// of a pipe's plan draw. The key is the distance and every ring's vertices, so a hit is
// the same input; an offset that failed is kept as none. Bounded: cleared when full.
class OffsetMemo {
public:
  using Key = std::vector<double>;
  using Rings = std::optional<std::vector<EvPlanRing>>;

  // The memo is shared by the threads of the process, which is why find and keep lock.
  static OffsetMemo& instance() {
    static OffsetMemo memo;
    return memo;
  }
  // The vertex count ahead of each ring keeps different splits apart: rings of 3 and 1 vertices
  // give a key as long as rings of 1 and 3, but the counts differ. Coordinates enter exactly, so
  // the same section moved elsewhere is another key.
  static Key keyOf(const std::vector<EvPlanRing>& rings, double distance) {
    Key key{distance};
    for (const EvPlanRing& ring : rings) {
      key.push_back(static_cast<double>(ring.size()));
      for (const EvPlanRing::Vertex& v : ring.vertices()) key.insert(key.end(), {v.point.x, v.point.y, v.bulge});
    }
    return key;
  }
  // The return value tells whether the input was seen, not whether its offset succeeded: a
  // remembered failure returns true with `rings` empty. The result is copied out under the lock,
  // so a later clear cannot touch it.
  bool find(const Key& key, Rings& rings) const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_made.find(key);
    if (found == m_made.end()) return false;
    rings = found->second;
    return true;
  }
  void keep(Key key, const Rings& rings) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_made.size() >= kCapacity) m_made.clear();
    // If two threads made the same offset at once, emplace leaves the first entry in place.
    m_made.emplace(std::move(key), rings);
  }

private:
  static constexpr std::size_t kCapacity = 1024;
  mutable std::mutex m_mutex;
  std::map<Key, Rings> m_made;
};

}  // namespace

// The modeler runs outside the memo's lock, so a slow offset does not hold up other lookups; the
// price is that two threads may compute the same one.
std::unique_ptr<EvProfile> EvProfile::offset(double distance) const {
  OffsetMemo& memo = OffsetMemo::instance();
  OffsetMemo::Key key = OffsetMemo::keyOf(m_rings, distance);
  // A number that is not finite has no order: such an input is offset but not kept.
  const bool keyed = std::all_of(key.begin(), key.end(), [](double v) { return std::isfinite(v); });
  OffsetMemo::Rings rings;
  if (!keyed || !memo.find(key, rings)) {
    const std::vector<GkiPlanarLoop> loops = toPlanarLoops();
    std::vector<GkiPlanarLoop> grown;
    if (gkiOffsetPlanarLoops(loops, distance, grown) == GkiStatus::kOk) {
      // This marks success before any loop is read, so an offset with no loops gives an empty
      // profile rather than null.
      rings.emplace();
      for (const GkiPlanarLoop& loop : grown) {
        std::vector<Piece> pieces;
        for (const GkiPlanarPiece& piece : loop) pieces.push_back(fromModeler(piece));
        rings->push_back(EvPlanRing(std::move(pieces)));
      }
    }
    // Failures are stored too, which spares a repeated modeler call. `rings` is passed by
    // reference and copied because it is still needed below.
    if (keyed) memo.keep(std::move(key), rings);
  }
  if (!rings) return nullptr;
  auto result = std::make_unique<EvProfile>();
  result->m_rings = std::move(*rings);
  return result;
}

// The curves are held by value and copied into pieces, so they are freed on every return path,
// failures included. A null entry fails both casts and gives null like an unsupported kind.
std::unique_ptr<EvProfile> EvProfile::buildClosed(std::vector<std::unique_ptr<OxGeCurve2d>> curves) {
  std::list<Piece> pieces;
  for (const std::unique_ptr<OxGeCurve2d>& curve : curves) {
    if (const auto* segment = dynamic_cast<const OxGeLineSeg2d*>(curve.get())) pieces.emplace_back(*segment);
    else if (const auto* arc = dynamic_cast<const OxGeCircArc2d*>(curve.get()); arc && arc->isValid())
      pieces.emplace_back(*arc);
    else return nullptr;
  }
  std::vector<EvPlanRing> rings;
  // No curves at all gives null, not an empty profile.
  if (pieces.empty() || !closeRings(std::move(pieces), rings)) return nullptr;
  auto profile = std::make_unique<EvProfile>();
  profile->m_rings = std::move(rings);
  return profile;
}

std::unique_ptr<EvProfile> EvProfile::fromCurveSet(const EvCurveSet& shape) {
  std::list<Piece> pieces;
  for (int i = 0; i < shape.contentCount(); ++i) {
    Piece piece;
    // A single curve that planPiece refuses rejects the whole shape.
    if (!planPiece(shape, i, piece)) return nullptr;
    pieces.push_back(std::move(piece));
  }
  std::vector<EvPlanRing> rings;
  if (pieces.empty() || !closeRings(std::move(pieces), rings)) return nullptr;
  auto profile = std::make_unique<EvProfile>();
  profile->m_rings = std::move(rings);
  return profile;
}
