// A sample line's links in drawing files: its group, station, sections and section views read back.
#include <gtest/gtest.h>

#include <vector>

#include "land/PnDbSampleLine.h"
#include "land/PnDbSectionView.h"
#include "land/PnLandFilingTestSupport.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"

namespace {

// The line's links are ids of other objects, so they must come back as ids of the reread database.
// Station 12.5 and the name are checked along with them.
TEST(PnSampleLineFiling, TheLinesGroupStationSectionsAndViewsSurviveAFile) {
  OxDbDatabase db;
  OxDbObjectId viewId, lineId;
  auto* view = new PnDbSectionView;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, view, viewId), Oxad::eOk);
  view->close();
  auto* line = new PnDbSampleLine;
  line->setName(L"SL 1");
  line->setGeometry({{-5, 0}}, {0, 0}, {{5, 0}});
  line->setStation(12.5);
  // One section view stands in for the group, the section and the section view, because the test
  // follows ids and not what they point at.
  line->setGroupId(viewId);
  line->addSectionId(viewId);
  line->addSectionViewId(viewId);
  ASSERT_EQ(oxdbAppendToModelSpace(&db, line, lineId), Oxad::eOk);
  line->close();

  OxDbDatabase reread(false);
  const OxDbObjectId readId = pntest::rereadObject(db, lineId, reread);
  OxDbObjectId readView;
  // The handle finds the same view in the reread drawing, which gives the id all three links must
  // now hold.
  ASSERT_EQ(reread.getOxDbObjectId(readView, false, viewId.handle()), Oxad::eOk);
  OxDbObject* object = nullptr;
  ASSERT_EQ(oxdbOpenObject(object, readId, OxDb::kForRead), Oxad::eOk);
  const PnDbSampleLine* read = PnDbSampleLine::cast(object);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->getName(), L"SL 1");
  EXPECT_DOUBLE_EQ(read->station(), 12.5);
  EXPECT_EQ(read->groupId(), readView);
  EXPECT_EQ(read->sectionIds(), std::vector<OxDbObjectId>{readView});
  EXPECT_EQ(read->sectionViewIds(), std::vector<OxDbObjectId>{readView}) << "a reopened line's sections draw in its views";
  object->close();
}

}  // namespace
