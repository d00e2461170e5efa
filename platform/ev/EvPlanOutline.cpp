// EvPlanOutline.cpp — plan outlines and their filing as owned sub-objects.
#include "ev/EvPlanOutline.h"

#include <algorithm>

#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"

bool EvPlanOutline::isUsable() const {
  return std::any_of(m_rings.begin(), m_rings.end(), [](const EvPlanRing& ring) { return ring.isUsable(); });
}

void EvPlanOutline::transformBy(const OxGeMatrix2d& xform) {
  for (EvPlanRing& ring : m_rings) ring.transformBy(xform);
}

Oxad::ErrorStatus EvPlanOutline::writeOwned(OxDbDwgFiler* filer, const EvPlanOutline* outline) {
  if (outline == nullptr) return filer->writeString(std::wstring());
  filer->writeString(kClassName);
  filer->writeUInt32(static_cast<std::uint32_t>(outline->m_rings.size()));
  for (const EvPlanRing& ring : outline->m_rings) {
    filer->writeUInt32(static_cast<std::uint32_t>(ring.size()));
    for (const EvPlanRing::Vertex& vertex : ring.vertices()) {
      filer->writePoint2d(vertex.point);
      filer->writeDouble(vertex.bulge);
    }
  }
  return filer->filerStatus();
}

Oxad::ErrorStatus EvPlanOutline::readOwned(OxDbDwgFiler* filer, std::unique_ptr<EvPlanOutline>& outline) {
  std::wstring className;
  if (const Oxad::ErrorStatus es = filer->readString(&className); es != Oxad::eOk) return es;
  if (className.empty()) {
    outline.reset();
    return Oxad::eOk;
  }
  if (className != kClassName) {
    filer->setError(Oxad::eFilerError, L"an owned outline of another class");
    return filer->filerStatus();
  }
  const std::size_t vertexBytes = oxdbMinItemBytes(OxDbItem::kPoint2d) + oxdbMinItemBytes(OxDbItem::kDouble);
  std::uint32_t ringCount = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt32(&ringCount); es != Oxad::eOk) return es;
  if (!oxdbCheckCount(filer, ringCount, oxdbMinItemBytes(OxDbItem::kUInt32))) return filer->filerStatus();
  auto read = std::make_unique<EvPlanOutline>();
  read->m_rings.reserve(ringCount);
  for (std::uint32_t r = 0; r < ringCount; ++r) {
    std::uint32_t vertexCount = 0;
    if (const Oxad::ErrorStatus es = filer->readUInt32(&vertexCount); es != Oxad::eOk) return es;
    if (!oxdbCheckCount(filer, vertexCount, vertexBytes)) return filer->filerStatus();
    std::vector<EvPlanRing::Vertex> vertices(vertexCount);
    for (EvPlanRing::Vertex& vertex : vertices) {
      filer->readPoint2d(&vertex.point);
      if (const Oxad::ErrorStatus es = filer->readDouble(&vertex.bulge); es != Oxad::eOk) return es;
    }
    read->m_rings.emplace_back(std::move(vertices));
  }
  outline = std::move(read);
  return Oxad::eOk;
}
