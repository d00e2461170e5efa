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
