// Filing of section projection parts and their display representation: drawing files, copies, exchange filers, versions.
#include <gtest/gtest.h>

#include <filesystem>

#include "PnSectionProjectionTestSupport.h"
#include "display/PnDispRepRecordSupport.h"
#include "ox/OxDbDxfBagFiler.h"
#include "ox/OxDbDxfTextFiler.h"
#include "ox/OxDbMemoryFiler.h"
#include "sectionview/PnDbDispRepSectionProjectionNetworkPart.h"

namespace {

using pntest::SectionProjectionDrawing;

class ProjectionPartFiling : public SectionProjectionDrawing {
protected:
  // Gives the part both forms of a placement: viewA gets a point with an outline, viewB a point
  // with a null outline. A test that files the map therefore covers the optional outline in both
  // states. The views come back through the reference parameters, the projection part as the
  // result.
  OxDbObjectId structureWithPlacements(OxDbObjectId& viewA, OxDbObjectId& viewB) {
    const OxDbObjectId structureId = addStructure({50, 3, 100}, 0.0, 100, 95);
    viewA = addView();
    viewB = addView({200, 0, 0});
    const OxDbObjectId projection = projectInto(structureId, {viewA, viewB});
    PnOpenedObject<Part> part(projection, OxDb::kForWrite);
    EXPECT_EQ(part->setPlacement(viewA, {50, 100, 0}, square({50, 100}, 1.5)), Oxad::eOk);
    EXPECT_EQ(part->setPlacement(viewB, {250, 100, 0}, nullptr), Oxad::eOk);
    return projection;
  }
  // The drawing saved to a file of that name and opened again into `reopened`.
  void saveAndOpen(const char* name, OxDbDatabase& reopened) {
    // The ASSERT macros return from the function they stand in, so this helper has to be void, and
    // a failure here does not by itself end the calling test.
    const auto path = std::filesystem::temp_directory_path() / name;
    ASSERT_EQ(db.saveAs(path), Oxad::eOk);
    ASSERT_EQ(reopened.readVexFile(path), Oxad::eOk);
    std::filesystem::remove(path);
  }
};

TEST_F(ProjectionPartFiling, ADrawingFileKeepsThePartIdAndACopyAlsoThePlacements) {
  OxDbObjectId a;
  OxDbObjectId b;
  const OxDbObjectId projection = structureWithPlacements(a, b);
  const Imp& source = imp(projection);
  const std::int16_t version = source.objectVersion();
  // The same write and read run through both filer types; only the type set on the filer decides
  // whether the placements travel with the part.
  for (const OxDb::FilerType type : {OxDb::kFileFiler, OxDb::kCopyFiler}) {
    OxDbMemoryFiler filer(type);
    filer.setObjectVersion(version);
    ASSERT_EQ(source.vexOutFields(&filer, version), Oxad::eOk);
    filer.reset();
    Imp copy;
    copy.setPlacement(a, {9, 9, 9}, nullptr);  // reading starts from an empty map
    ASSERT_EQ(copy.vexInFields(&filer, version), Oxad::eOk);
    // Reading has to use up exactly what was written. A field added to only one of vexOutFields
    // and vexInFields shows up here, even if the values compared below still match.
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(copy.getNetworkPartId(), source.getNetworkPartId());
    if (type == OxDb::kFileFiler) {
      // The entry at {9, 9, 9} set before the reading must be gone too, so the map is emptied even
      // when the record brings no placements of its own.
      EXPECT_TRUE(copy.placements().empty());
      continue;
    }
    ASSERT_EQ(copy.placements().size(), 2u);
    EXPECT_EQ(copy.placements().at(a).point, OxGePoint3d(50, 100, 0));
    ASSERT_NE(copy.placements().at(a).outline, nullptr);
    // The pointers are dereferenced so that the outlines are compared by content, not by address.
    EXPECT_EQ(*copy.placements().at(a).outline, *source.placements().at(a).outline);
    EXPECT_EQ(copy.placements().at(b).outline, nullptr);
  }
}

TEST_F(ProjectionPartFiling, ARepeatedViewKeepsItsFirstEntryAndAFaultStopsTheMap) {
  OxDbObjectId a;
  OxDbObjectId b;
  const OxDbObjectId projection = structureWithPlacements(a, b);
  const Imp& source = imp(projection);
  const std::int16_t version = source.objectVersion();
  // A copy record of `count` entries: view a twice, then view b, whose outline is of
  // another class when `damaged`.
  const auto record = [&](std::uint32_t count, bool damaged) {
    // Builds the copy record by hand in the order vexInFields expects: the base class's fields,
    // the network part id as a hard pointer, the entry count, then for each entry the view as a
    // soft pointer, the point and the outline. A change to that order in the part must be repeated
    // here.
    OxDbMemoryFiler filer(OxDb::kCopyFiler);
    filer.setObjectVersion(version);
    EXPECT_EQ(source.PnImpEnt::vexOutFields(&filer, version), Oxad::eOk);
    filer.writeHardPointerId(OxDbHardPointerId(source.getNetworkPartId()));
    // The count is written as given, while three entries follow in every case. That is how a count
    // can claim more than the record holds.
    filer.writeUInt32(count);
    const auto entry = [&](const OxDbObjectId& view, const OxGePoint3d& point) {
      filer.writeSoftPointerId(OxDbSoftPointerId(view));
      filer.writePoint3d(point);
    };
    entry(a, {1, 1, 0});
    EvPlanOutline::writeOwned(&filer, nullptr);
    entry(a, {2, 2, 0});
    EvPlanOutline::writeOwned(&filer, nullptr);
    entry(b, {3, 3, 0});
    // The fault sits in the outline, after the view id and the point of b are already in the
    // record. An entry may therefore enter the map only once all three of its pieces have been
    // read.
    if (damaged)
      filer.writeString(L"NotAnOutline");
    else
      EvPlanOutline::writeOwned(&filer, nullptr);
    filer.reset();
    Imp copy;
    const Oxad::ErrorStatus es = copy.vexInFields(&filer, version);
    // Only the points are carried out of the lambda, since the copy that owns the placements ends
    // with it.
    std::map<OxDbObjectId, OxGePoint3d> points;
    for (const auto& [view, placement] : copy.placements()) points[view] = placement.point;
    return std::make_pair(es, points);
  };
  const auto [whole, wholePoints] = record(3, false);
  EXPECT_EQ(whole, Oxad::eOk);
  // The record holds a at (1, 1, 0), a again at (2, 2, 0) and b at (3, 3, 0). The second a is read
  // through but not stored, so two entries remain and b is still read from the right position.
  EXPECT_EQ(wholePoints, (std::map<OxDbObjectId, OxGePoint3d>{{a, {1, 1, 0}}, {b, {3, 3, 0}}}));
  // A count larger than the record can hold is refused before anything is reserved or read.
  const auto [huge, hugePoints] = record(0xFFFFFFFFu, false);
  EXPECT_NE(huge, Oxad::eOk);
  EXPECT_TRUE(hugePoints.empty());
  // A damaged entry stops the reading; what was read before it stays.
  const auto [damaged, damagedPoints] = record(3, true);
  EXPECT_NE(damaged, Oxad::eOk);
  EXPECT_EQ(damagedPoints, (std::map<OxDbObjectId, OxGePoint3d>{{a, {1, 1, 0}}}));
}

TEST_F(ProjectionPartFiling, ExchangeFilesAreRefusedAndOtherExchangeFilersCarryTheMarker) {
  OxDbObjectId a;
  OxDbObjectId b;
  const Imp& source = imp(structureWithPlacements(a, b));
  const std::int16_t version = source.objectVersion();
  // The text filer stands for an exchange file on disk and is refused both ways, with a different
  // status for writing than for reading. The bag filer is accepted both ways.
  OxDbDxfTextFiler onDisk;
  EXPECT_EQ(source.zexOutFields(&onDisk, version), Oxad::eNotImplemented);
  EXPECT_TRUE(onDisk.toText().empty());
  Imp target;
  EXPECT_EQ(target.zexInFields(&onDisk, version), Oxad::eBadDxfSequence);
  OxDbDxfBagFiler bag;
  ASSERT_EQ(source.zexOutFields(&bag, version), Oxad::eOk);
  bag.reset();
  EXPECT_EQ(target.zexInFields(&bag, version), Oxad::eOk);
  OxDbDxfBagFiler empty;
  // Nothing was written to this bag, so the marker that zexOutFields leaves is absent and the
  // reading fails, although the filer type itself is accepted.
  EXPECT_EQ(target.zexInFields(&empty, version), Oxad::eBadDxfSequence);
}

// An exchange file is refused before anything of the object is written or read: by the
// part itself and by its display representation alike.
template <class Object>
void expectExchangeFilesRefusedWhole(Object& object) {
  OxDbDxfTextFiler onDisk;
  EXPECT_EQ(object.dxfOutFields(&onDisk), Oxad::eNotImplemented);
  EXPECT_TRUE(onDisk.toText().empty()) << onDisk.toText();
  OxDbDxfBagFiler bag;
  ASSERT_EQ(object.dxfOutFields(&bag), Oxad::eOk);
  // The object's own fields are taken from the accepted bag and turned into text, so the reading
  // filer holds a real record. The refusal then comes from the kind of filer and not from empty
  // content.
  OxDbDxfTextFiler written;
  for (const OxDbDxfItem& item : bag.items()) written.writeItem(item.groupCode, item.value);
  OxDbDxfTextFiler reading;
  ASSERT_EQ(reading.fromText(written.toText()), Oxad::eOk);
  EXPECT_EQ(object.dxfInFields(&reading), Oxad::eBadDxfSequence);
  // The refusal is also left on the filer with a message, so code that looks at the filer instead
  // of the return value learns of it.
  EXPECT_EQ(reading.filerStatus(), Oxad::eBadDxfSequence);
  EXPECT_FALSE(reading.errorMessage().empty());
}

TEST_F(ProjectionPartFiling, AnExchangeFileIsRefusedBeforeAnyOfThePartIsFiled) {
  OxDbObjectId a;
  OxDbObjectId b;
  PnOpenedObject<Part> part(structureWithPlacements(a, b), OxDb::kForWrite);
  expectExchangeFilesRefusedWhole(*part);
}

TEST_F(ProjectionPartFiling, ADrawingFileRoundTripKeepsThePartsAndTheViewsShowingThem) {
  const OxDbObjectId pipeId = addPipe({10, 0, 50}, {30, 0, 40});
  const OxDbObjectId view = addView();
  const OxDbObjectId projection = projectInto(pipeId, {view});
  OxDbDatabase reopened(false);
  saveAndOpen("pn-projection-part-roundtrip.vex", reopened);
  std::vector<OxDbObjectId> ids;
  ASSERT_TRUE(Part::getAllIds(ids, &reopened));
  ASSERT_EQ(ids.size(), 1u);
  std::vector<OxDbObjectId> views;
  {
    PnOpenedObject<Part> part(ids.front(), OxDb::kForRead);
    // The reopened drawing has object ids of its own, so objects are matched across the two
    // drawings by handle.
    EXPECT_EQ(part->getNetworkPartId().handle(), pipeId.handle());
    EXPECT_EQ(ids.front().handle(), projection.handle());
    ASSERT_EQ(part->getSectionViewIds(views), Oxad::eOk);
  }
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views.front().handle(), view.handle());
  // The reopened view still shows the part, and erasing it (the part's last view) tells
  // the part, which goes.
  {
    PnOpenedObject<PnDbSectionView> opened(views.front(), OxDb::kForRead);
    std::vector<OxDbObjectId> shown;
    ASSERT_EQ(opened->getPartIds(shown), Oxad::eOk);
    EXPECT_EQ(shown, std::vector<OxDbObjectId>{ids.front()});
  }
  erase(views.front());
  EXPECT_TRUE(ids.front().isErased());
}

