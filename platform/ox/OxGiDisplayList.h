// OxGiDisplayList.h — what a draw left behind: primitives with their traits, in drawing order.
#pragma once
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "ox/OxGePoint3d.h"
#include "ox/OxGiSubEntityTraits.h"

// One drawn primitive. Polylines keep their points (3D; plan drawings read x and y), arcs
// their centre, radius and the counter-clockwise sweep from the start angle to the end
// angle, fills their closed loops, texts their string, position and height. A pushed clip mask keeps the loops whose inside it
// hides until the matching pop.
struct OxGiPrimitive {
  enum class Kind { ePolyline, eArc, eFill, ePushMask, ePopMask,
                    // host entities drawn whole
                    eHatch, eSolid, eBlockReference,
                    // a line of text
                    eText };
  Kind kind = Kind::ePolyline;
  std::vector<OxGePoint3d> points;               // polyline
  bool closed = false;                           // polyline
  std::vector<std::vector<OxGePoint3d>> loops;   // fill, mask
  OxGePoint3d center;                            // arc
  double radius = 0.0;                           // arc
  double startAngle = 0.0;                       // arc
  double endAngle = 0.0;                         // arc
  double width = 0.0;                            // polyline with width (0: thin)
  OxGiSubEntityTraits traits;

  // Host entities drawn whole. A lightweight polyline is a polyline whose vertices keep
  // their bulges (`points` then hold the arcs followed at small steps; `bulges` one per
  // vertex); a hatch keeps its loops (arcs followed) and pattern; a 3D solid and a block
  // reference their box, a block reference also its block, position, scale and rotation.
  std::vector<double> bulges;                    // lightweight polyline
  std::wstring pattern;                          // hatch, fill: pattern name ("" user-defined or plain)
  double patternAngle = 0.0;                     // hatch, fill: radians
  bool patternDouble = false;                    // hatch, fill: user-defined lines crossed
  OxGePoint3d minPoint, maxPoint;                // solid, block reference
  OxDbObjectId blockId;                          // block reference
  OxGePoint3d position;                          // block reference
  OxGePoint3d scale{1.0, 1.0, 1.0};              // block reference
  double rotation = 0.0;                         // block reference
  std::wstring material;                         // solid, block reference: the entity's material
  // A pushed mask that keeps what lies inside its loops (a view clip) instead of hiding it.
  bool keepInside = false;
  OxGePoint3d hatchOrigin;                       // hatch fill: where the pattern starts
  // A solid made for this draw only (in no drawing): `loops` then hold its edges, each an
  // open chain of points, besides its box.
  bool transient = false;                        // solid
  // A text: `text` standing on its baseline from `position`, `height` high (drawing units),
  // turned by `rotation`.
  std::wstring text;                             // text
  double height = 0.0;                           // text
};

// The host's display list of one draw: the SVG writer and the tests read it.
class OxGiDisplayList {
public:
  void append(OxGiPrimitive primitive) { m_primitives.push_back(std::move(primitive)); }
  const std::vector<OxGiPrimitive>& primitives() const { return m_primitives; }
  std::size_t size() const { return m_primitives.size(); }
  bool empty() const { return m_primitives.empty(); }
  // The primitive appended last (the list must not be empty).
  OxGiPrimitive& last() { return m_primitives.back(); }
  void clear() { m_primitives.clear(); }
  // Room for `more` primitives beyond those held, so that a large draw does not move the
  // list again and again; the room at least doubles, so repeated calls stay linear.
  void reserveMore(std::size_t more) {
    const std::size_t needed = m_primitives.size() + more;
    if (needed > m_primitives.capacity()) m_primitives.reserve(std::max(needed, 2 * m_primitives.capacity()));
  }
  // The primitives of one kind drawn with one component (-1: any component).
  std::vector<const OxGiPrimitive*> select(OxGiPrimitive::Kind kind, int component = -1) const;

private:
  std::vector<OxGiPrimitive> m_primitives;
};
