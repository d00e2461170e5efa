// EvCurveSet.cpp — copying, checking and filing the curves of a shape object.
#include "ev/EvCurveSet.h"

#include <numbers>

#include "ox/OxDbArc.h"
#include "ox/OxDbCircle.h"
#include "ox/OxDbCurveFiling.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbEllipse.h"
#include "ox/OxDbFilerLimits.h"
#include "ox/OxDbLine.h"
#include "ox/OxDbSpline.h"

namespace {

// The smallest stream form of one curve: kind, colour and two points (a straight piece).
constexpr std::size_t kMinCurveBytes = 2 + 3 + 2 * 25;

}  // namespace

// Each curve has a single owner, so copying means cloning. The clones are gathered in a local
// vector first, so if a clone throws, this set still holds its old curves. The copy constructor
// runs through here as well.
EvCurveSet& EvCurveSet::operator=(const EvCurveSet& other) {
  if (&other == this) return *this;
  std::vector<Entry> copies;
  copies.reserve(other.m_entries.size());
  for (const Entry& entry : other.m_entries) copies.push_back({entry.kind, entry.color, entry.curve->clone()});
  m_entries = std::move(copies);
  return *this;
}

bool EvCurveSet::isValid() const {
  for (const Entry& entry : m_entries) {
    // The casts below rest on the kind matching the class of the stored curve. The add methods
    // keep that pairing, since each sets both together; a new kind needs the same care here and in
    // dwgOutFields.
    const bool circular = entry.kind == Kind::eArc || entry.kind == Kind::eCircle;
    if (circular && !static_cast<const OxGeCircArc3d&>(*entry.curve).isValid()) return false;
    if (entry.kind == Kind::eEllipse && !static_cast<const OxGeEllipArc3d&>(*entry.curve).isValid()) return false;
    if (entry.kind == Kind::eSpline && !static_cast<const OxGeNurbCurve3d&>(*entry.curve).isValid()) return false;
    // The length is asked only after the curve passed its own check. A length exactly equal to the
    // tolerance already fails.
    if (entry.curve->length() <= OxGeContext::gTol.equalPoint()) return false;
  }
  return true;
}

void EvCurveSet::addLine(const OxGeLineSeg3d& line, std::int16_t colorIndex) {
  m_entries.push_back({Kind::eLine, colorIndex, line.clone()});
}

void EvCurveSet::addArc(const OxGeCircArc3d& arc, std::int16_t colorIndex) {
  m_entries.push_back({Kind::eArc, colorIndex, arc.clone()});
}

void EvCurveSet::addCircle(const OxGeCircArc3d& circle, std::int16_t colorIndex) {
  // The angles are changed on a copy, so the caller's arc keeps its own. An arc from 0 to pi/2 is
  // stored as the full turn from 0 to 2 pi.
  auto whole = std::make_unique<OxGeCircArc3d>(circle);
  whole->setAngles(0.0, 2.0 * std::numbers::pi);
  m_entries.push_back({Kind::eCircle, colorIndex, std::move(whole)});
}

void EvCurveSet::addEllipse(const OxGeEllipArc3d& ellipse, std::int16_t colorIndex) {
  m_entries.push_back({Kind::eEllipse, colorIndex, ellipse.clone()});
}

void EvCurveSet::addSpline(const OxGeNurbCurve3d& spline, std::int16_t colorIndex) {
  m_entries.push_back({Kind::eSpline, colorIndex, spline.clone()});
}

Oxad::ErrorStatus EvCurveSet::addCurve(const OxDbCurve& entity) {
  const std::int16_t color = entity.colorIndex();
  if (const OxDbLine* line = OxDbLine::cast(&entity)) {
    addLine(line->line(), color);
  } else if (const OxDbArc* arc = OxDbArc::cast(&entity)) {
    addArc(static_cast<const OxGeCircArc3d&>(arc->geCurve()), color);
  } else if (const OxDbCircle* circle = OxDbCircle::cast(&entity)) {
    addCircle(static_cast<const OxGeCircArc3d&>(circle->geCurve()), color);
  } else if (const OxDbEllipse* ellipse = OxDbEllipse::cast(&entity)) {
    addEllipse(ellipse->ellipse(), color);
  } else if (const OxDbSpline* spline = OxDbSpline::cast(&entity)) {
    addSpline(spline->spline(), color);
  } else {
    return Oxad::eWrongObjectType;
  }
  return Oxad::eOk;
}

