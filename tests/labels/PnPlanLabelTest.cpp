// PnPlanLabelTest.cpp — pipe and structure plan labels: their values along their own alignment or their
// part's, their placement at a structure's outline, upkeep of their reference alignment, the collectors
// and the transfer of labels to a replacing part.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "PnLabelTestSupport.h"
#include "ev/EvPlanOutline.h"
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"
#include "labels/PnDbPipeLabel.h"
#include "labels/PnDbStructureLabel.h"
#include "labels/PnImpPipeLabel.h"
#include "labels/PnImpStructureLabel.h"
#include "labels/PnLabelIds.h"
#include "land/PnDbAlignment.h"
#include "network/PnImpNetwork.h"
#include "network/PnNetworkSlots.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbBlockReference.h"
#include "ox/OxDbIdMapping.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxHostHeap.h"
#include "partslist/PnNetworkLayoutTestSupport.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"

using namespace laytest;

namespace {

namespace Id = PnLabelId;

class PlanLabels : public LayoutDrawing {
protected:
  void SetUp() override {
    LayoutDrawing::SetUp();
    // The base's fatal failures do not end this function, so it stops by hand before using a
    // drawing that may not be there.
    if (HasFatalFailure()) return;
    ASSERT_EQ(addPipe({10, 0, 10}, {20, 0, 9}, pipe), Oxad::eOk);
    ASSERT_EQ(addStructure({40, 0, 10}, structure), Oxad::eOk);
    commit();
    pipeStyle = labeltest::addLabelStyle(&db, Id::kPipeLabelStyle, L"Pipe", {{Id::kDefaultAnchorCode}});
    structureStyle = labeltest::addLabelStyle(&db, Id::kStructureLabelStyle, L"Structure", {{0}});
    // This axis lies on y = 0, the line of both parts. The stations expected in the tests follow
    // start value + 100 + x: with start 0 the pipe at x = 10 has station 110 and the structure at
    // x = 40 has 140.
    partAlignment = addAlignment(L"Part Axis", 0.0, 0.0);
    setPartReference(pipe, partAlignment);
    setPartReference(structure, partAlignment);
  }

  // The y value shifts the axis sideways and so changes offsets and sides. The start value shifts
  // the stations, which lets a test tell which alignment an answer came from.
  OxDbObjectId addAlignment(const std::wstring& name, double y, double start) {
    return labeltest::addStraightAlignment(&db, name, y, start);
  }
  static void setPartReference(const OxDbObjectId& part, const OxDbObjectId& alignment) {
    EvWriteScope<PnDbNetworkPart> open(part);
    PnAttribute reference(Id::kReferenceAlignment);
    reference.setObjectIdValue(alignment);
    // A result of 1 means that the part knew the attribute and took it. A failed assertion leaves
    // this helper but not the calling test.
    ASSERT_EQ(open->setAttribute(reference, nullptr), 1);
  }
  // The parameter is the position along the pipe as a fraction of its length, so the default puts
  // the label in the middle. Each call makes a further label on the same pipe.
  OxDbObjectId pipeLabel(double parameter = 0.5) {
    return PnDbPipeLabel::create(pipeStyle, pipe, {}, parameter, &db, false);
  }
  // The position 0.0 is the structure's centre and 1.0 is a point on its outline, measured along
  // the direction given here, the x axis.
  OxDbObjectId structureLabel() {
    return PnDbStructureLabel::create(structureStyle, structure, {}, 0.0, OxGeVector3d(1, 0, 0), &db, false);
  }
  template <class Label>
  static double real(const OxDbObjectId& labelId, std::uint32_t id, int* answered = nullptr) {
    EvReadScope<Label> label(labelId);
    PnAttribute value(id);
    // The value is preset to -7, which no expected station equals, so an attribute that was left
    // unanswered can be told from one that was answered.
    value.setRealValue(-7.0);
    const int result = label->getAttribute(value, nullptr);
    if (answered != nullptr) *answered = result;
    return value.realValue();
  }
  template <class Label>
  static std::wstring text(const OxDbObjectId& labelId, std::uint32_t id) {
    EvReadScope<Label> label(labelId);
    PnAttribute value(id);
    // An empty text is a proper answer for a structure on the axis. The preset text shows whether
    // it was really written or the attribute was left untouched.
    value.setText(L"was here");
    EXPECT_EQ(label->getAttribute(value, nullptr), 1) << std::hex << id;
    return value.text();
  }

