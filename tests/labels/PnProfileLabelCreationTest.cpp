// PnProfileLabelCreationTest.cpp — pipe and structure profile labels: their creators on profile-view parts,
// the collectors by part and view, the legacy label conversion through the filled slots, and the values
// their bins answer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <set>
#include <vector>

#include "PnLabelTestSupport.h"
#include "ev/EvOpenScope.h"
#include "labels/PnDbCrossingPipeProfileLabel.h"
#include "labels/PnDbPipeProfileLabel.h"
#include "labels/PnDbStructureProfileLabel.h"
#include "labels/PnLabelIds.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbProfileView.h"
#include "land/PnDbProfileViewStyle.h"
#include "network/PnNetworkSlots.h"
#include "parts/PnDbNetworkPart.h"
#include "pnv/PnAttribute.h"
#include "ox/OxDbUtil.h"
#include "pipe/PnPipeBodiesTestSupport.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"
#include "profileview/PnProfilePartTestSupport.h"
#include "profileview/PnProfileViewSlots.h"

namespace {

namespace Id = PnLabelId;
using Imp = PnImpGraphProfileNetworkPart;

// Fixture for the profile label tests: one straight alignment, two views of it, a pipe and a
// structure with a profile-view part each, and a label style for each kind. It creates no labels,
// so a test starts from a count of zero and makes its own.
class ProfileLabels : public pntest::PipeBodiesDrawing {
protected:
  void SetUp() override {
    pntest::PipeBodiesDrawing::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so without this check
    // the code below would go on with a half-built drawing.
    if (HasFatalFailure()) return;
    auto* alignment = new PnDbAlignment;
    alignment->setGeometry({{0, 0}, {100, 0}}, 0.0);
    ASSERT_EQ(oxdbAppendToModelSpace(&db, alignment, alignmentId), Oxad::eOk);
    alignment->close();
    // addView reads alignmentId, so the alignment has to be appended first. Both views get the
    // same alignment and graph and differ by id, which means a wrong answer from a view filter
    // cannot be hidden by differing geometry.
    viewId = addView();
    otherViewId = addView();
    // The pipe lies on the alignment, from x = 10 to x = 40. The station test relies on these
    // ends: stations 10 and 40 with no offset.
    pipeId = addPipe({10, 0, 100}, {40, 0, 99});
    pipePart = pntest::addProfilePartFor(db, pipeId);
    structurePart = pntest::addProfilePartFor(db, addStructure({40, 0, 102}, 0.0, 102, 98));
    // The anchor code given to this style is read back from a pipe label later, which shows that
    // the label takes its anchor point from the style.
    pipeStyle = labeltest::addLabelStyle(&db, Id::kPipeLabelStyle, L"Pipe", {{Id::kDimensionAnchorCode}});
    structureStyle = labeltest::addLabelStyle(&db, Id::kStructureLabelStyle, L"Structure", {{0}});
  }
  // Adds an alignment 100 units long, parallel to the X axis at the given y. The station at x is
  // start + x, so with start 100 the pipe's end at x = 10 is at station 110. The checks are EXPECT
  // because ASSERT cannot be used in a function that returns a value.
  OxDbObjectId addAlignment(const std::wstring& name, double y, double start) {
    auto* alignment = new PnDbAlignment;
    alignment->setName(name.c_str());
    EXPECT_EQ(alignment->setGeometry({{0, y}, {100, y}}, start), Oxad::eOk);
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, alignment, id), Oxad::eOk);
    alignment->close();
    return id;
  }
  // Takes the network part, such as pipeId, and not its profile-view part. The write scope closes
  // the part on return, so labels can read the new reference afterwards.
  static void setPartReference(const OxDbObjectId& part, const OxDbObjectId& alignment) {
    EvWriteScope<PnDbNetworkPart> open(part);
    PnAttribute reference(Id::kReferenceAlignment);
    reference.setObjectIdValue(alignment);
    ASSERT_EQ(open->setAttribute(reference, nullptr), 1);
  }
  // Opens the label for read during this one call and passes on getAttribute's result: 1 when the
  // label answered, 0 when it did not. A test must end its own write scope on the label before it
  // asks.
  template <class Label>
  static int ask(const OxDbObjectId& labelId, PnAttribute& value) {
    const EvReadScope<Label> label(labelId);
    return label->getAttribute(value, nullptr);
  }
  // The value is preset to -7.0, which no station or offset in these tests equals, so getting -7.0
  // back means the label wrote nothing. The result code is handed out through answered when the
  // caller wants it.
  template <class Label>
  static double real(const OxDbObjectId& labelId, std::uint32_t id, int* answered = nullptr) {
    PnAttribute value(id);
    value.setRealValue(-7.0);
    const int result = ask<Label>(labelId, value);
    if (answered != nullptr) *answered = result;
    return value.realValue();
  }
  // The preset text separates two answers that both return 1: an empty string the label wrote
  // itself, and a text it left as it was.
  template <class Label>
  static std::wstring text(const OxDbObjectId& labelId, std::uint32_t id) {
    PnAttribute value(id);
    value.setText(L"was here");
    EXPECT_EQ(ask<Label>(labelId, value), 1) << std::hex << id;
    return value.text();
  }
  OxDbObjectId addView() {
    auto* view = new PnDbProfileView;
    view->setAlignment(alignmentId);
    PnLandStationElevationGraph graph;
    graph.origin = OxGePoint2d(1000, 500);
    graph.datumElevation = 90.0;
    view->setGraph(graph, 100.0, 20.0);
    view->setStyleId(PnDbProfileViewStyle::obtain(&db, 1.0, false));
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, view, id), Oxad::eOk);
    view->close();
    return id;
  }
  // The 1 and 0.0 after the database end up as the placement's enumeration and real settings, as
  // the clamping test reads back with 3 and 2.5.
  OxDbObjectId pipeLabel(double position, const OxDbObjectId& view) {
    return PnDbPipeProfileLabel::create(pipeStyle, pipePart, {}, view, {}, position, &db, 1, 0.0, false);
  }
  OxDbObjectId structureLabel(double position, const OxDbObjectId& view) {
    return PnDbStructureProfileLabel::create(structureStyle, structurePart, {}, view, {}, position,
                                             OxGeVector3d(0, 1, 0), &db, 1, 0.0, false);
  }
  // The first collector clears the set and the second appends to it. Passing false to the second
  // would drop the pipe labels from the count. Null part and view ids mean no filter.
  std::size_t labelCount() {
    std::set<OxDbObjectId> ids;
    PnDbPipeProfileLabel::collectPipeProfileLabels(ids, {}, {}, &db, false);
    PnDbStructureProfileLabel::collectStructureProfileLabels(ids, {}, {}, &db, true);
    return ids.size();
  }
  // Reads the position stored in the label's first anchor. The -99 shows up in the caller's
  // comparison if the anchor holds no such parameter.
  static double anchorParameter(const PnDbFeatureLabel& label) {
    PnFeatureAnchorDefinition anchor;
    EXPECT_TRUE(label.getFirstAnchorDefinition(anchor));
    double parameter = -99;
    EXPECT_TRUE(anchor.getReal(Imp::kParameterId, parameter));
    return parameter;
  }

  OxDbObjectId alignmentId;
  OxDbObjectId viewId;
  OxDbObjectId otherViewId;
  // The pipe in the network itself. Labels are attached to pipePart, the profile-view part made
  // for it, while the reference alignment is set on this one.
  OxDbObjectId pipeId;
  OxDbObjectId pipePart;
  OxDbObjectId structurePart;
  OxDbObjectId pipeStyle;
  OxDbObjectId structureStyle;
};