// Count, kind, colour and geometry must be written in the order dwgInFields reads them. The filer
// holds on to an error, so one status answer at the end covers all the writes.
Oxad::ErrorStatus EvCurveSet::dwgOutFields(OxDbDwgFiler* filer) const {
  filer->writeUInt32(static_cast<std::uint32_t>(m_entries.size()));
  for (const Entry& entry : m_entries) {
    // The enumerator's number goes into the record, so renumbering Kind would make existing
    // drawings read as other curves.
    filer->writeUInt8(static_cast<std::uint8_t>(entry.kind));
    filer->writeInt16(entry.color);
    switch (entry.kind) {
      case Kind::eLine:
        OxDbCurveFiling::writeLine(filer, static_cast<const OxGeLineSeg3d&>(*entry.curve));
        break;
      case Kind::eArc:
      // Both kinds share one geometry form, and only the kind byte tells them apart on reading.
      case Kind::eCircle:
        OxDbCurveFiling::writeArc(filer, static_cast<const OxGeCircArc3d&>(*entry.curve));
        break;
      case Kind::eEllipse:
        OxDbCurveFiling::writeEllipse(filer, static_cast<const OxGeEllipArc3d&>(*entry.curve));
        break;
      case Kind::eSpline:
        OxDbCurveFiling::writeSpline(filer, static_cast<const OxGeNurbCurve3d&>(*entry.curve));
        break;
    }
  }
  return filer->filerStatus();
}

Oxad::ErrorStatus EvCurveSet::dwgInFields(OxDbDwgFiler* filer) {
  std::uint32_t n = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt32(&n); es != Oxad::eOk) return es;
  // Checked before reserve(), so a damaged count does not decide how much memory is requested.
  // With at least 55 bytes per curve, a count of 100 needs 5,500 bytes.
  if (!oxdbCheckCount(filer, n, kMinCurveBytes)) return filer->filerStatus();
  // Curves collect in a separate set, so a failure halfway leaves this one unchanged.
  EvCurveSet read;
  read.m_entries.reserve(n);
  for (std::uint32_t i = 0; i < n && filer->filerStatus() == Oxad::eOk; ++i) {
    std::uint8_t kind = 0;
    std::int16_t color = 0;
    filer->readUInt8(&kind);
    filer->readInt16(&color);
    // Kind has a fixed underlying type, so casting any byte is well defined, and values outside 1
    // to 5 reach the default case.
    switch (static_cast<Kind>(kind)) {
      case Kind::eLine: {
        OxGeLineSeg3d line;
        if (OxDbCurveFiling::readLine(filer, line) == Oxad::eOk) read.addLine(line, color);
        break;
      }
      case Kind::eArc:
      case Kind::eCircle: {
        OxGeCircArc3d arc;
        // This leaves only the switch; the loop condition then decides from the filer's status
        // whether another curve is read.
        if (OxDbCurveFiling::readArc(filer, arc) != Oxad::eOk) break;
        if (static_cast<Kind>(kind) == Kind::eArc) {
          read.addArc(arc, color);
        } else {
          // addCircle sets the full turn again, whatever angles the record held.
          read.addCircle(arc, color);
        }
        break;
      }
      case Kind::eEllipse: {
        OxGeEllipArc3d ellipse;
        if (OxDbCurveFiling::readEllipse(filer, ellipse) == Oxad::eOk) read.addEllipse(ellipse, color);
        break;
      }
      case Kind::eSpline: {
        OxGeNurbCurve3d spline;
        if (OxDbCurveFiling::readSpline(filer, spline) == Oxad::eOk) read.addSpline(spline, color);
        break;
      }
      default:
        // Nothing tells how long an unknown curve's data is, so the next one cannot be found. The
        // error ends the loop and prevents the replacement below.
        filer->setError(Oxad::eFilerError, L"a curve of an unknown kind");
    }
  }
  if (filer->filerStatus() == Oxad::eOk) *this = std::move(read);
  return filer->filerStatus();
}