  OxDbObjectId pipe;
  OxDbObjectId structure;
  OxDbObjectId pipeStyle;
  OxDbObjectId structureStyle;
  OxDbObjectId partAlignment;
};

// --- Pipe labels. ---------------------------------------------------------------------------

TEST_F(PlanLabels, PipeStationsAreThePipesWithoutAnAlignmentOfItsOwnElseAlongItsOwn) {
  const OxDbObjectId label = pipeLabel();
  ASSERT_FALSE(label.isNull());
  EXPECT_DOUBLE_EQ(real<PnDbPipeLabel>(label, Id::kPipeStartStation), 110.0) << "the pipe's own answer";
  EXPECT_DOUBLE_EQ(real<PnDbPipeLabel>(label, Id::kPipeEndStation), 120.0);
  // The own axis differs from the part's in both values: its y of -2 shows in the offset and its
  // start of 1000 in the station.
  const OxDbObjectId own = addAlignment(L"Own Axis", -2.0, 1000.0);
  {
    EvWriteScope<PnDbPipeLabel> open(label);
    ASSERT_EQ(open->setReferenceAlignment(own), Oxad::eOk);
  }
  // 1000 + 100 + 10 = 1110. The part's alignment would still have given 110.
  EXPECT_DOUBLE_EQ(real<PnDbPipeLabel>(label, Id::kPipeStartStation), 1110.0);
  EXPECT_DOUBLE_EQ(real<PnDbPipeLabel>(label, Id::kPipeEndOffset), -2.0) << "left of the own alignment";
  EXPECT_EQ(text<PnDbPipeLabel>(label, Id::kReferenceAlignmentName), L"Own Axis");
  PnvObjectReference reference;
  {
    EvReadScope<PnDbPipeLabel> open(label);
    ASSERT_TRUE(open->getReferenceAlignment(reference));
  }
  EXPECT_EQ(reference.id(), own);
}

TEST_F(PlanLabels, AnOwnAlignmentThroughABlockReferenceGivesNoStationsButTheReferenceIsAlwaysAnswered) {
  const OxDbObjectId label = pipeLabel();
  auto* insert = new OxDbBlockReference(OxGePoint3d(5, 0, 0), db.modelSpaceId());
  OxDbObjectId insertId;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, insert, insertId), Oxad::eOk);
  // The drawing took the block reference over at the append, so it is closed and not deleted.
  insert->close();
  const OxDbObjectId own = addAlignment(L"Far Axis", 0.0, 0.0);
  // The reference names the alignment together with the path to it, here one block reference. It
  // is this path, not the alignment itself, that makes the stations unavailable.
  const PnvObjectReference external(own, {insertId}, &db);
  {
    EvWriteScope<PnDbPipeLabel> open(label);
    ASSERT_EQ(open->setReferenceAlignment(external), Oxad::eOk);
  }
  int answered = -1;
  // The preset value is still there. Falling back to the pipe's own 110 would show a station of
  // the wrong alignment, so an own alignment that cannot be used leaves the attribute unanswered.
  EXPECT_DOUBLE_EQ(real<PnDbPipeLabel>(label, Id::kPipeStartStation, &answered), -7.0) << "the base not asked";
  EXPECT_EQ(answered, 0);
  EvReadScope<PnDbPipeLabel> open(label);
  PnAttribute xref(Id::kReferenceAlignmentXref);
  ASSERT_EQ(open->getAttribute(xref, nullptr), 1);
  EXPECT_EQ(xref.referenceValue(), external);
  // This label is in no drawing and has no part. It still answers the attribute with 1 and a null
  // reference, so callers must test the reference and not the result.
  PnDbPipeLabel bare;
  PnAttribute none(Id::kReferenceAlignmentXref);
  EXPECT_EQ(bare.getAttribute(none, nullptr), 1) << "answered without an alignment too";
  EXPECT_TRUE(none.referenceValue().isNull());
}