TEST_F(ProfileLabels, CreatorsRefuseTheOtherKindOfPartAndNullIdsAndAddNothing) {
  const OxGeVector3d up(0, 1, 0);
  double position = 0.5;
  EXPECT_EQ(PnDbStructureProfileLabel::create(structureStyle, pipePart, {}, viewId, {}, 0.5, up, &db, 1, 0.0, false),
            OxDbObjectId::kNull);
  EXPECT_EQ(PnDbPipeProfileLabel::create(pipeStyle, structurePart, {}, viewId, {}, position, &db, 1, 0.0, false),
            OxDbObjectId::kNull);
  EXPECT_EQ(pipeLabel(0.5, OxDbObjectId::kNull), OxDbObjectId::kNull);
  EXPECT_EQ(structureLabel(0.5, OxDbObjectId::kNull), OxDbObjectId::kNull);
  EXPECT_EQ(PnDbPipeProfileLabel::create(OxDbObjectId::kNull, pipePart, {}, viewId, {}, position, &db, 1, 0.0, false),
            OxDbObjectId::kNull);
  // A null return alone could still leave a label behind in the drawing, so the count checks that
  // the refused calls appended nothing.
  EXPECT_EQ(labelCount(), 0u);
}

TEST_F(ProfileLabels, AStructureLabelIsClampedAPipeLabelKeepsItsPositionBothKeepWhatWasPassed) {
  // A structure label's position is clamped, so -0.5 is stored as 0.0. The pipe label below is
  // given 1.6, past the pipe's end, and keeps it.
  const OxDbObjectId structureId = structureLabel(-0.5, viewId);
  double position = 1.6;
  const OxDbObjectId pipeId =
      PnDbPipeProfileLabel::create(pipeStyle, pipePart, {}, viewId, {alignmentId}, position, &db, 3, 2.5, false);
  ASSERT_FALSE(structureId.isNull());
  ASSERT_FALSE(pipeId.isNull());
  {
    // The id forms leave the labels closed.
    PnDbStructureProfileLabel* open = nullptr;
    ASSERT_EQ(PnDbStructureProfileLabel::open(open, structureId, OxDb::kForWrite), Oxad::eOk);
    // A plain open has no scope to end it, so it is closed by hand before the read scope below
    // opens the same label.
    open->close();
  }
  {
    const EvReadScope<PnDbStructureProfileLabel> label(structureId);
    EXPECT_EQ(anchorParameter(*label.get()), 0.0);
    // The labelled feature is the profile-view part, not the network structure behind it.
    EXPECT_EQ(label->getFeatureId(), structurePart);
    EXPECT_EQ(label->getStyleAttributeId(), Id::kStructureLabelStyle);
    EXPECT_EQ(label->getViewReference(), PnvObjectReference(viewId, {}, &db));
    EXPECT_EQ(label->placement().enumerationSetting, 1);
  }
  const EvReadScope<PnDbPipeProfileLabel> label(pipeId);
  EXPECT_EQ(anchorParameter(*label.get()), 1.6);
  std::uint32_t code = 0;
  ASSERT_TRUE(label->getAnchorCode(code));
  EXPECT_EQ(code, Id::kDimensionAnchorCode) << "the style's anchor point";
  EXPECT_EQ(label->getStyleAttributeId(), Id::kPipeLabelStyle);
  const PnvObjectReference view = label->getViewReference();
  EXPECT_EQ(view.id(), viewId);
  EXPECT_EQ(view.path(), std::vector<OxDbObjectId>{alignmentId});
  EXPECT_EQ(view.database(), &db);
  EXPECT_EQ(label->placement().enumerationSetting, 3);
  EXPECT_EQ(label->placement().realSetting, 2.5);
}

