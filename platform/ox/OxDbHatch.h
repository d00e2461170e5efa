// OxDbHatch.h — the host's hatch: closed loops of plane edges filled with a pattern.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ox/OxDbEntity.h"
#include "ox/OxGeCurve2d.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxGeVector3d.h"

// A hatch fills the area its loops bound. A loop is a chain of plane edges (segments and
// circular arcs) that must close: each edge starts where the one before ends and the last
// ends where the first starts. The pattern is user-defined (lines at the spacing, crossed
// when double), predefined or custom by name; the predefined "SOLID" fills the area. Drawn
// temporarily by display code; only evaluated hatches (loops checked) are drawn.
//
// Filing: from record version 1 the hatch files its linetype, linetype scale and
// lineweight, its plane, style, pattern and loops; a record of version 0 (written before)
// reads as a hatch without loops. A read hatch is
// evaluated again when it was evaluated when written, so only loops that close are drawn.
class OxDbHatch : public OxDbEntity {
  OX_DECLARE_MEMBERS(OxDbHatch)
public:
  enum PatternType { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };
  enum HatchStyle { kNormal = 0, kOuter = 1, kIgnore = 2 };
  enum LoopType { kDefault = 0, kExternal = 1, kPolyline = 2, kDerived = 4 };
  enum EdgeType { kLine = 1, kCirArc = 2 };

  struct Loop {
    int type = kDefault;
    std::vector<std::unique_ptr<OxGeCurve2d>> edges;
  };

  static OxRxObject* create() { return new OxDbHatch; }
  OxDbHatch() = default;

  // Takes the edges over; eInvalidInput when the counts differ, an edge is null or of
  // another kind than its type says, or there is no edge.
  Oxad::ErrorStatus appendLoop(int loopType, std::vector<std::unique_ptr<OxGeCurve2d>> edges,
                               const std::vector<int>& edgeTypes);
  int numLoops() const { return static_cast<int>(m_loops.size()); }
  const Loop& loopAt(int index) const { return m_loops.at(static_cast<std::size_t>(index)); }

  const OxGePoint2d& origin() const { return m_origin; }
  void setOrigin(const OxGePoint2d& origin) { m_origin = origin; }
  const OxGeVector3d& normal() const { return m_normal; }
  void setNormal(const OxGeVector3d& normal) { m_normal = normal; }
  double elevation() const { return m_elevation; }
  void setElevation(double elevation) { m_elevation = elevation; }
  // The loops lie in the plane of the normal: a loop point (x, y) at the elevation is the
  // world point this matrix gives for (x, y, elevation), the plane's x axis that of the
  // host's arbitrary-axis rule (the identity for the Z normal).
  OxGeMatrix3d planeToWorld() const;
  HatchStyle hatchStyle() const { return m_style; }
  void setHatchStyle(HatchStyle style) { m_style = style; }

  PatternType patternType() const { return m_patternType; }
  const std::wstring& patternName() const { return m_patternName; }
  // A predefined or custom pattern needs a name: eInvalidInput without one.
  Oxad::ErrorStatus setPattern(PatternType type, const std::wstring& name);
  double patternAngle() const { return m_patternAngle; }
  void setPatternAngle(double angle) { m_patternAngle = angle; }
  double patternScale() const { return m_patternScale; }
  void setPatternScale(double scale) { m_patternScale = scale; }
  double patternSpacing() const { return m_patternSpacing; }
  void setPatternSpacing(double spacing) { m_patternSpacing = spacing; }
  bool patternDouble() const { return m_patternDouble; }
  void setPatternDouble(bool on) { m_patternDouble = on; }
  bool isSolidFill() const { return m_patternType == kPreDefined && m_patternName == L"SOLID"; }

  // Checks that every loop closes within the point tolerance: eOk and evaluated, else
  // eInvalidInput (also without loops) and not evaluated.
  Oxad::ErrorStatus evaluateHatch();
  bool isEvaluated() const { return m_evaluated; }

  // The loops' edges moved (plane part of the matrix), the origin with them.
  Oxad::ErrorStatus transformBy(const OxGeMatrix3d& xform) override;
  Oxad::ErrorStatus getGeomExtents(OxGeExtents3d& extents) const override;

  static constexpr std::int16_t kLoopsVersion = 1;
  std::int16_t objectVersion() const override { return kLoopsVersion; }
  // A damaged record (unknown style, pattern type or edge kind, an empty loop, an arc
  // without radius, a value that is no number, a count beyond the input) is eFilerError
  // with the filer's message; a version above ours is eUnsupportedVersion. Either way the
  // hatch keeps its plane, pattern and loops.
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;

private:
  std::vector<Loop> m_loops;
  OxGePoint2d m_origin;
  OxGeVector3d m_normal = OxGeVector3d::kZAxis;
  double m_elevation = 0.0;
  HatchStyle m_style = kNormal;
  PatternType m_patternType = kPreDefined;
  std::wstring m_patternName;
  double m_patternAngle = 0.0;
  double m_patternScale = 1.0;
  double m_patternSpacing = 1.0;
  bool m_patternDouble = false;
  bool m_evaluated = false;
};