TEST_F(PlanLabels, APipeLabelAtAnEndPointIsBoundThereOtherCodesSlideAsTheBaseSays) {
  const OxDbObjectId label = pipeLabel();
  EvWriteScope<PnDbPipeLabel> open(label);
  const auto* imp = PnImpPipeLabel::cast(open->implementation());
  ASSERT_NE(imp, nullptr);
  ASSERT_EQ(open->setAnchorCode(0x0800B177), Oxad::eOk);
  EXPECT_TRUE(imp->isAnchorUnbound(0)) << "anchored and not dragged: the base lets it slide";
  // The label is dragged and then put back so that the anchor code is the only thing that differs
  // in the last check. Had it stayed dragged, the base would have answered false anyway.
  ASSERT_EQ(open->setDragged(0, true), Oxad::eOk);
  EXPECT_FALSE(imp->isAnchorUnbound(0)) << "the base's answer";
  ASSERT_EQ(open->setDragged(0, false), Oxad::eOk);
  ASSERT_EQ(open->setAnchorCode(0x0800B631), Oxad::eOk);
  EXPECT_FALSE(imp->isAnchorUnbound(0)) << "bound to the start";
}

// --- Structure labels. ------------------------------------------------------------------------

TEST_F(PlanLabels, StructureSidesStationsAndStyleByName) {
  const OxDbObjectId label = structureLabel();
  ASSERT_FALSE(label.isNull());
  const double partStation = real<PnDbStructureLabel>(label, Id::kStructureStation);
  EXPECT_DOUBLE_EQ(partStation, 140.0) << "along the structure's alignment";
  struct Case {
    double alignmentY;
    // An empty side stands for a structure on the axis. The last case lies 1e-12 away from it, so
    // the side is chosen with a tolerance and not by the bare sign of the offset.
    std::wstring side;
  };
  // The structure at y = 0: an alignment below it has it on the left (a negative offset).
  const Case cases[] = {{0.5, L"Right"}, {-0.5, L"Left"}, {1e-12, L""}};
  // The counter gives each alignment a name of its own.
  int n = 0;
  for (const Case& c : cases) {
    const OxDbObjectId own = addAlignment(L"Axis " + std::to_wstring(++n), c.alignmentY, 500.0);
    {
      EvWriteScope<PnDbStructureLabel> open(label);
      ASSERT_EQ(open->setReferenceAlignment(own), Oxad::eOk);
    }
    EXPECT_EQ(text<PnDbStructureLabel>(label, Id::kStructureStationOffsetSide), c.side) << c.alignmentY;
    // 500 + 100 + 40 = 640 in each case, because moving the axis sideways does not change the
    // station.
    EXPECT_DOUBLE_EQ(real<PnDbStructureLabel>(label, Id::kStructureStation), 640.0);
  }
  EvWriteScope<PnDbStructureLabel> open(label);
  PnAttribute byName(Id::kStyleByName);
  // An unknown name is still answered with 1, but it clears the style instead of keeping the one
  // before. The result alone does not show that the name was found.
  byName.setText(L"No Such Style");
  EXPECT_EQ(open->setAttribute(byName, nullptr), 1);
  EXPECT_TRUE(open->getStyleId().isNull());
  byName.setText(L"Structure");
  EXPECT_EQ(open->setAttribute(byName, nullptr), 1);
  EXPECT_EQ(open->getStyleId(), structureStyle);
}