TEST_F(ProfileLabels, CollectorsFilterByPartAndViewAndClearUnlessAppending) {
  // The set starts with an id that is no label, so finding it empty afterwards proves that the
  // collector cleared it and did not merely add nothing.
  std::set<OxDbObjectId> ids{alignmentId};
  EXPECT_FALSE(PnDbStructureProfileLabel::collectStructureProfileLabels(ids, {}, {}, &db, false));
  EXPECT_TRUE(ids.empty());
  EXPECT_FALSE(PnDbStructureProfileLabel::collectStructureProfileLabels(ids, {}, {}, nullptr, true));

  const OxDbObjectId inView = structureLabel(0.5, viewId);
  const OxDbObjectId inOther = structureLabel(0.5, otherViewId);
  const OxDbObjectId pipeInView = pipeLabel(0.5, viewId);
  // A null id leaves that filter out. The last row asks the structure collector about the pipe's
  // part: a pipe label exists there, but it is of another class, so nothing is found.
  const struct {
    OxDbObjectId part;
    OxDbObjectId view;
    std::set<OxDbObjectId> expected;
  } cases[] = {
      {{}, {}, {inView, inOther}},
      {{}, viewId, {inView}},
      {structurePart, otherViewId, {inOther}},
      {pipePart, {}, {}},
  };
  // With append off, each pass replaces the result of the one before. The last row leaves the set
  // empty, and the appending call after the loop depends on that.
  for (const auto& c : cases) {
    EXPECT_EQ(PnDbStructureProfileLabel::collectStructureProfileLabels(ids, c.part, c.view, &db, false),
              !c.expected.empty());
    EXPECT_EQ(ids, c.expected);
  }
  EXPECT_TRUE(PnDbPipeProfileLabel::collectPipeProfileLabels(ids, pipePart, viewId, &db, true));
  EXPECT_EQ(ids, std::set<OxDbObjectId>{pipeInView}) << "appended to the empty set";

  // The network's slot gathers every profile label class of a part.
  const auto& ofPart = pnNetworkSlots().getProfileLabelsOfPart;
  // The slot is a function pointer filled in elsewhere. The test stops here if it is null, since
  // calling it would crash the whole run.
  ASSERT_NE(ofPart, nullptr);
  EXPECT_TRUE(ofPart(ids, structurePart, {}, &db, false));
  EXPECT_EQ(ids, (std::set<OxDbObjectId>{inView, inOther}));
  // Appending keeps the two structure labels from the call above, so the set grows from two ids to
  // three.
  EXPECT_TRUE(ofPart(ids, pipePart, viewId, &db, true));
  EXPECT_EQ(ids, (std::set<OxDbObjectId>{inView, inOther, pipeInView}));

  // The network's index: every label once, under its view, with the part it labels.
  const auto& index = pnNetworkSlots().indexProfileLabels;
  ASSERT_NE(index, nullptr);
  PnProfileLabelIndex pipes;
  PnProfileLabelIndex structures;
  EXPECT_FALSE(index(nullptr, pipes, structures));
  EXPECT_TRUE(index(&db, pipes, structures));
  // Pipe and structure labels go to separate indexes. An entry is keyed by the view and holds the
  // part followed by its label.
  EXPECT_EQ(pipes, (PnProfileLabelIndex{{viewId, {pipePart, pipeInView}}}));
  EXPECT_EQ(structures,
            (PnProfileLabelIndex{{viewId, {structurePart, inView}}, {otherViewId, {structurePart, inOther}}}));
}

