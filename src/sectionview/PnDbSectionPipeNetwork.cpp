// PnDbSectionPipeNetwork.cpp — registration of PnDbSectionPipeNetwork.
#include "sectionview/PnDbSectionPipeNetwork.h"

#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "sectionview/PnImpSectionPipeNetwork.h"
#include "structure/PnDbStructure.h"

// Registers the class with the host and gives callers a thin access layer over the implementation
// object. The instance queries obtain the implementation for read, answer neutrally when that
// fails, and otherwise pass the call on. Boolean and count queries report lost access as false or
// 0, while the status queries return what impForRead wrote. Markers given out by addMarker,
// resolved by findMarker and dropped by clearMarkers share one table in the implementation. The
// two sample line intersection tests are static and need no section.
PN_DEFINE_DB_CLASS(PnDbSectionPipeNetwork, PnDbSection, L"PN_SECTION_PIPE_NETWORK", PnProxy::kEntity, 25, 2044, 1208)

PnImpObj* PnDbSectionPipeNetwork::newImplementation() const { return new PnImpSectionPipeNetwork; }

std::int64_t PnDbSectionPipeNetwork::addMarker(const OxDbObjectId& partId, std::uint32_t cutIndex,
                                               const OxDbObjectId& sectionViewId) {
  // Drawing hands out markers on an object open for read: the table is display state.
  const Imp* imp = impForRead<Imp>();
  // 0 stands for "no marker" here, the same answer getRequestMarker gives when a request names
  // none.
  if (imp == nullptr) return 0;
  // The cast changes the implementation while the object is open for read only, so nothing but
  // display state may be changed through it.
  return const_cast<Imp*>(imp)->addMarker(partId, cutIndex, sectionViewId);
}

void PnDbSectionPipeNetwork::clearMarkers() {
  const Imp* imp = impForRead<Imp>();
  if (imp != nullptr) const_cast<Imp*>(imp)->clearMarkers();
}

// The outputs are written only once the marker is found, so after false they still hold the
// caller's values.
bool PnDbSectionPipeNetwork::findMarker(std::int64_t marker, std::uint32_t& kind, OxDbObjectId& partId,
                                        std::uint32_t& cutIndex, OxDbObjectId& sectionViewId) const {
  const Imp* imp = impForRead<Imp>();
  if (imp == nullptr) return false;
  const PnSectionMarker* entry = imp->marker(marker);
  if (entry == nullptr) return false;
  partId = entry->partId;
  cutIndex = entry->cutIndex;
  sectionViewId = entry->sectionViewId;
  // The kind is worked out by opening the part now, so true with kind 0 is a valid answer: the ids
  // are returned, but the part must not be assumed to open. A marker on a structure fails the pipe
  // open, passes the second one and yields kStructure.
  kind = 0;
  if (PnOpenedObject<PnDbPipe>(partId, OxDb::kForRead, PnOpenedObject<PnDbPipe>::Typed{})) {
    kind = PnSectionPartCut::kPipe;
  } else if (PnOpenedObject<PnDbStructure>(partId, OxDb::kForRead, PnOpenedObject<PnDbStructure>::Typed{})) {
    kind = PnSectionPartCut::kStructure;
  }
  return true;
}

void PnDbSectionPipeNetwork::getPartIds(std::set<OxDbObjectId>& partIds) const {
  // Clearing before the access check means a caller without access gets an empty set, not the ids
  // of an earlier call.
  partIds.clear();
  const Imp* imp = impForRead<Imp>();
  if (imp == nullptr) return;
  for (const auto& entry : imp->partCuts()) partIds.insert(entry.first);
}

// Lost access also counts as 0 points, so 0 alone does not prove that the part is uncut.
std::uint32_t PnDbSectionPipeNetwork::getCutPointCount(const OxDbObjectId& partId) const {
  const Imp* imp = impForRead<Imp>();
  return imp == nullptr ? 0U : imp->getCutPointCount(partId);
}

Oxad::ErrorStatus PnDbSectionPipeNetwork::getCutPoint(std::uint32_t pointIndex, const OxDbObjectId& partId,
                                                      std::uint32_t& partKind, OxGePoint3d& position,
                                                      double& station, OxGeVector3d& direction) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  // On failure the method returns es, which starts as eOk, so it relies on impForRead having
  // written the reason there.
  const Imp* imp = impForRead<Imp>(&es);
  if (imp == nullptr) return es;
  return imp->getCutPoint(pointIndex, partId, partKind, position, station, direction);
}

bool PnDbSectionPipeNetwork::getPartSectionPosition(const OxDbObjectId& partId, OxGePoint3d& position,
                                                    OxGeExtents3d& extents) const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr && imp->getPartSectionPosition(partId, position, extents);
}

Oxad::ErrorStatus PnDbSectionPipeNetwork::getCutOutline(std::uint32_t cutIndex, const OxDbObjectId& partId,
                                                        const OxDbObjectId& sectionViewId,
                                                        Imp::CutOutline& result) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  if (imp == nullptr) return es;
  // The implementation's status goes back unchanged, so a caller must check it before reading the
  // result.
  return imp->getCutOutline(cutIndex, partId, sectionViewId, result);
}

Oxad::ErrorStatus PnDbSectionPipeNetwork::getPartLabelGeometry(const OxDbObjectId& partId, std::uint32_t cutIndex,
                                                               const OxDbObjectId& sectionViewId,
                                                               const OxGePoint2d& labelPoint,
                                                               Imp::LabelGeometry& result) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  if (imp == nullptr) return es;
  // updateAnchorFromLocation calls the implementation's function directly, so a check added here
  // would not reach it.
  return imp->getPartLabelGeometry(partId, cutIndex, sectionViewId, labelPoint, result);
}

Oxad::ErrorStatus PnDbSectionPipeNetwork::getPartAnchorPoint(const OxDbObjectId& partId, std::uint32_t cutIndex,
                                                             const OxDbObjectId& sectionViewId,
                                                             const OxGeVector2d& direction, double ratio,
                                                             OxGePoint3d& point) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  if (imp == nullptr) return es;
  // Ratio and direction pass through unchanged. getAnchorLocation goes to the implementation
  // directly and does not come through here.
  return imp->getPartAnchorPoint(partId, cutIndex, sectionViewId, direction, ratio, point);
}

bool PnDbSectionPipeNetwork::intersectStructureWithSampleLine(const PnDbSampleLine& sampleLine,
                                                              const PnDbStructure& structure,
                                                              PnSectionSampleLineHit& hit) {
  // The leading :: is needed: without it the name would find this member and the call would
  // recurse without end.
  return ::intersectStructureWithSampleLine(sampleLine, structure, hit);
}

bool PnDbSectionPipeNetwork::intersectPipeWithSampleLine(const PnDbSampleLine& sampleLine, const PnDbPipe& pipe,
                                                         PnSectionSampleLineHit& hit) {
  // Qualified for the same reason as the structure test: the free function does the work.
  return ::intersectPipeWithSampleLine(sampleLine, pipe, hit);
}
