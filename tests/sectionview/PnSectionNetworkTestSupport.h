// PnSectionNetworkTestSupport.h — a drawing with a network, a sample line and its group for section pipe network tests.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "land/PnDbSampleLine.h"
#include "land/PnDbSampleLineGroup.h"
#include "land/PnSectionSourceRecord.h"
#include "parts/PnPlacedPartsTestSupport.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "sectionview/PnDbSectionPipeNetwork.h"
#include "sectionview/PnImpSectionPipeNetwork.h"

namespace pntest {

class SectionNetworkDrawing : public PlacedPartsDrawing {
protected:
  using Section = PnDbSectionPipeNetwork;
  using Imp = PnImpSectionPipeNetwork;

  // A straight sample line from (x0, y) to (x1, y) with its centre at (xc, y), named.
  OxDbObjectId addSampleLine(const std::wstring& name, const OxDbObjectId& groupId, double x0 = -8.0,
                             double xc = 0.0, double x1 = 12.0, double y = 0.0) {
    auto* line = new PnDbSampleLine;
    EXPECT_EQ(line->setGeometry({{x0, y}}, {xc, y}, {{x1, y}}), Oxad::eOk);
    line->setName(name);
    line->setGroupId(groupId);
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, line, id), Oxad::eOk);
    return id;
  }
  OxDbObjectId addGroup(const std::wstring& name, const OxDbObjectId& alignmentId = {},
                        const std::vector<PnSectionSourceRecord>& sources = {}) {
    auto* group = new PnDbSampleLineGroup;
    group->setName(name);
    group->setAlignmentId(alignmentId);
    for (const PnSectionSourceRecord& source : sources) group->addSource(source);
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, group, id), Oxad::eOk);
    return id;
  }
  static PnSectionSourceRecord sourceOf(const OxDbObjectId& id, bool sample = true, const std::wstring& layer = {}) {
    PnSectionSourceRecord record;
    record.sourceId = id;
    record.sample = sample;
    record.layerName = layer;
    return record;
  }
  // create() with both objects opened for write; the new section's id through the line.
  Oxad::ErrorStatus create(const OxDbObjectId& lineId, const OxDbObjectId& groupId,
                           const PnSectionSourceRecord& record, bool computeNow = false) {
    PnOpenedObject<PnDbSampleLine> line(lineId, OxDb::kForWrite);
    PnOpenedObject<PnDbSampleLineGroup> group(groupId, OxDb::kForRead);
    return Section::create(line.get(), group.get(), record, computeNow);
  }
  std::vector<OxDbObjectId> sectionsOf(const OxDbObjectId& lineId) {
    PnOpenedObject<PnDbSampleLine> line(lineId, OxDb::kForRead);
    return line->sectionIds();
  }
  std::size_t sectionCount() {
    std::vector<OxDbObjectId> ids;
    Section::getAllSectionPipeNetworkIds(ids, &db);
    return ids.size();
  }
  // A section made directly (not through create): on the line, showing the network.
  OxDbObjectId addSection(const OxDbObjectId& lineId, const OxDbObjectId& networkId) {
    auto* section = new Section;
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, section, id), Oxad::eOk);
    PnOpenedObject<Section> opened(id, OxDb::kForWrite);
    opened->setSampleLineId(lineId);
    opened->setSourceId(networkId);
    return id;
  }
  static Imp& impOf(const Section& section) { return *Imp::cast(section.implementation()); }
  // A cut record of the kind with the given elevations and one point per station.
  static std::unique_ptr<PnSectionPartCut> cutOf(std::uint32_t kind, double low, double high,
                                                 std::vector<double> stations = {}) {
    auto cut = std::make_unique<PnSectionPartCut>();
    cut->partKind = kind;
    cut->lowElevation = low;
    cut->highElevation = high;
    for (const double station : stations) {
      auto point = std::make_unique<PnSectionCutPoint>();
      point->position = {station, 1.0, low};
      point->station = station;
      point->direction = {1, 0, 0};
      point->crossingKind = PnSectionCutPoint::kCrossesCentreline;
      cut->cutPoints.push_back(std::move(point));
    }
    return cut;
  }
};

}  // namespace pntest