TEST_F(PlanLabels, AStructureLabelMovedInsideTheOutlineIsReanchoredOutsideItIsDraggedOnTheOutlinesRay) {
  // The structure's outlines: a circle of radius 2 about its centre.
  {
    EvWriteScope<PnDbStructure> open(structure);
    const OxGePoint2d at = open->getLocation().convert2d();
    // The structure receives two separate outline objects, each handed over with its ownership.
    PnImpStructure::cast(open->implementation())
        ->setOutlines(std::make_unique<EvPlanOutline>(std::vector{EvPlanRing::circle(at, 2.0)}),
                      std::make_unique<EvPlanOutline>(std::vector{EvPlanRing::circle(at, 2.0)}));
  }
  const OxDbObjectId label = structureLabel();
  OxGePoint3d centre;
  double outline = 0.0;
  {
    EvReadScope<PnDbStructure> open(structure);
    centre = open->getLocation();
    OxGeVector3d direction;
    double distance = 0.0;
    // The point 100 to the right only sets the direction of the ray. The last argument returns how
    // far the outline lies from the centre along it, which is the radius 2. The test needs only
    // this value.
    open->getOutlineIntersection(centre + OxGeVector3d(100, 0, 0), direction, distance, outline);
  }
  ASSERT_DOUBLE_EQ(outline, 2.0);
  // The lambda opens the label itself, so it may be called only when no write scope on the label
  // is open. The blocks around the moves see to that.
  const auto anchorOf = [&](double& position, OxGeVector3d& direction) {
    EvReadScope<PnDbStructureLabel> open(label);
    PnFeatureAnchorDefinition anchor;
    ASSERT_TRUE(open->getFirstAnchorDefinition(anchor));
    anchor.getReal(Id::kAnchorPosition, position);
    anchor.getVector(Id::kAnchorDirection, direction);
  };
  double position = -1;
  OxGeVector3d direction;
  {
    EvWriteScope<PnDbStructureLabel> open(label);
    // The point lies 1 from the centre and the outline 2, so the anchor position becomes 1 / 2 =
    // 0.5. The anchor itself moves, so no drag and no offset remain.
    ASSERT_EQ(open->moveToPoint(0, centre + OxGeVector3d(outline / 2, 0, 0)), Oxad::eOk);
    EXPECT_FALSE(open->isDragged(0));
    EXPECT_TRUE(open->getOffset(0).isZeroLength());
  }
  anchorOf(position, direction);
  EXPECT_DOUBLE_EQ(position, 0.5);
  EXPECT_TRUE(direction.isEqualTo(OxGeVector3d(1, 0, 0)));

  // 3 x 2 = 6 from the centre, well outside the outline.
  const OxGePoint3d far = centre + OxGeVector3d(3 * outline, 0, 0);
  {
    EvWriteScope<PnDbStructureLabel> open(label);
    // The anchor cannot leave the outline, so it stops where the ray crosses it, at position 1.0,
    // and the label is dragged the rest of the way.
    ASSERT_EQ(open->moveToPoint(0, far), Oxad::eOk);
    EXPECT_TRUE(open->isDragged(0));
    OxGePoint3d dragged;
    ASSERT_TRUE(open->getDraggedLocation(0, dragged));
    EXPECT_TRUE(dragged.isEqualTo(far));
  }
  anchorOf(position, direction);
  EXPECT_DOUBLE_EQ(position, 1.0) << "on the outline";
  EXPECT_TRUE(direction.isEqualTo(OxGeVector3d(1, 0, 0)));

  EvWriteScope<PnDbStructureLabel> open(label);
  // The drag is taken back first, since the next call is to place the label by an offset from its
  // anchor.
  ASSERT_EQ(open->setDragged(0, false), Oxad::eOk);
  ASSERT_EQ(open->anchorAtPoint(far, 0), Oxad::eOk);
  // The offset runs from the outline point at 2 to the target at 6, so it is 4, twice the outline.
  // Measured from the centre it would be 6.
  EXPECT_TRUE(open->getOffset(0).isEqualTo(OxGeVector3d(2 * outline, 0, 0))) << "from the outline point";
  // This undoes both ways of moving a label away: the offset becomes zero and the label is not
  // dragged.
  ASSERT_EQ(open->reanchorAtPart(0), Oxad::eOk);
  EXPECT_TRUE(open->getOffset(0).isZeroLength());
  EXPECT_FALSE(open->isDragged(0));
}

// --- Upkeep of the reference alignment. -----------------------------------------------------

TEST_F(PlanLabels, RecordsBefore624HaveTheirReferenceAlignmentConverted) {
  // 624 is the first version that is read without conversion, so the test takes an older one and
  // the limit itself.
  for (const std::int16_t version : {std::int16_t(600), std::int16_t(624)}) {
    PnImpPipeLabel written;
    PnAttribute old(Id::kReferenceAlignment);
    old.setObjectIdValue(partAlignment);
    // The entry is stored under the older id directly, as a record from before the change would
    // hold it.
    ASSERT_TRUE(written.setEntryValue(0, old));
    OxDbMemoryFiler filer(OxDb::kCopyFiler);
    filer.setDatabase(&db);
    ASSERT_EQ(written.vexOutFields(&filer, version), Oxad::eOk);
    filer.reset();
    PnImpPipeLabel read;
    // The version given to the read must be the one the record was written with, because it
    // decides whether the conversion runs.
    ASSERT_EQ(read.vexInFields(&filer, version), Oxad::eOk);
    PnAttribute value(0);
    // The two entries exclude each other. From version 600 the old id is gone and the reference
    // stands under the new one, while from 624 the entry comes back as it was filed.
    EXPECT_EQ(read.getEntryValue(0, Id::kReferenceAlignment, value), version == 624) << version;
    const bool converted = read.getEntryValue(0, Id::kReferenceAlignmentXref, value);
    EXPECT_EQ(converted, version == 600) << version;
    if (converted) {
      EXPECT_EQ(value.referenceValue().id(), partAlignment);
    }
  }
}

