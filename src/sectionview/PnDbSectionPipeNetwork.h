// PnDbSectionPipeNetwork.h — the section pipe network: a network cut by one section of a sample line.
#pragma once
#include <cstdint>
#include <set>

#include "frame/PnRuntimeClass.h"
#include "land/PnDbSection.h"
#include "parts/PnEntityOperations.h"
#include "sectionview/PnImpSectionPipeNetwork.h"
#include "sectionview/PnSectionCutComputation.h"

// Holds the parts cut and their cut points. It checks access and forwards to
// PnImpSectionPipeNetwork, which holds its data and files it. Stored in drawings as
// "PN_SECTION_PIPE_NETWORK".
class PnDbSectionPipeNetwork : public PnDbSection {
  PN_DECLARE_MEMBERS(PnDbSectionPipeNetwork)
  PN_DECLARE_OBJECT_VERSION()
public:
  // The property copy with undo recorded, and the sub-entity hand-over (PnEntityOperations).
  PN_SHARED_ENTITY_OPERATIONS()
  ~PnDbSectionPipeNetwork() override = default;

  using Imp = PnImpSectionPipeNetwork;

  // Markers of the drawing pass (read access; 0 without it).
  std::int64_t addMarker(const OxDbObjectId& partId, std::uint32_t cutIndex, const OxDbObjectId& sectionViewId);
  void clearMarkers();
  // The part, cut index and view drawn under a marker; kind 1 for a pipe, 2 for a
  // structure, 0 for a part erased or of another class. False for an unknown marker.
  bool findMarker(std::int64_t marker, std::uint32_t& kind, OxDbObjectId& partId, std::uint32_t& cutIndex,
                  OxDbObjectId& sectionViewId) const;

  // The parts cut (every key of the cut records).
  void getPartIds(std::set<OxDbObjectId>& partIds) const;
  std::uint32_t getCutPointCount(const OxDbObjectId& partId) const;
  Oxad::ErrorStatus getCutPoint(std::uint32_t pointIndex, const OxDbObjectId& partId, std::uint32_t& partKind,
                                OxGePoint3d& position, double& station, OxGeVector3d& direction) const;
  bool getPartSectionPosition(const OxDbObjectId& partId, OxGePoint3d& position, OxGeExtents3d& extents) const;
  Oxad::ErrorStatus getCutOutline(std::uint32_t cutIndex, const OxDbObjectId& partId,
                                  const OxDbObjectId& sectionViewId, Imp::CutOutline& result) const;
  Oxad::ErrorStatus getPartLabelGeometry(const OxDbObjectId& partId, std::uint32_t cutIndex,
                                         const OxDbObjectId& sectionViewId, const OxGePoint2d& labelPoint,
                                         Imp::LabelGeometry& result) const;
  Oxad::ErrorStatus getPartAnchorPoint(const OxDbObjectId& partId, std::uint32_t cutIndex,
                                       const OxDbObjectId& sectionViewId, const OxGeVector2d& direction,
                                       double ratio, OxGePoint3d& point) const;
  static bool intersectStructureWithSampleLine(const PnDbSampleLine& sampleLine, const PnDbStructure& structure,
                                               PnSectionSampleLineHit& hit);
  static bool intersectPipeWithSampleLine(const PnDbSampleLine& sampleLine, const PnDbPipe& pipe,
                                          PnSectionSampleLineHit& hit);

protected:
  PnImpObj* newImplementation() const override;
};
