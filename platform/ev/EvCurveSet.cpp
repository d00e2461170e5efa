// EvCurveSet.cpp — copying, checking and filing the curves of a shape object.
#include "ev/EvCurveSet.h"

#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"

namespace {

// The smallest stream form of one curve: kind, colour and two points (a straight piece).
constexpr std::size_t kMinCurveBytes = 2 + 3 + 2 * 25;

}  // namespace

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
    if (entry.kind == Kind::eArc && !static_cast<const OxGeCircArc3d&>(*entry.curve).isValid()) return false;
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

Oxad::ErrorStatus EvCurveSet::dwgOutFields(OxDbDwgFiler* filer) const {
  filer->writeUInt32(static_cast<std::uint32_t>(m_entries.size()));
  for (const Entry& entry : m_entries) {
    filer->writeUInt8(static_cast<std::uint8_t>(entry.kind));
    filer->writeInt16(entry.color);
    if (entry.kind == Kind::eLine) {
      const auto& line = static_cast<const OxGeLineSeg3d&>(*entry.curve);
      filer->writePoint3d(line.startPoint());
      filer->writePoint3d(line.endPoint());
      continue;
    }
    const auto& arc = static_cast<const OxGeCircArc3d&>(*entry.curve);
    filer->writePoint3d(arc.center());
    filer->writeVector3d(arc.normal());
    filer->writeVector3d(arc.refVec());
    filer->writeDouble(arc.radius());
    filer->writeDouble(arc.startAng());
    filer->writeDouble(arc.endAng());
  }
  return filer->filerStatus();
}

Oxad::ErrorStatus EvCurveSet::dwgInFields(OxDbDwgFiler* filer) {
  std::uint32_t n = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt32(&n); es != Oxad::eOk) return es;
  if (!oxdbCheckCount(filer, n, kMinCurveBytes)) return filer->filerStatus();
  EvCurveSet read;
  read.m_entries.reserve(n);
  for (std::uint32_t i = 0; i < n && filer->filerStatus() == Oxad::eOk; ++i) {
    std::uint8_t kind = 0;
    std::int16_t color = 0;
    filer->readUInt8(&kind);
    filer->readInt16(&color);
    if (kind == static_cast<std::uint8_t>(Kind::eLine)) {
      OxGePoint3d start;
      OxGePoint3d end;
      filer->readPoint3d(&start);
      filer->readPoint3d(&end);
      read.addLine(OxGeLineSeg3d(start, end), color);
    } else if (kind == static_cast<std::uint8_t>(Kind::eArc)) {
      OxGePoint3d center;
      OxGeVector3d normal;
      OxGeVector3d refVec;
      double radius = 0.0;
      double startAng = 0.0;
      double endAng = 0.0;
      filer->readPoint3d(&center);
      filer->readVector3d(&normal);
      filer->readVector3d(&refVec);
      filer->readDouble(&radius);
      filer->readDouble(&startAng);
      filer->readDouble(&endAng);
      read.addArc(OxGeCircArc3d(center, normal, refVec, radius, startAng, endAng), color);
    } else {
      filer->setError(Oxad::eFilerError, L"a curve of an unknown kind");
    }
  }
  if (filer->filerStatus() == Oxad::eOk) *this = std::move(read);
  return filer->filerStatus();
}