TEST_F(ProfileLabels, TheFilledSlotsMakeRealLabelsForTheLegacyConversion) {
  const PnProfileViewSlots& slots = pnProfileViewSlots();
  ASSERT_NE(slots.createPipeProfileLabel, nullptr);
  const double position = 0.25;
  // The slot takes the position by address, so a caller can pass null for none, and it returns the
  // label still open. That lets the reference alignment be set straight away, but the caller must
  // close the label.
  PnDbFeatureLabel* pipe =
      slots.createPipeProfileLabel(false, pipeStyle, pipePart, {}, viewId, {}, &position, &db, 1, 0.0);
  ASSERT_NE(pipe, nullptr);
  EXPECT_TRUE(pipe->isKindOf(PnDbPipeProfileLabel::desc()));
  EXPECT_EQ(slots.setReferenceAlignment(pipe, alignmentId), Oxad::eOk);
  PnvObjectReference own;
  ASSERT_TRUE(PnDbPipeProfileLabel::cast(pipe)->getReferenceAlignment(own));
  EXPECT_EQ(own.id(), alignmentId);
  pipe->close();
  // No structure label on a pipe's part.
  EXPECT_EQ(slots.createStructureProfileLabel(false, structureStyle, pipePart, {}, viewId, {}, 0.5,
                                              OxGeVector3d(0, 1, 0), &db, 1, 0.0),
            nullptr);
  // No position to put a pipe label at: nothing made.
  EXPECT_EQ(slots.createPipeProfileLabel(false, pipeStyle, pipePart, {}, viewId, {}, nullptr, &db, 1, 0.0), nullptr);
  // One label remains, the pipe label made first. The two refused calls added nothing.
  EXPECT_EQ(labelCount(), 1u);
}

