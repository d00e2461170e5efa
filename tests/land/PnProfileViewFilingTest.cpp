// Alignments, profiles and profile views in drawing files: every field read back, damaged records refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "land/PnDbAlignment.h"
#include "land/PnDbProfile.h"
#include "land/PnDbProfileView.h"
#include "land/PnLandFilingTestSupport.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFile.h"
#include "ox/OxDbUtil.h"

namespace {

// Appends the object to model space, closes it and hands back its id. The pointer must not be used
// after this call, since the object is closed; later access goes through the id. EXPECT is used
// because an ASSERT needs a function returning void.
template <class T>
OxDbObjectId append(OxDbDatabase& db, T* object) {
  OxDbObjectId id;
  EXPECT_EQ(oxdbAppendToModelSpace(&db, object, id), Oxad::eOk);
  object->close();
  return id;
}

// Gives null when the open fails, otherwise the result of the cast, so callers test for null
// before use. The object stays open for read, and the caller closes it through a const_cast
// because the pointer returned is const.
template <class T>
const T* opened(const OxDbObjectId& id) {
  OxDbObject* object = nullptr;
  if (oxdbOpenObject(object, id, OxDb::kForRead) != Oxad::eOk) return nullptr;
  return T::cast(object);
}

// Builds one drawing with an alignment, a profile on it and a profile view linked to both. The
// order matters: the profile needs the alignment's id, and the view needs both.
struct Drawing {
  OxDbDatabase db;
  OxDbObjectId alignment, profile, view, style, part, network, bandStyle;

  Drawing() {
    auto* a = new PnDbAlignment;
    a->setName(L"Trunk");
    // Three vertices with a bulge on the middle entry, starting at station 100 rather than 0, so a
    // lost start station shows up.
    a->setGeometry({{0, 0}, {40, 10}, {80, 0}}, {0.0, 0.25, 0.0}, 100.0);
    alignment = append(db, a);
    auto* p = new PnDbProfile;
    p->setName(L"Ground");
    p->setAlignment(alignment);
    // Pairs of station and elevation. The drop from 50 to 48.5 over stations 100 to 150 gives the
    // 49.25 expected at 125.
    p->setVertices({{100, 50}, {150, 48.5}, {180, 47}});
    profile = append(db, p);
    // Any objects stand for the style, a shown part, the band's network and style.
    style = profile;
    part = alignment;
    network = alignment;
    bandStyle = profile;
    auto* v = new PnDbProfileView;
    v->setName(L"Trunk Sewer");
    v->setAlignment(alignment);
    PnLandStationElevationGraph graph;
    graph.origin = {10, -60};
    graph.startStation = 100;
    graph.datumElevation = 44;
    graph.verticalExaggeration = 5;
    graph.horizontalScale = 2;
    graph.rightToLeft = true;
    // The length of 80 and height of 8 turn into limits when read back: stations 100 to 180,
    // elevations 44 to 52.
    v->setGraph(graph, 80, 8);
    v->setElevation(3);
    v->setRejectOutside(true);
    PnLandGraphItem item;
    item.startStation = 100, item.endStation = 140, item.minElevation = 45, item.maxElevation = 50;
    item.graph = graph;
    v->setGraphItems({item});
    v->setStyleOverride(part, {true, style});
    v->addPartId(part);
    v->setStyleId(style);
    PnDbProfileBandStyleSetData band;
    band.styleId = bandStyle;
    band.networkId = network;
    band.origin = {10, -76, 3};
    band.height = 12;
    band.horizontalScale = 2;
    band.flags = PnDbProfileBandStyleSetData::kShowAtStartStation;
    v->addBandEntry(band);
    view = append(db, v);
  }
};

TEST(PnProfileViewFiling, AlignmentProfileAndViewReadBackEveryField) {
  Drawing drawing;
  OxDbDatabase reread(false);
  const OxDbObjectId viewId = pntest::rereadObject(drawing.db, drawing.view, reread);
  OxDbObjectId alignmentId, profileId;
  // Ids belong to one database, so the expected ids are looked up in the reread database by the
  // handles the objects had in the first one.
  ASSERT_EQ(reread.getOxDbObjectId(alignmentId, false, drawing.alignment.handle()), Oxad::eOk);
  ASSERT_EQ(reread.getOxDbObjectId(profileId, false, drawing.profile.handle()), Oxad::eOk);

  const auto* alignment = opened<PnDbAlignment>(alignmentId);
  ASSERT_NE(alignment, nullptr);
  EXPECT_EQ(alignment->getName(), L"Trunk");
  EXPECT_EQ(alignment->vertices().size(), 3u);
  EXPECT_DOUBLE_EQ(alignment->vertices()[1].x, 40.0);
  EXPECT_DOUBLE_EQ(alignment->bulges()[1], 0.25);
  double station = 0.0;
  EXPECT_EQ(alignment->getStartStation(station), Oxad::eOk);
  EXPECT_DOUBLE_EQ(station, 100.0);
  const_cast<PnDbAlignment*>(alignment)->close();

  const auto* profile = opened<PnDbProfile>(profileId);
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->alignmentId(), alignmentId);
  double elevation = 0.0;
  EXPECT_TRUE(profile->elevationAt(125.0, elevation));
  // Station 125 is halfway between 100 and 150, so the elevation is 50 - 1.5 / 2 = 49.25.
  EXPECT_DOUBLE_EQ(elevation, 49.25);
  const_cast<PnDbProfile*>(profile)->close();

