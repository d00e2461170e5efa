// PnLabelTestSupport.h — label styles made the way a drawing's user makes them, for the label tests.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ev/EvOpenScope.h"
#include "land/PnDbLabelStyle.h"
#include "land/PnDbLabelStyleComponent.h"
#include "land/PnDbAlignment.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "ox/OxDbViewport.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGiClipBoundary.h"

namespace labeltest {

// One component of a test style: its anchor point, whether it is in use, and whether it
// anchors on the style's first component instead of the feature.
struct Component {
  std::uint32_t anchorPoint = 0;
  bool inUse = true;
  bool onFirstComponent = false;
  std::wstring contents = L"<[ObjectNameHandle]>";
};

// A label style named `name` in the drawing's collection of the style context, with the
// components in order; its id.
inline OxDbObjectId addLabelStyle(OxDbDatabase* db, std::uint32_t styleContext, const std::wstring& name,
                                  const std::vector<Component>& components) {
  auto* style = new PnDbLabelStyle;
  style->setName(name.c_str());
  const OxDbObjectId styleId = PnDbLabelStyle::addToCollection(db, styleContext, style);
  EXPECT_FALSE(styleId.isNull()) << "the collection takes the style";
  OxDbObjectId first;
  for (const Component& wanted : components) {
    auto* component = new PnDbLabelStyleComponent;
    PnDbLabelStyleComponent::Text text;
    text.anchorPoint = wanted.anchorPoint;
    text.contents = wanted.contents;
    if (wanted.onFirstComponent) text.anchorComponent = first;
    EXPECT_EQ(component->setText(text), Oxad::eOk);
    EXPECT_EQ(component->setInUse(wanted.inUse), Oxad::eOk);
    EvWriteScope<PnDbLabelStyle> open(styleId);
    const OxDbObjectId id = open->addComponent(component);
    EXPECT_FALSE(id.isNull()) << "the style takes the component";
    if (first.isNull()) first = id;
  }
  return styleId;
}

// A straight alignment along x at height y from x = -100 to 100, stationed from `start`
// at x = -100, in the drawing's model space; its id.
inline OxDbObjectId addStraightAlignment(OxDbDatabase* db, const std::wstring& name, double y, double start) {
  auto* alignment = new PnDbAlignment;
  alignment->setName(name.c_str());
  EXPECT_EQ(alignment->setGeometry({{-100, y}, {100, y}}, start), Oxad::eOk);
  OxDbObjectId id;
  EXPECT_EQ(oxdbAppendToModelSpace(db, alignment, id), Oxad::eOk);
  return id;
}

// A viewport on the drawing's layout showing the model around (0, 45) at half size in a
// 50 x 40 rectangle about (100, 100); its id (null when the layout refused it).
inline OxDbObjectId addHalfSizeLayoutViewport(OxDbDatabase& db) {
  auto* viewport = new OxDbViewport;
  viewport->setCenterPoint(OxGePoint3d(100, 100, 0));
  viewport->setSize(50, 40);
  viewport->setViewCenter(OxGePoint2d(0, 45));
  viewport->setCustomScale(0.5);
  OxDbObjectId id;
  EvWriteScope<OxDbBlockTableRecord> paper(db.paperSpaceId());
  EXPECT_EQ(paper->appendOxDbEntity(id, viewport), Oxad::eOk);
  viewport->close();
  return id;
}

// A display transform and clip through that viewport: the model's (0, 45) shown at the
// rectangle's centre at half size, clipped to the rectangle alone.
inline void expectHalfSizeViewport(const OxGeMatrix3d& matrix, const OxGiClipBoundary& clip) {
  const OxGePoint3d shown = matrix * OxGePoint3d(0, 45, 0);
  EXPECT_NEAR(shown.x, 100, 1e-9);
  EXPECT_NEAR(shown.y, 100, 1e-9);
  EXPECT_NEAR((matrix * OxGePoint3d(10, 45, 0)).x, 105, 1e-9) << "the model at half size";
  ASSERT_EQ(clip.points.size(), 2u) << "the viewport's rectangle";
  EXPECT_EQ(clip.points[0], OxGePoint2d(75, 80));
  EXPECT_EQ(clip.points[1], OxGePoint2d(125, 120));
  EXPECT_FALSE(clip.frontClip || clip.backClip || clip.drawBoundary);
}

}  // namespace labeltest