TEST_F(PlanLabels, ReasonFourIsIgnoredReasonSixForTheAlignmentsPathStoresItAgain) {
  const OxDbObjectId label = pipeLabel();
  auto* insert = new OxDbBlockReference(OxGePoint3d(5, 0, 0), db.modelSpaceId());
  OxDbObjectId insertId;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, insert, insertId), Oxad::eOk);
  insert->close();
  const OxDbObjectId own = addAlignment(L"Own", 0.0, 0.0);
  {
    EvWriteScope<PnDbPipeLabel> open(label);
    ASSERT_EQ(open->setReferenceAlignment(PnvObjectReference(own, {insertId}, &db)), Oxad::eOk);
  }
  // The setup is committed first, so the revisions compared below differ only through
  // referenceChanged().
  commit();
  struct Case {
    int reason;
    OxDbObjectId id;
    bool refreshed;
  };
  // The reference leads to the alignment through the block reference. Reason 6 refreshes it only
  // when the id belongs to that path. The alignment's own id does not count, and reason 4 does
  // nothing even for the path.
  const Case cases[] = {{4, insertId, false}, {6, own, false}, {6, insertId, true}};
  for (const Case& c : cases) {
    EvReadScope<PnDbPipeLabel> open(label);
    // The label is open for reading only, as it may be when a notification arrives, and the cast
    // merely gets at the implementation. To store the reference, referenceChanged() has to obtain
    // the write access itself.
    auto* imp = PnImpPipeLabel::cast(const_cast<PnDbPipeLabel*>(open.get())->implementation());
    // A stored reference raises the revision even when its value is the same, so the number shows
    // whether a write took place.
    const std::uint64_t before = open->revision();
    imp->referenceChanged(c.reason, c.id);
    EXPECT_EQ(open->revision() != before, c.refreshed) << c.reason;
    EXPECT_TRUE(open->isReadEnabled() && !open->isWriteEnabled()) << "the open is given back";
  }
}

TEST_F(PlanLabels, AFixingAuditClearsABrokenReferenceAlignment) {
  const OxDbObjectId label = structureLabel();
  const OxDbObjectId own = addAlignment(L"Soon Gone", 0.0, 0.0);
  {
    EvWriteScope<PnDbStructureLabel> open(label);
    ASSERT_EQ(open->setReferenceAlignment(own), Oxad::eOk);
  }
  {
    EvWriteScope<PnDbAlignment> alignment(own);
    // Erasing the alignment leaves the label with a reference that no longer leads to a usable
    // object.
    ASSERT_EQ(alignment->erase(), Oxad::eOk);
  }
  // This audit only reports. It counts the error and leaves the label as it is, which is why the
  // fixing audit below finds the same single error again.
  OxDbAuditInfo checking(false);
  {
    EvWriteScope<PnDbStructureLabel> open(label);
    EXPECT_EQ(open->audit(&checking), Oxad::eLeftErrorsUnfixed);
  }
  EXPECT_EQ(checking.numErrors(), 1);
  EXPECT_EQ(checking.numFixes(), 0);
  OxDbAuditInfo fixing(true);
  EvWriteScope<PnDbStructureLabel> open(label);
  EXPECT_EQ(open->audit(&fixing), Oxad::eFixedAllErrors);
  EXPECT_EQ(fixing.numErrors(), 1);
  EXPECT_EQ(fixing.numFixes(), 1);
  const std::wstring message = EvResMgr::loadString(getResourceModuleName(), Id::kUnresolvedAlignmentMessage);
  // An empty message would be found in every report line, and the search below would then prove
  // nothing.
  ASSERT_FALSE(message.empty());
  bool reported = false;
  for (const std::wstring& line : fixing.reportLines()) reported = reported || line.find(message) != std::wstring::npos;
  EXPECT_TRUE(reported);
  PnvObjectReference reference;
  // The call answers true although the reference is null. True means that the label could be
  // asked, not that it has an alignment.
  EXPECT_TRUE(open->getReferenceAlignment(reference));
  EXPECT_TRUE(reference.isNull()) << "cleared";
}

// --- Collectors and transfer. ------------------------------------------------------------------