// ----- The display representation's record ----------------------------------------------

using Rep = PnDbDispRepSectionProjectionNetworkPart;

TEST(ProjectionPartRepFiling, TheRecordIsTheVersionOnly) { expectRecordFiling<Rep>(); }

TEST(ProjectionPartRepFiling, AnExchangeFileIsRefusedBeforeAnyOfTheRecordIsFiled) {
  Rep rep;
  expectExchangeFilesRefusedWhole(rep);
}

TEST(ProjectionPartRepFiling, Version120IsRefusedAndTheCurrentOneReadsWithoutAReport) {
  OxDbDatabase db;
  OxDbMemoryFiler old(OxDb::kFileFiler);
  old.setDatabase(&db);
  writeDispRepRecord<Rep>(old, 120);
  // The same object reads both records: after refusing version 120 it must still accept the
  // current one. It is never added to a drawing, so the test deletes it.
  auto* read = new Rep;
  EXPECT_EQ(read->dwgInFields(&old), Oxad::eUnsupportedVersion);
  OxDbMemoryFiler current(OxDb::kFileFiler);
  current.setDatabase(&db);
  writeDispRepRecord<Rep>(current, Rep::gCurrentVersion);
  EXPECT_EQ(read->dwgInFields(&current), Oxad::eOk);
  // Both readings ran against this database, so the zero counts also show that the refused version
  // 120 was not counted as an older one.
  EXPECT_EQ(PnvVersionReports::countsOf(&db).older, 0);
  EXPECT_EQ(PnvVersionReports::countsOf(&db).newer, 0);
  OxDbDxfTextFiler onDisk;
  EXPECT_EQ(read->dxfOutFields(&onDisk), Oxad::eNotImplemented);
  delete read;
  EXPECT_EQ(Rep::getObjectClass(), PnDbSectionProjectionNetworkPart::desc());
}

}  // namespace