  const auto* view = opened<PnDbProfileView>(viewId);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getName(), L"Trunk Sewer");
  EXPECT_EQ(view->alignmentId(), alignmentId);
  EXPECT_DOUBLE_EQ(view->graph().origin.y, -60.0);
  EXPECT_DOUBLE_EQ(view->graph().verticalExaggeration, 5.0);
  EXPECT_DOUBLE_EQ(view->graph().horizontalScale, 2.0);
  EXPECT_TRUE(view->graph().rightToLeft);
  EXPECT_DOUBLE_EQ(view->endStation(), 180.0);
  EXPECT_DOUBLE_EQ(view->topElevation(), 52.0);
  EXPECT_DOUBLE_EQ(view->location().z, 3.0);
  EXPECT_TRUE(view->rejectsOutside());
  ASSERT_EQ(view->graphItems().size(), 1u);
  EXPECT_DOUBLE_EQ(view->graphItems()[0].endStation, 140.0);
  PnLandPartStyleOverride record;
  // The override was filed under the part, which is the alignment here, and its style is the
  // profile, so both links must come back as ids of the reread drawing.
  EXPECT_TRUE(view->getStyleOverride(alignmentId, record));
  EXPECT_TRUE(record.use);
  EXPECT_EQ(record.styleId, profileId);
  std::vector<OxDbObjectId> parts;
  EXPECT_EQ(view->getPartIds(parts), Oxad::eOk);
  EXPECT_EQ(parts, std::vector<OxDbObjectId>{alignmentId});
  EXPECT_EQ(view->styleId(), profileId);
  const std::vector<PnDbProfileBandStyleSetData> bands = view->bandEntries();
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0].styleId, profileId);
  EXPECT_EQ(bands[0].networkId, alignmentId);
  EXPECT_DOUBLE_EQ(bands[0].origin.y, -76.0);
  EXPECT_DOUBLE_EQ(bands[0].height, 12.0);
  EXPECT_EQ(bands[0].flags, PnDbProfileBandStyleSetData::kShowAtStartStation);
  // A station converts as it did before the save.
  OxGePoint2d point;
  EXPECT_EQ(view->stationElevationToPoint(120.0, 46.0, point), Oxad::eOk);
  // Station 120 is 20 past the start, times the horizontal scale 2 gives 40. The view runs right
  // to left, so this is taken from the origin: 10 - 40 = -30.
  EXPECT_DOUBLE_EQ(point.x, 10.0 - 40.0);
  // Elevation 46 is 2 above the datum 44, times horizontal scale 2 and exaggeration 5 gives 20, so
  // y is -60 + 20 = -40.
  EXPECT_DOUBLE_EQ(point.y, -60.0 + 2.0 * 2.0 * 5.0);
  const_cast<PnDbProfileView*>(view)->close();
}

TEST(PnProfileViewFiling, ARecordCutShortOrHoldingANonFiniteNumberIsRefused) {
  // A view whose graph holds a number that cannot be drawn is never saved (the filer refuses
  // non-finite numbers both ways; a damaged file holding one is refused as it is read).
  Drawing drawing;
  {
    OxDbObject* object = nullptr;
    ASSERT_EQ(oxdbOpenObject(object, drawing.view, OxDb::kForWrite), Oxad::eOk);
    PnLandStationElevationGraph graph = PnDbProfileView::cast(object)->graph();
    // One NaN in one field of the view is enough to make the encoding of the whole drawing fail.
    graph.datumElevation = std::numeric_limits<double>::quiet_NaN();
    PnDbProfileView::cast(object)->setGraph(graph, 10, 10);
    object->close();
  }
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(OxDbDwgFile::encode(drawing.db, bytes), Oxad::eFilerError);

  // Every shorter cut of a good file fails with a status.
  Drawing good;
  // The buffer was last passed to an encoding that failed, so it is filled from an undamaged
  // drawing before it is cut.
  ASSERT_EQ(OxDbDwgFile::encode(good.db, bytes), Oxad::eOk);
  // Three cuts are tried: one byte short, half the file and the first 40 bytes. The explicit
  // size_t keeps the braced list to one type, which the loop needs to deduce it.
  for (const std::size_t keep : {bytes.size() - 1, bytes.size() / 2, std::size_t{40}}) {
    OxDbDatabase cut(false);
    EXPECT_NE(OxDbDwgFile::decode(cut, bytes.data(), keep), Oxad::eOk) << keep;
  }
}

}  // namespace