TEST_F(PlanLabels, TheCollectorsFindTheLabelsOfAPartAndAllOfAClass) {
  // The network code reaches the labels through this function pointer, so the test goes the same
  // way and also shows that the slot is filled.
  const auto get = pnNetworkSlots().getPipeLabelsOfPart;
  ASSERT_NE(get, nullptr);
  std::set<OxDbObjectId> ids;
  EXPECT_FALSE(get(ids, pipe, &db, false)) << "no labels yet";
  EXPECT_TRUE(ids.empty());
  const OxDbObjectId first = pipeLabel(0.25);
  const OxDbObjectId second = pipeLabel(0.75);
  const OxDbObjectId onStructure = structureLabel();
  // With false as the last argument the set is emptied before it is filled, so nothing is left
  // from an earlier call.
  EXPECT_TRUE(get(ids, pipe, &db, false));
  EXPECT_EQ(ids, (std::set<OxDbObjectId>{first, second}));
  std::set<OxDbObjectId> kept{onStructure};
  OxDbObjectId other;
  ASSERT_EQ(addPipe({60, 0, 10}, {70, 0, 9}, other), Oxad::eOk);
  // This pipe has no labels, yet the answer is true because the set still holds the structure's
  // label. The result tells whether the set has ids at the end, not whether the call found some.
  EXPECT_TRUE(get(kept, other, &db, true)) << "appending to a set that has ids";
  EXPECT_EQ(kept, (std::set<OxDbObjectId>{onStructure}));
  // The set still held the two pipe labels, and they are gone afterwards.
  EXPECT_TRUE(pnNetworkSlots().getStructureLabelsOfPart(ids, structure, &db, false));
  EXPECT_EQ(ids, (std::set<OxDbObjectId>{onStructure}));
  // Without a database there is nothing to search, but the set is still emptied, so old ids cannot
  // be taken for a result.
  EXPECT_FALSE(get(ids, pipe, nullptr, false));
  EXPECT_TRUE(ids.empty());
  EXPECT_TRUE(PnDbPipeLabel::getAllLabels(ids, &db, false));
  EXPECT_EQ(ids.size(), 2u);
  EXPECT_FALSE(PnDbStructureLabel::getAllLabels(ids, nullptr, false));
  {
    EvWriteScope<PnDbPipeLabel> erased(first);
    ASSERT_EQ(erased->erase(), Oxad::eOk);
  }
  EXPECT_TRUE(get(ids, pipe, &db, false));
  EXPECT_EQ(ids, (std::set<OxDbObjectId>{second})) << "erased labels are left out";
}

// The labels of a part are found through the drawing's index, without opening them: the
// index must follow a label moved to another part, a copy made with its part, an erase and
// a creation undone, and tell the label classes apart.
TEST_F(PlanLabels, ThePartsLabelsFollowAMoveACopyAndAnUndo) {
  // Each call starts with a new set and asks the index as it stands at that moment.
  const auto labelsOf = [&](const OxDbObjectId& part) {
    std::set<OxDbObjectId> ids;
    PnDbPipeLabel::getLabelsOfPart(ids, part, &db, false);
    return ids;
  };
  const OxDbObjectId label = pipeLabel(0.5);
  const OxDbObjectId onStructure = structureLabel();
  OxDbObjectId other;
  ASSERT_EQ(addPipe({60, 0, 10}, {70, 0, 9}, other), Oxad::eOk);
  commit();
  EXPECT_TRUE(labelsOf(structure).empty()) << "a structure label is no pipe label";
  std::set<OxDbObjectId> structureLabels;
  EXPECT_TRUE(PnDbStructureLabel::getLabelsOfPart(structureLabels, structure, &db, false));
  EXPECT_EQ(structureLabels, (std::set<OxDbObjectId>{onStructure}));

  {
    EvWriteScope<PnDbPipeLabel> moved(label);
    // The label keeps its id and only changes its part, so the index must drop it under the old
    // pipe as well as add it under the new one.
    ASSERT_EQ(moved->setFeature(other, {}, nullptr, false), Oxad::eOk);
  }
  EXPECT_TRUE(labelsOf(pipe).empty()) << "moved away";
  EXPECT_EQ(labelsOf(other), (std::set<OxDbObjectId>{label}));

  // Copied together with its pipe, the copy names the pipe's copy.
  OxDbIdMapping map;
  // Pipe and label are copied in one call, so the id map holds both pairs when the copied label's
  // reference to its pipe is translated.
  ASSERT_EQ(db.deepCloneObjects({other, label}, db.modelSpaceId(), map), Oxad::eOk);
  OxDbIdPair labelPair(label);
  OxDbIdPair pipePair(other);
  // compute() looks up the original's id and puts the copy's id into the pair's value.
  ASSERT_TRUE(map.compute(labelPair));
  ASSERT_TRUE(map.compute(pipePair));
  {
    EvReadScope<PnDbPipeLabel> copy(labelPair.value());
    ASSERT_TRUE(copy.isOpen());
    ASSERT_EQ(copy->getFeatureId(), pipePair.value());
  }
  EXPECT_EQ(labelsOf(other), (std::set<OxDbObjectId>{label})) << "the copy is not the original pipe's";
  EXPECT_EQ(labelsOf(pipePair.value()), (std::set<OxDbObjectId>{labelPair.value()}));
  // This commit is the state that the abort below returns to. The move and the copies stay, and
  // only the erase and the creation after it are undone.
  commit();

  // Undone: an erase comes back, a creation goes.
  {
    EvWriteScope<PnDbPipeLabel> erased(label);
    ASSERT_EQ(erased->erase(), Oxad::eOk);
  }
  double parameter = 0.25;
  const OxDbObjectId undone = PnDbPipeLabel::create(pipeStyle, other, {}, parameter, &db, false);
  ASSERT_FALSE(undone.isNull());
  EXPECT_EQ(labelsOf(other), (std::set<OxDbObjectId>{undone}));
  ASSERT_EQ(db.transactionManager()->abortTransaction(), Oxad::eOk);
  // The abort has ended the transaction, so a new one is started before the drawing is used again.
  db.transactionManager()->startTransaction();
  EXPECT_EQ(labelsOf(other), (std::set<OxDbObjectId>{label}));
}

