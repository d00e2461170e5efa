// EvCurveSet.h — the framework's shape object: an owned set of curves with their colours.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "ox/OxGeCircArc3d.h"
#include "ox/OxGeEllipArc3d.h"
#include "ox/OxGeLineSeg3d.h"
#include "ox/OxGeNurbCurve3d.h"
#include "ox/OxadErrorStatus.h"

class OxDbCurve;
class OxDbDwgFiler;

// What view definitions keep as pipe shapes and structure outlines: straight pieces,
// circular arcs, circles, elliptical arcs and splines, each with a host colour index,
// in the order they were added. Copies are deep. The stream form is a UInt32 count,
// then per curve its kind, its colour and its geometry in the curve entities' form;
// kinds 1 and 2 are the ones the earliest records hold, and read as before. A reader
// refuses a count its record cannot hold and a kind it does not know.
class EvCurveSet {
public:
  enum class Kind : std::uint8_t { eLine = 1, eArc = 2, eCircle = 3, eEllipse = 4, eSpline = 5 };

  EvCurveSet() = default;
  EvCurveSet(const EvCurveSet& other) { *this = other; }
  EvCurveSet& operator=(const EvCurveSet& other);
  EvCurveSet(EvCurveSet&&) noexcept = default;
  EvCurveSet& operator=(EvCurveSet&&) noexcept = default;

  // How many curves the set holds (0 when empty).
  int contentCount() const { return static_cast<int>(m_entries.size()); }
  // The framework's validity answer: every curve is a proper curve (a piece of some
  // length, an arc with a radius). An empty set is valid.
  bool isValid() const;
  void clear() { m_entries.clear(); }

  void addLine(const OxGeLineSeg3d& line, std::int16_t colorIndex);
  void addArc(const OxGeCircArc3d& arc, std::int16_t colorIndex);
  // A circle is the whole turn of the given arc.
  void addCircle(const OxGeCircArc3d& circle, std::int16_t colorIndex);
  void addEllipse(const OxGeEllipArc3d& ellipse, std::int16_t colorIndex);
  void addSpline(const OxGeNurbCurve3d& spline, std::int16_t colorIndex);
  // The curve of a line, arc, circle, ellipse or spline entity in the entity's colour
  // index; eWrongObjectType, adding nothing, for another kind of curve.
  Oxad::ErrorStatus addCurve(const OxDbCurve& entity);
  Kind kindAt(int position) const { return m_entries.at(static_cast<std::size_t>(position)).kind; }
  const OxGeCurve3d& curveAt(int position) const { return *m_entries.at(static_cast<std::size_t>(position)).curve; }
  std::int16_t colorAt(int position) const { return m_entries.at(static_cast<std::size_t>(position)).color; }

  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const;
  // Replaces the content by the record's; on an error the set keeps what it held.
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer);

private:
  struct Entry {
    Kind kind;
    std::int16_t color;
    std::unique_ptr<OxGeCurve3d> curve;
  };
  std::vector<Entry> m_entries;
};