TEST_F(ProfileLabels, PipeStationsAlongTheOwnAlignmentElseThePipesAndNoneThroughABrokenOne) {
  using Label = PnDbPipeProfileLabel;
  const OxDbObjectId partAxis = addAlignment(L"Part Axis", 0.0, 0.0);
  // Set on the network pipe before the label exists. The label has no reference alignment of its
  // own yet, so its stations have to come from this one.
  setPartReference(pipeId, partAxis);
  const OxDbObjectId labelId = pipeLabel(0.5, viewId);
  // No entry of its own: along the pipe's alignment, its ends on it (no side).
  EXPECT_NEAR(real<Label>(labelId, Id::kPipeStartStation), 10.0, 1e-9);
  EXPECT_NEAR(real<Label>(labelId, Id::kPipeEndStation), 40.0, 1e-9);
  EXPECT_EQ(text<Label>(labelId, Id::kPipeEndOffsetSide), L"");
  EXPECT_EQ(text<Label>(labelId, Id::kReferenceAlignmentName), L"Part Axis") << "the profile-view part's answer";

  // Starts at station 100 and runs 1.2 beside the pipe, so the pipe's start at x = 10 changes from
  // station 10 to 110 and its end gets an offset of 1.2.
  const OxDbObjectId own = addAlignment(L"Own", 1.2, 100.0);
  {
    EvWriteScope<Label> label(labelId);
    ASSERT_EQ(label->setReferenceAlignment(own), Oxad::eOk);
  }
  EXPECT_NEAR(real<Label>(labelId, Id::kPipeStartStation), 110.0, 1e-9);
  const double endOffset = real<Label>(labelId, Id::kPipeEndOffset);
  // Compared without its sign, so the test does not fix which side counts as positive. The side
  // text only has to be non-empty.
  EXPECT_NEAR(std::abs(endOffset), 1.2, 1e-9);
  EXPECT_NE(text<Label>(labelId, Id::kPipeEndOffsetSide), L"");
  EXPECT_EQ(text<Label>(labelId, Id::kReferenceAlignmentName), L"Own");

  // An own alignment that no longer resolves gives no value, and the pipe's is not tried.
  {
    EvWriteScope<PnDbAlignment> alignment(own);
    ASSERT_EQ(alignment->erase(), Oxad::eOk);
  }
  int answered = -1;
  // Falling back to the pipe's alignment would have given 10 here. The untouched -7.0 and the
  // result 0 show that a broken reference of its own ends the search.
  EXPECT_EQ(real<Label>(labelId, Id::kPipeStartStation, &answered), -7.0);
  EXPECT_EQ(answered, 0);
}

TEST_F(ProfileLabels, StylesByNameTheViewAndTheStructureLabelsIdList) {
  const OxDbObjectId pipeLabelId = pipeLabel(0.5, viewId);
  const OxDbObjectId structureLabelId = structureLabel(0.5, viewId);
  {
    EvWriteScope<PnDbPipeProfileLabel> label(pipeLabelId);
    PnAttribute byName(Id::kStyleByName);
    byName.setText(L"Pipe");
    EXPECT_EQ(label->setAttribute(byName, nullptr), 1);
    EXPECT_EQ(label->getStyleId(), pipeStyle);
    byName.setText(L"No such style");
    // An unknown name is still accepted with 1, yet it clears the style set just before. The
    // return value therefore does not tell a caller whether the name was found.
    EXPECT_EQ(label->setAttribute(byName, nullptr), 1);
    EXPECT_EQ(label->getStyleId(), OxDbObjectId::kNull);
  }
  PnAttribute view(PnDbPartProfileLabel::kViewAttribute);
  // Preset to null, so the view id checked below can only have come from the label.
  view.setObjectIdValue(OxDbObjectId::kNull);
  EXPECT_EQ(ask<PnDbStructureProfileLabel>(structureLabelId, view), 1);
  EXPECT_EQ(view.objectIdValue(), viewId);
  // The style asked as a string: answered, the text unchanged.
  EXPECT_EQ(text<PnDbStructureProfileLabel>(structureLabelId, Id::kStructureLabelStyle), L"was here");

  const EvReadScope<PnDbStructureProfileLabel> label(structureLabelId);
  std::vector<std::uint32_t> ids;
  label->listAttributeIds(ids);
  const std::vector<std::uint32_t> expected{Id::kLabelledPart,     0x10066025,          Id::kStructureLabelStyle,
                                            Id::kDragged,          Id::kFirstLabelOption, Id::kSecondLabelOption,
                                            Id::kReferenceAlignmentXref, 0x0D00B219,    0x0200B21A};
  // Vectors are compared element by element, so the order of the ids is checked along with their
  // presence. A new attribute in the list has to be added to expected at the same place.
  EXPECT_EQ(ids, expected);
}

