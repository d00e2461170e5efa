// PnImpSectionPipeNetwork.cpp — registration of PnImpSectionPipeNetwork, its markers and cut records.
#include "sectionview/PnImpSectionPipeNetwork.h"

PN_DEFINE_IMP_CLASS(PnImpSectionPipeNetwork, PnImpSection)

std::int64_t PnImpSectionPipeNetwork::addMarker(const OxDbObjectId& partId, std::uint32_t cutIndex,
                                                const OxDbObjectId& sectionViewId) {
  const std::int64_t marker = ++m_nextMarker;
  m_markers[marker] = std::make_unique<PnSectionMarker>(PnSectionMarker{partId, cutIndex, sectionViewId});
  return marker;
}

// Numbering goes on from 4 after a clear, so a marker of the pass before never comes back
// as 1, 2 or 3.
void PnImpSectionPipeNetwork::clearMarkers() {
  m_markers.clear();
  m_nextMarker = 3;
}

const PnSectionMarker* PnImpSectionPipeNetwork::marker(std::int64_t marker) const {
  const auto found = m_markers.find(marker);
  return found == m_markers.end() ? nullptr : found->second.get();
}

std::uint32_t PnImpSectionPipeNetwork::getCutPointCount(const OxDbObjectId& partId) const {
  const auto found = m_partCuts.find(partId);
  return found == m_partCuts.end() ? 0U : static_cast<std::uint32_t>(found->second->cutPoints.size());
}

// Not built yet: each answers eNotImplemented and leaves its outputs alone.
Oxad::ErrorStatus PnImpSectionPipeNetwork::recomputeCuts(const PnDbSampleLine*) { return Oxad::eNotImplemented; }

Oxad::ErrorStatus PnImpSectionPipeNetwork::computePartCut(const PnDbSampleLine*, const OxDbObjectId&,
                                                          std::unique_ptr<PnSectionPartCut>&, int) const {
  return Oxad::eNotImplemented;
}

Oxad::ErrorStatus PnImpSectionPipeNetwork::getCutPoint(std::uint32_t, const OxDbObjectId&, std::uint32_t&,
                                                       OxGePoint3d&, double&, OxGeVector3d&) const {
  return Oxad::eNotImplemented;
}

bool PnImpSectionPipeNetwork::getPartSectionPosition(const OxDbObjectId&, OxGePoint3d&, OxGeExtents3d&) const {
  return false;
}

bool PnImpSectionPipeNetwork::getPipeSectionPosition(const PnDbPipe&, OxGePoint3d&, OxGeExtents3d&) const {
  return false;
}

bool PnImpSectionPipeNetwork::getStructureSectionPosition(const PnDbStructure&, OxGePoint3d&, OxGeExtents3d&) const {
  return false;
}

Oxad::ErrorStatus PnImpSectionPipeNetwork::getCutOutline(std::uint32_t, const OxDbObjectId&, const OxDbObjectId&,
                                                         CutOutline&) const {
  return Oxad::eNotImplemented;
}

Oxad::ErrorStatus PnImpSectionPipeNetwork::getPartLabelGeometry(const OxDbObjectId&, std::uint32_t,
                                                                const OxDbObjectId&, const OxGePoint2d&,
                                                                LabelGeometry&) const {
  return Oxad::eNotImplemented;
}

Oxad::ErrorStatus PnImpSectionPipeNetwork::getPartAnchorPoint(const OxDbObjectId&, std::uint32_t,
                                                              const OxDbObjectId&, const OxGeVector2d&, double,
                                                              OxGePoint3d&) const {
  return Oxad::eNotImplemented;
}
