// PnTrueSectionTestSupport.h — sized pipes and structures, a sample line, its section pipe network and its true-section object.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "ev/EvDisplayComponent.h"
#include "ev/EvHatchComponent.h"
#include "land/PnDbSampleLine.h"
#include "land/PnDbSectionView.h"
#include "ox/OxDb3dPolyline.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbHatch.h"
#include "parts/PnNetworkPartBodySolid.h"
#include "pipe/PnPipeBodiesTestSupport.h"
#include "sectionview/PnDbSectionPipeNetwork.h"
#include "sectionview/PnDbTrueSectionPipeNetwork.h"
#include "sectionview/PnImpSectionPipeNetwork.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"

namespace pntest {

class TrueSectionDrawing : public PipeBodiesDrawing {
protected:
  using Section = PnDbSectionPipeNetwork;
  using TrueSection = PnDbTrueSectionPipeNetwork;

  // A sample line from its left vertices through the centre to its right vertices.
  OxDbObjectId addSampleLine(const std::vector<OxGePoint2d>& left, const OxGePoint2d& centre,
                             const std::vector<OxGePoint2d>& right) {
    auto* line = new PnDbSampleLine;
    if (!left.empty() || !right.empty()) {
      EXPECT_EQ(line->setGeometry(left, centre, right), Oxad::eOk);
    }
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, line, id), Oxad::eOk);
    return id;
  }
  // A section pipe network on the line.
  OxDbObjectId addSection(const OxDbObjectId& lineId) {
    auto* section = new Section;
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, section, id), Oxad::eOk);
    PnOpenedObject<Section> opened(id, OxDb::kForWrite);
    opened->setSampleLineId(lineId);
    return id;
  }
  // A true-section object owned by `ownerId`, in the drawing.
  OxDbObjectId addTrueSection(const OxDbObjectId& ownerId) {
    auto* object = new TrueSection;
    OxDbObjectId id;
    EXPECT_EQ(db.addOxDbObject(id, object, ownerId), Oxad::eOk);
    object->close();
    return id;
  }
  // A section view in the drawing with the frame.
  OxDbObjectId addSectionView(const OxDbObjectId& lineId, const OxGePoint3d& location, double exaggeration,
                              double offsetLow = -10.0, double offsetHigh = 10.0, double elevationLow = 0.0) {
    auto* view = new PnDbSectionView;
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, view, id), Oxad::eOk);
    PnLandSectionViewFrame frame;
    frame.viewId = id;
    frame.location = location;
    frame.offsetLow = offsetLow;
    frame.offsetHigh = offsetHigh;
    frame.elevationLow = elevationLow;
    frame.elevationHigh = elevationLow + 100.0;
    frame.verticalExaggeration = exaggeration;
    {
      PnOpenedObject<PnDbSectionView> opened(id, OxDb::kForWrite);
      EXPECT_EQ(opened->setFrame(frame), Oxad::eOk);
      EXPECT_EQ(opened->setSampleLine(lineId), Oxad::eOk);
    }
    if (PnOpenedObject<PnDbSampleLine> line(lineId, OxDb::kForWrite); line) line->addSectionViewId(id);
    return id;
  }
  // A circular pipe definition of the pipe domain (its parts have body solids).
  OxDbObjectId pipeDefinition(double innerDiameter, double wall) {
    const OxDbObjectId id = circularPipeDefinition(innerDiameter, wall);
    EvWriteScope<PnDbNetworkPartDef> definition(id);
    definition->getPartRecordForWrite()->addDataField(textField(L"Catalog_Domain", L"Pipe_Domain"));
    definition->getPartRecordForWrite()->addDataField(textField(L"Catalog_PartType", L"Pipe"));
    return id;
  }
  // A straight pipe of the definition, drawn with the style.
  OxDbObjectId stylePipe(const OxGePoint3d& start, const OxGePoint3d& end, const OxDbObjectId& definition,
                         const OxDbObjectId& style) {
    const OxDbObjectId id = addPipe(start, end, definition);
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
    EXPECT_EQ(pipe->setStyleId(style), Oxad::eOk);
    return id;
  }
  // The style's section components (hatch and outline, both made visible) and its hatch
  // definition, made when missing.
  struct SectionItems {
    EvDisplayComponent* hatch;
    EvDisplayComponent* outline;
    EvHatchComponent* definition;
  };
  static SectionItems sectionItems(PnDbStyle& style, int hatch, int outline, int definition) {
    style.addDisplayComponent(hatch, 3);
    style.addDisplayComponent(outline, 3);
    style.addHatchComponent(definition, 3);
    SectionItems items{style.getDisplayComponent(hatch, 3), style.getDisplayComponent(outline, 3),
                       style.getHatchComponent(definition, 3)};
    items.hatch->setVisible(true);
    items.outline->setVisible(true);
    return items;
  }

  static std::size_t liveEntityCount(const OxDbObjectId& blockId) {
    PnOpenedObject<OxDbBlockTableRecord> block(blockId, OxDb::kForRead);
    return block ? block->entityIds(false).size() : 0U;
  }
};

}  // namespace pntest
