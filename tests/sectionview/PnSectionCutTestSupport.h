// PnSectionCutTestSupport.h — a drawing with a network, a sample line, its section pipe network and a section view, for the cut tests.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/PnSectionDisplayTestSupport.h"
#include "land/PnDbSampleLine.h"
#include "land/PnDbSectionView.h"
#include "land/PnDbStyle.h"
#include "network/PnDbNetwork.h"
#include "pnv/PnAttribute.h"
#include "sectionview/PnDbSectionPipeNetwork.h"
#include "sectionview/PnImpSectionPipeNetwork.h"

namespace pntest {

// Builds the drawing the cut tests share and gives them two ways to a cut record: recompute()
// derives records from the network's parts and the line, while storeCut() writes one directly with
// values of the test's choosing. The ids set up here tie the objects together; the helpers reopen
// the objects by id, change them and close them again. Lay out line, view and parts first, then
// make the record, then ask outlineOf().
class SectionCutDrawing : public SectionDisplayDrawing {
protected:
  void SetUp() override {
    SectionDisplayDrawing::SetUp();
    PnDbNetwork* network = nullptr;
    ASSERT_EQ(PnDbNetwork::create(&db, L"Storm Main", network), Oxad::eOk);
    ASSERT_EQ(oxdbAppendToModelSpace(&db, network, networkId), Oxad::eOk);
    network->close();
    auto* line = new PnDbSampleLine;
    ASSERT_EQ(oxdbAppendToModelSpace(&db, line, lineId), Oxad::eOk);
    line->close();
    auto* section = new PnDbSectionPipeNetwork;
    // The section refers to the line and the network by id, so both are appended before it. Each
    // object is closed after appending, because the helpers open it again.
    ASSERT_EQ(section->setSampleLineId(lineId), Oxad::eOk);
    ASSERT_EQ(section->setSourceId(networkId), Oxad::eOk);
    ASSERT_EQ(oxdbAppendToModelSpace(&db, section, sectionId), Oxad::eOk);
    section->close();
    auto* view = new PnDbSectionView;
    ASSERT_EQ(oxdbAppendToModelSpace(&db, view, viewId), Oxad::eOk);
    view->close();
    setView({0, 0, 0}, -60, 60, 0, 1.0);
  }

  // The sample line from its local vertices (the identity frame, the centre not stored).
  void setLine(const std::vector<OxGePoint3d>& left, const std::vector<OxGePoint3d>& right) {
    PnOpenedObject<PnDbSampleLine> line(lineId, OxDb::kForWrite);
    // The identity frame makes local coordinates the drawing's own, so line and parts can be given
    // in the same numbers.
    ASSERT_EQ(line->setLocalGeometry(OxGeMatrix3d::kIdentity, left, right, false), Oxad::eOk);
  }
  // The view's frame and, through a style of its own, its vertical factor.
  void setView(const OxGePoint3d& location, double offsetLow, double offsetHigh, double elevationLow, double factor) {
    // Each call adds another style and moves the view over to it; it does not edit the previous
    // one.
    auto* style = new PnDbStyle;
    PnAttribute attribute(PnDbSectionView::kVerticalFactorAttr);
    attribute.setRealValue(factor);
    style->setAttribute(attribute, nullptr);
    OxDbObjectId styleId;
    ASSERT_EQ(db.addOxDbObject(styleId, style), Oxad::eOk);
    style->close();
    PnOpenedObject<PnDbSectionView> view(viewId, OxDb::kForWrite);
    PnLandSectionViewFrame frame;
    frame.location = location;
    // View x is the location's x plus offset minus offsetLow; view y is the location's y plus the
    // factor times the height above elevationLow. With -60, 0 and factor 2, offset 10 at elevation
    // 5 lands at (70, 10).
    frame.offsetLow = offsetLow;
    frame.offsetHigh = offsetHigh;
    frame.elevationLow = elevationLow;
    frame.elevationHigh = elevationLow + 100.0;
    ASSERT_EQ(view->setFrame(frame), Oxad::eOk);
    ASSERT_EQ(view->setStyleId(styleId), Oxad::eOk);
  }
  void addToNetwork(const OxDbObjectId& partId, bool pipe) {
    {
      PnOpenedObject<PnDbNetworkPartBase> part(partId, OxDb::kForWrite);
      ASSERT_TRUE(part);
      // Membership is kept on both sides: the part names its network here, and the network lists
      // the part below.
      part->setNetworkId(networkId);
    }
    PnOpenedObject<PnDbNetwork> network(networkId, OxDb::kForWrite);
    if (pipe) EXPECT_EQ(network->addPipeId(partId), Oxad::eOk);
    else EXPECT_EQ(network->addStructureId(partId), Oxad::eOk);
  }
  // A structure whose body is the box (x, y, z its lower corner in the structure's frame).
  OxDbObjectId boxAt(const OxGePoint3d& location, double x, double y, double dx, double dy) {
    // The body reaches from 5 below the location up to it, so a location at z 12 gives elevations
    // 7 to 12.
    return boxStructure(location, GkiBody::box(x, y, -5, dx, dy, 5));
  }

  // The section's implementation, without an access check (the cut records).
  PnImpSectionPipeNetwork* imp() const {
    OxDbObject* object = sectionId.stub() ? sectionId.stub()->object : nullptr;
    // The cast gives null for an object of another class, and so does this function. The pointer
    // is borrowed from the section and must not be deleted.
    auto* section = PnDbSectionPipeNetwork::cast(object);
    return section == nullptr ? nullptr : PnImpSectionPipeNetwork::cast(section->implementation());
  }
  void recompute() {
    PnOpenedObject<PnDbSampleLine> line(lineId, OxDb::kForRead);
    ASSERT_EQ(imp()->recomputeCuts(line.get()), Oxad::eOk);
  }
  // A stored record of one point, as drawing files keep them.
  void storeCut(const OxDbObjectId& partId, std::uint32_t kind, const OxGePoint3d& position, double station,
                const OxGeVector3d& direction, std::uint32_t crossing = 0) {
    auto cut = std::make_unique<PnSectionPartCut>();
    cut->partKind = kind;
    cut->lowElevation = cut->highElevation = position.z;
    auto point = std::make_unique<PnSectionCutPoint>();
    point->position = position;
    point->station = station;
    point->direction = direction;
    point->crossingKind = crossing;
    cut->cutPoints.push_back(std::move(point));
    // Replaces a record the part already has and leaves the list of cut ids alone. Position and
    // station are not reconciled: a test can give station 80 to a point at x 0.
    imp()->partCuts()[partId] = std::move(cut);
  }
  PnImpSectionPipeNetwork::CutOutline outlineOf(const OxDbObjectId& partId, Oxad::ErrorStatus expected = Oxad::eOk,
                                                std::uint32_t index = 0) {
    PnImpSectionPipeNetwork::CutOutline result;
    PnOpenedObject<PnDbSectionPipeNetwork> section(sectionId, OxDb::kForRead);
    // The status is compared here, and the result is returned even after a failure.
    EXPECT_EQ(section->getCutOutline(index, partId, viewId, result), expected);
    return result;
  }

  OxDbObjectId networkId;
  OxDbObjectId lineId;
  OxDbObjectId sectionId;
  OxDbObjectId viewId;
};

}  // namespace pntest