TEST_F(ProfileLabels, APipeCrossingTwiceGetsALabelPerCrossingInListOrder) {
  // An arc below the alignment that bows across it: two crossings.
  OxDbObjectId crossingPart;
  // The ends lie at y = -1 and the alignment at y = 0. The sign of the bulge decides which way the
  // arc bows, so both are tried and the part with two crossings is kept, without relying on the
  // sign convention.
  for (const double bulge : {0.5, -0.5}) {
    const OxDbObjectId part = pntest::addProfilePartFor(db, curvedPipe({20, -1, 99}, {40, -1, 99}, bulge, {}));
    const EvReadScope<PnDbGraphProfileNetworkPart> open(part);
    std::vector<OxGePoint3d> crossings;
    open->getCrossingPoints(viewId, crossings);
    if (crossings.size() == 2) crossingPart = part;
  }
  ASSERT_FALSE(crossingPart.isNull()) << "one of the arcs crosses twice";
  const OxDbObjectId crossingStyle =
      labeltest::addLabelStyle(&db, Id::kCrossingPipeProfileLabelStyle, L"Crossing", {{Id::kDefaultAnchorCode}});
  const std::vector<OxDbObjectId> made =
      PnDbCrossingPipeProfileLabel::create(crossingStyle, crossingPart, {}, viewId, {}, 0.0, &db, 1, 0.0, false);
  // Fatal, because made[0] and made[1] are used after the loop.
  ASSERT_EQ(made.size(), 2u);
  for (std::size_t index = 0; index < made.size(); ++index) {
    const EvReadScope<PnDbCrossingPipeProfileLabel> label(made[index]);
    ASSERT_TRUE(label.isOpen()) << "closed by the id form";
    PnFeatureAnchorDefinition anchor;
    ASSERT_TRUE(label->getFirstAnchorDefinition(anchor));
    std::int32_t crossing = -1;
    EXPECT_TRUE(anchor.getInt(Imp::kCrossingIndexId, crossing));
    // The anchor stores the crossing's index, and it has to match the label's place in the
    // returned list: 0 for the first, 1 for the second.
    EXPECT_EQ(crossing, static_cast<std::int32_t>(index));
    EXPECT_EQ(label->getStyleAttributeId(), Id::kCrossingPipeProfileLabelStyle);
    std::vector<std::uint32_t> ids;
    label->listAttributeIds(ids);
    // Guards the begin() + 3 below, which would run past the end of a shorter list. Only the first
    // three ids are compared, so the rest may change freely.
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ(std::vector<std::uint32_t>(ids.begin(), ids.begin() + 3),
              (std::vector<std::uint32_t>{Id::kLabelledPart, 0x10066025, Id::kCrossingPipeProfileLabelStyle}));
  }
  // No crossing, or a structure's part: none.
  EXPECT_TRUE(
      PnDbCrossingPipeProfileLabel::create(crossingStyle, pipePart, {}, viewId, {}, 0.0, &db, 1, 0.0, false).empty());
  EXPECT_TRUE(PnDbCrossingPipeProfileLabel::create(crossingStyle, structurePart, {}, viewId, {}, 0.0, &db, 1, 0.0,
                                                   false)
                  .empty());

  // The collector keeps what the set held; an unknown style name clears the style.
  std::set<OxDbObjectId> ids{alignmentId};
  // The part id is null, so the view alone selects the labels. The alignment id is in the set
  // beforehand to show that appending leaves foreign entries alone.
  EXPECT_TRUE(PnDbCrossingPipeProfileLabel::getLabelsOfPart(ids, {}, viewId, &db, true));
  EXPECT_EQ(ids, (std::set<OxDbObjectId>{alignmentId, made[0], made[1]}));
  // The read scopes on this label ended with their pass through the loop, so it can be opened for
  // write here.
  EvWriteScope<PnDbCrossingPipeProfileLabel> label(made[0]);
  PnAttribute byName(Id::kStyleByName);
  byName.setText(L"Nothing of that name");
  EXPECT_EQ(label->setAttribute(byName, nullptr), 1);
  EXPECT_EQ(label->getStyleId(), OxDbObjectId::kNull);
}

}  // namespace