TEST_F(PlanLabels, ATransferGivesTheNewPipeATwinOfEachLabelAFailedAddSkipsOne) {
  const auto transfer = pnNetworkSlots().transferPipeLabels;
  ASSERT_NE(transfer, nullptr);
  // The two labels differ in position and in offset, so a twin that took its values from the wrong
  // label, or from neither, would be noticed.
  for (const auto& [parameter, offset] : {std::pair{0.1, OxGeVector3d(1, 2, 0)}, std::pair{0.9, OxGeVector3d(0, -3, 0)}}) {
    const OxDbObjectId id = pipeLabel(parameter);
    EvWriteScope<PnDbPipeLabel> open(id);
    ASSERT_EQ(open->setOffset(0, offset), Oxad::eOk);
  }
  const OxDbObjectId newStyle = labeltest::addLabelStyle(&db, Id::kPipeLabelStyle, L"New", {{Id::kDefaultAnchorCode}});
  const OxDbObjectId newAlignment = addAlignment(L"New Axis", 0.0, 0.0);
  // The old part is needed only for reading, while the new part and the network are opened for
  // writing. All three are closed when the lambda returns, before the test looks at the twins.
  const auto transferTo = [&](const OxDbObjectId& newPipe) {
    EvReadScope<PnDbNetworkPart> oldPart(pipe);
    EvWriteScope<PnDbNetworkPart> newPart(newPipe);
    EvWriteScope<PnDbNetwork> network(networkId);
    transfer(*PnImpNetwork::cast(network->implementation()), *oldPart.get(), *newPart.get(), newStyle, newAlignment);
  };
  OxDbObjectId replacing;
  // The new pipe is about twice as long as the old one, so twins at 0.1 and 0.9 show that the
  // fraction of the length is kept and not the distance from the start.
  ASSERT_EQ(addPipe({10, 5, 10}, {30, 5, 9}, replacing), Oxad::eOk);
  commit();
  transferTo(replacing);
  std::set<OxDbObjectId> twins;
  ASSERT_TRUE(PnDbPipeLabel::getLabelsOfPart(twins, replacing, &db, false));
  ASSERT_EQ(twins.size(), 2u);
  // The twins come in the order of their ids, which says nothing about the label each was made
  // from. The positions are therefore compared as a sorted collection.
  std::multiset<double> positions;
  std::vector<OxGeVector3d> offsets;
  for (const OxDbObjectId& id : twins) {
    EvReadScope<PnDbPipeLabel> twin(id);
    PnFeatureAnchorDefinition anchor;
    ASSERT_TRUE(twin->getFirstAnchorDefinition(anchor));
    double position = -1;
    anchor.getReal(Id::kAnchorPosition, position);
    positions.insert(position);
    offsets.push_back(twin->getOffset(0));
    EXPECT_EQ(twin->getStyleId(), newStyle);
    EXPECT_EQ(twin->getStyleAttributeId(), Id::kPipeLabelStyle);
    PnvObjectReference reference;
    EXPECT_TRUE(twin->getReferenceAlignment(reference));
    EXPECT_EQ(reference.id(), newAlignment);
  }
  EXPECT_EQ(positions, (std::multiset<double>{0.1, 0.9}));
  ASSERT_EQ(offsets.size(), 2u);
  // The order is not known here either, so the first offset may be one or the other, and the next
  // check makes sure that the two are not the same.
  EXPECT_TRUE(offsets[0].isEqualTo(OxGeVector3d(1, 2, 0)) || offsets[0].isEqualTo(OxGeVector3d(0, -3, 0)));
  EXPECT_FALSE(offsets[0].isEqualTo(offsets[1]));
  std::set<OxDbObjectId> old;
  EXPECT_TRUE(PnDbPipeLabel::getLabelsOfPart(old, pipe, &db, false));
  EXPECT_EQ(old.size(), 2u) << "the old labels stay";

  // The host refuses the first twin's database entry: that twin is dropped (not left
  // behind), the next one is made.
  OxDbObjectId another;
  ASSERT_EQ(addPipe({10, 9, 10}, {30, 9, 9}, another), Oxad::eOk);
  commit();
  std::set<OxDbObjectId> all;
  PnDbPipeLabel::getAllLabels(all, &db, false);
  // The count is taken after the first transfer, so its twins are included and only what the next
  // transfer adds will show.
  const std::size_t before = all.size();
  {
    // A single request is refused, and the memory is available again for the second label.
    const OxHostHeap::Refusal refusal(1);
    transferTo(another);
  }
  EXPECT_TRUE(PnDbPipeLabel::getLabelsOfPart(twins, another, &db, false));
  EXPECT_EQ(twins.size(), 1u);
  PnDbPipeLabel::getAllLabels(all, &db, false);
  // One more label in the whole drawing, not two: the failed twin did not stay behind without a
  // part.
  EXPECT_EQ(all.size(), before + 1);
}

