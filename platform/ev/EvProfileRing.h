// EvProfileRing.h — one closed ring of a planar profile: segments and circular arcs end to end.
#pragma once
#include <variant>
#include <vector>

#include "ox/OxGeCircArc2d.h"
#include "ox/OxGeExtents2d.h"
#include "ox/OxGeLineSeg2d.h"

class OxGeMatrix2d;

// The boundary of one region of a profile (a cross-section, a plan outline): its pieces
// in order, each starting where the one before ends and the last ending where the first
// starts. A whole circle is a ring of one arc. A plain value.
class EvProfileRing {
public:
  using Piece = std::variant<OxGeLineSeg2d, OxGeCircArc2d>;

  EvProfileRing() = default;
  explicit EvProfileRing(std::vector<Piece> pieces) : m_pieces(std::move(pieces)) {}

  int pieceCount() const { return static_cast<int>(m_pieces.size()); }
  const std::vector<Piece>& pieces() const { return m_pieces; }
  // The box around every piece (an arc's own extent, not only its ends); invalid when empty.
  OxGeExtents2d extents() const;
  // Rigid motions, mirrorings and uniform scalings; a mirroring turns the arcs' sense.
  void transformBy(const OxGeMatrix2d& xform);

  static OxGePoint2d startOf(const Piece& piece);
  static OxGePoint2d endOf(const Piece& piece);
  // The same piece run the other way.
  static Piece reversed(const Piece& piece);
  // The arc about `center` from `start` to `end` (the whole circle when they meet),
  // counter-clockwise unless `counterClockwise` is false.
  static OxGeCircArc2d arcThrough(const OxGePoint2d& center, const OxGePoint2d& start, const OxGePoint2d& end,
                                  bool counterClockwise);

private:
  std::vector<Piece> m_pieces;
};
