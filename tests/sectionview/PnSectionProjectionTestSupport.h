// PnSectionProjectionTestSupport.h — a drawing with a sample line along +X, section views of it and projection parts.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "ev/EvCurveSet.h"
#include "ev/EvOpenScope.h"
#include "land/PnDbProfileViewStyle.h"
#include "land/PnDbSampleLine.h"
#include "land/PnDbSectionView.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxGeLineSeg3d.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnNetworkPartViewDef.h"
#include "pipe/PnPipeBodiesTestSupport.h"
#include "pnv/PnAttribute.h"
#include "sectionview/PnDbSectionProjectionNetworkPart.h"
#include "structure/PnDbStructure.h"

namespace pntest {

// The sample line runs from its centre (0, 0) to (100, 0): a point's offset is its x.
// Views frame offsets from 0 and elevations from 0 at their location with exaggeration
// 1, so a view point is (offset, elevation) moved by the view's location.
class SectionProjectionDrawing : public PipeBodiesDrawing {
protected:
  using Part = PnDbSectionProjectionNetworkPart;
  using Imp = PnImpSectionProjectionNetworkPart;

  void SetUp() override {
    PipeBodiesDrawing::SetUp();
    auto* line = new PnDbSampleLine;
    ASSERT_EQ(line->setGeometry({}, {0, 0}, {{100, 0}}), Oxad::eOk);
    ASSERT_EQ(oxdbAppendToModelSpace(&db, line, sampleLineId), Oxad::eOk);
  }

  OxDbObjectId addView(const OxGePoint3d& location = OxGePoint3d::kOrigin) {
    auto* view = new PnDbSectionView;
    view->setSampleLine(sampleLineId);
    PnLandSectionViewFrame frame;
    frame.location = location;
    frame.offsetLow = 0.0;
    frame.offsetHigh = 100.0;
    frame.elevationLow = 0.0;
    frame.elevationHigh = 100.0;
    view->setFrame(frame);
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, view, id), Oxad::eOk);
    return id;
  }
  // A style answering the vertical factor, given to the view.
  void setVerticalFactor(const OxDbObjectId& viewId, double factor) {
    auto* style = new PnDbProfileViewStyle;
    PnAttribute value(0x02016001);
    value.setRealValue(factor);
    style->setAttribute(value, nullptr);
    OxDbObjectId styleId;
    ASSERT_EQ(db.addOxDbObject(styleId, style), Oxad::eOk);
    style->close();
    PnOpenedObject<PnDbSectionView> view(viewId, OxDb::kForWrite);
    ASSERT_EQ(view->setStyleId(styleId), Oxad::eOk);
  }

  // The network part's projection part, made for the first view and attached to each
  // view (the views report it attached).
  static OxDbObjectId projectInto(const OxDbObjectId& networkPartId, const std::vector<OxDbObjectId>& viewIds) {
    OxDbObjectId projectionId;
    {
      PnOpenedObject<PnDbNetworkPart> part(networkPartId, OxDb::kForWrite);
      EXPECT_TRUE(part);
      projectionId = part->getSectionProjectionPartId();
      if (!projectionId.isValid()) {
        EXPECT_EQ(part->createSectionProjectionPart(viewIds.front()), Oxad::eOk);
        projectionId = part->getSectionProjectionPartId();
      }
    }
    for (const OxDbObjectId& viewId : viewIds) attach(viewId, projectionId);
    return projectionId;
  }
  static void attach(const OxDbObjectId& viewId, const OxDbObjectId& objectId) {
    PnOpenedObject<PnDbSectionView> view(viewId, OxDb::kForWrite);
    ASSERT_EQ(view->attachObject(objectId), Oxad::eOk);
  }
  static void detach(const OxDbObjectId& viewId, const OxDbObjectId& objectId) {
    PnOpenedObject<PnDbSectionView> view(viewId, OxDb::kForWrite);
    ASSERT_EQ(view->detachObject(objectId), Oxad::eOk);
  }
  static std::vector<OxDbObjectId> viewsOf(const OxDbObjectId& networkPartId) {
    PnOpenedObject<PnDbNetworkPart> part(networkPartId, OxDb::kForRead);
    return part ? part->getSectionViewIds() : std::vector<OxDbObjectId>{};
  }
  static std::uint32_t updateRequests(const OxDbObjectId& projectionId) {
    PnOpenedObject<PnDbEntity> part(projectionId, OxDb::kForRead);
    return part ? part->updateRequestCount() : 0;
  }
  static Imp& imp(const OxDbObjectId& projectionId) {
    return *Imp::cast(Part::cast(projectionId.stub()->object)->implementation());
  }
  static void erase(const OxDbObjectId& id) {
    OxDbObject* object = nullptr;
    ASSERT_EQ(oxdbOpenObject(object, id, OxDb::kForWrite), Oxad::eOk);
    ASSERT_EQ(object->erase(), Oxad::eOk);
    object->close();
  }
  // The structure's definition keeps a section outline 2 wide and 5 high (seen along +Y),
  // its top at the structure's location.
  static void setBoxSectionOutline(const OxDbObjectId& structureId) {
    setRectangularSectionOutline(structureId, -1.0, 1.0, -5.0, 0.0);
  }
  // The definition keeps a rectangle from (left, bottom) to (right, top), across and up.
  static void setRectangularSectionOutline(const OxDbObjectId& structureId, double left, double right, double bottom,
                                           double top) {
    PnOpenedObject<PnDbStructure> part(structureId, OxDb::kForRead);
    ASSERT_TRUE(part);
    EvWriteScope<PnDbNetworkPartDef> definition(part->getPartDefId());
    EvCurveSet outline;
    const OxGePoint3d corners[] = {{left, 0, bottom}, {right, 0, bottom}, {right, 0, top}, {left, 0, top}};
    for (int i = 0; i < 4; ++i) outline.addLine(OxGeLineSeg3d(corners[i], corners[(i + 1) % 4]), 1);
    ASSERT_EQ(definition->getViewDefForWrite()->setOutline(&outline), Oxad::eOk);
  }
  static std::unique_ptr<EvPlanOutline> square(const OxGePoint2d& centre, double half) {
    return std::make_unique<EvPlanOutline>(std::vector<EvPlanRing>{
        EvPlanRing::rectangle({centre.x - half, centre.y - half}, {centre.x + half, centre.y + half})});
  }

  OxDbObjectId sampleLineId;
};

}  // namespace pntest