TEST_F(PlanLabels, AStructureTransferKeepsThePlaceOnTheOutlinesRay) {
  {
    // The old label sits at position 1.0, on the outline along the x axis. It is closed again
    // before the transfer opens the parts.
    const OxDbObjectId id =
        PnDbStructureLabel::create(structureStyle, structure, {}, 1.0, OxGeVector3d(1, 0, 0), &db, false);
    ASSERT_FALSE(id.isNull());
  }
  OxDbObjectId replacing;
  ASSERT_EQ(addStructure({80, 0, 10}, replacing), Oxad::eOk);
  commit();
  {
    EvReadScope<PnDbNetworkPart> oldPart(structure);
    EvWriteScope<PnDbNetworkPart> newPart(replacing);
    EvWriteScope<PnDbNetwork> network(networkId);
    // The null alignment means that the twin gets no reference alignment from the transfer.
    pnNetworkSlots().transferStructureLabels(*PnImpNetwork::cast(network->implementation()), *oldPart.get(),
                                             *newPart.get(), structureStyle, OxDbObjectId::kNull);
  }
  std::set<OxDbObjectId> twins;
  ASSERT_TRUE(PnDbStructureLabel::getLabelsOfPart(twins, replacing, &db, false));
  ASSERT_EQ(twins.size(), 1u);
  EvReadScope<PnDbStructureLabel> twin(*twins.begin());
  PnFeatureAnchorDefinition anchor;
  ASSERT_TRUE(twin->getFirstAnchorDefinition(anchor));
  // The preset of -1 is not a position that the label could have, so a missing anchor value would
  // fail the check below.
  double position = -1;
  OxGeVector3d direction;
  anchor.getReal(Id::kAnchorPosition, position);
  anchor.getVector(Id::kAnchorDirection, direction);
  EXPECT_DOUBLE_EQ(position, 1.0);
  EXPECT_TRUE(direction.isEqualTo(OxGeVector3d(1, 0, 0)));
  EXPECT_EQ(twin->getStyleAttributeId(), Id::kStructureLabelStyle);
  // The label's own answer must agree with the position 1.0 stored in its anchor.
  EXPECT_TRUE(twin->isAnchoredOnOutline());
}

}  // namespace
