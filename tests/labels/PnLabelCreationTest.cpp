// PnLabelCreationTest.cpp — anchors the parts build for their labels, the anchor code a style asks for, the
// creators, and re-attaching pipe labels when their style's anchor code changes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "PnLabelTestSupport.h"
#include "labels/PnDbPipeLabel.h"
#include "labels/PnDbStructureLabel.h"
#include "labels/PnLabelAnchoring.h"
#include "labels/PnLabelIds.h"
#include "land/PnLandLabelLayers.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxHostHeap.h"
#include "partslist/PnNetworkLayoutTestSupport.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "structure/PnDbStructure.h"

using namespace laytest;

namespace {

// Creates pipe and structure labels in a small drawing and reads back the anchor each one stores,
// down to the order of its values. A pipe label's anchor code comes from its style, which derives
// it from the anchor points of its components, so one group of tests checks that derivation and
// another what creation does with the result. The last tests make a label and its style disagree,
// then check which events bring the label back in line: reading a drawing file and changing the
// style do, while copying and undoing do not.
std::vector<std::uint32_t> listedIds(const PnFeatureAnchorDefinition& anchor) {
  std::vector<std::uint32_t> ids;
  for (const PnAttribute& value : anchor.values()) ids.push_back(value.id());
  return ids;
}

// Every test starts with one pipe, one structure and a label style for each, in a committed
// network drawing.
class LabelCreation : public LayoutDrawing {
protected:
  void SetUp() override {
    LayoutDrawing::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so without this check
    // the set-up would go on with a half-built drawing.
    if (HasFatalFailure()) return;
    ASSERT_EQ(addPipe({0, 0, 10}, {20, 0, 9}, pipe), Oxad::eOk);
    ASSERT_EQ(addStructure({40, 0, 10}, structure), Oxad::eOk);
    commit();
    // The single component's code, 0x0800B632, is the one the later tests expect in a new pipe
    // label.
    pipeStyle = labeltest::addLabelStyle(&db, PnLabelId::kPipeLabelStyle, L"Pipe", {{0x0800B632}});
    structureStyle = labeltest::addLabelStyle(&db, PnLabelId::kStructureLabelStyle, L"Structure", {{0}});
  }

  // Counts entity ids in model space, so a label left behind by a refused creation shows up as a
  // difference.
  std::size_t modelSpaceCount() {
    EvReadScope<OxDbBlockTableRecord> space(db.modelSpaceId());
    return space->entityIds().size();
  }

  OxDbObjectId pipe;
  OxDbObjectId structure;
  OxDbObjectId pipeStyle;
  OxDbObjectId structureStyle;
};

TEST_F(LabelCreation, StructureAnchorsClampThePositionAndNormaliseTheDirectionPipeAnchorsKeepTheirParameter) {
  struct Case {
    double position;
    OxGeVector3d direction;
    double storedPosition;
    OxGeVector3d storedDirection;
  };
  // Positions are clamped to 0..1, so 2.5 becomes 1 and -0.3 becomes 0. Directions are scaled to
  // unit length, so (0, 5, 0) becomes (0, 1, 0), while a zero vector has no length to divide by
  // and stays zero.
  const Case cases[] = {
      {2.5, {1, 0, 0}, 1.0, {1, 0, 0}},
      {-0.3, {1, 0, 0}, 0.0, {1, 0, 0}},
      {0.4, {0, 5, 0}, 0.4, {0, 1, 0}},
      {0.4, {0, 0, 0}, 0.4, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    // A copy is passed, so the comparison after the call shows whether the creator normalised the
    // caller's vector in place.
    OxGeVector3d direction = c.direction;
    PnDbStructureLabel* label =
        PnDbStructureLabel::create(false, structureStyle, structure, {}, c.position, direction, &db, false);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(direction, c.direction) << "the caller's vector stays as it was";
    PnFeatureAnchorDefinition anchor;
    ASSERT_TRUE(label->getFirstAnchorDefinition(anchor));
    std::uint32_t kind = 0;
    EXPECT_TRUE(anchor.getKind(kind));
    EXPECT_EQ(kind, PnLabelId::kStructureAnchorKind);
    EXPECT_EQ(anchor.owner(), structure);
    EXPECT_EQ(listedIds(anchor), (std::vector<std::uint32_t>{PnLabelId::kAnchorPosition, PnLabelId::kAnchorDirection}));
    double position = -1;
    OxGeVector3d stored;
    anchor.getReal(PnLabelId::kAnchorPosition, position);
    anchor.getVector(PnLabelId::kAnchorDirection, stored);
    EXPECT_DOUBLE_EQ(position, c.storedPosition) << c.position;
    EXPECT_TRUE(stored.isEqualTo(c.storedDirection)) << c.position;
    EXPECT_TRUE(label->isAnchoredOnOutline()) << "structure labels sit on the outline's ray";
    // The object form returns the label open, so each one is closed before the next is made.
    label->close();
  }

  // Lies outside 0..1 on purpose: a structure label would store 1.0 here, a pipe label keeps 1.3.
  double parameter = 1.3;
  PnDbPipeLabel* label = PnDbPipeLabel::create(false, pipeStyle, pipe, {}, parameter, &db, false);
  ASSERT_NE(label, nullptr);
  PnFeatureAnchorDefinition anchor;
  ASSERT_TRUE(label->getFirstAnchorDefinition(anchor));
  EXPECT_EQ(listedIds(anchor), (std::vector<std::uint32_t>{PnLabelId::kAnchorCode, PnLabelId::kAnchorPosition}));
  double position = -1;
  std::int32_t code = 0;
  anchor.getReal(PnLabelId::kAnchorPosition, position);
  // The anchor holds the code as a signed integer, while the label and the style use an unsigned
  // one, hence the cast in the comparison.
  anchor.getInt(PnLabelId::kAnchorCode, code);
  EXPECT_DOUBLE_EQ(position, 1.3) << "not clamped";
  EXPECT_EQ(static_cast<std::uint32_t>(code), 0x0800B632u) << "the style's code";
  std::uint32_t labelCode = 0;
  // The label answers the code as well as its anchor does, and the two must agree.
  EXPECT_TRUE(label->getAnchorCode(labelCode));
  EXPECT_EQ(labelCode, 0x0800B632u);
  EXPECT_EQ(anchor.owner(), pipe);
  EXPECT_FALSE(label->isAnchoredOnOutline());
  label->close();
}

TEST_F(LabelCreation, TheStyleAnchorCodeIsTheGroupOfItsFeatureAnchoredComponentsInUse) {
  using labeltest::Component;
  struct Case {
    const char* name;
    std::vector<Component> components;
    std::uint32_t code;
  };
  // Codes of the same index at the two ends lie five apart, as 0x0800B632 and 0x0800B637 do, and
  // such a pair resolves to the code for that index at both ends. Different indexes at one end
  // resolve to that end's code, and any other mix falls back to 0x0800B174. The first flag of a
  // component says whether it is in use, the second whether it is anchored on another component;
  // neither an unused nor such a dependent one has a say.
  const Case cases[] = {
      {"no components", {}, 0x0800B174},
      {"one code", {{0x0800B632}}, 0x0800B632},
      {"index 3 at both ends", {{0x0800B632}, {0x0800B637}}, 0x0800B176},
      {"two indexes at the start", {{0x0800B632}, {0x0800B634}}, 0x0800B630},
      {"index 2 at both ends", {{0x0800B631}, {0x0800B636}}, 0x0800B175},
      {"mixed", {{0x0800B634}, {0x0800B176}}, 0x0800B174},
      {"unused ones skipped", {{0x0800B632}, {0x0800B639, false}}, 0x0800B632},
      {"on another component skipped", {{0x0800B633}, {0x0800B638, true, true}}, 0x0800B633},
  };
  // Numbers the styles so that each gets a name of its own in the drawing.
  int n = 0;
  for (const Case& c : cases) {
    const OxDbObjectId style =
        labeltest::addLabelStyle(&db, PnLabelId::kPipeLabelStyle, L"Style " + std::to_wstring(++n), c.components);
    EXPECT_EQ(PnLabelAnchoring::resolveLabelStyleAnchor(style), c.code) << c.name;
  }
  // A null id and an object that is no label style give the same code as a style without
  // components, so a caller always gets a usable code and no error.
  EXPECT_EQ(PnLabelAnchoring::resolveLabelStyleAnchor(OxDbObjectId::kNull), 0x0800B174u);
  EXPECT_EQ(PnLabelAnchoring::resolveLabelStyleAnchor(pipe), 0x0800B174u) << "not a label style";
}

TEST_F(LabelCreation, CreatorsRefuseOtherClassesAndLeaveNothingBehind) {
  // Taken before the first refusal and compared after the last, so a label that was added and then
  // given up would be noticed.
  const std::size_t before = modelSpaceCount();
  double parameter = 0.5;
  // The feature has the wrong class in the first two calls; in the next two the style or the
  // feature is null. Each is answered with a null id.
  EXPECT_TRUE(PnDbPipeLabel::create(pipeStyle, structure, {}, parameter, &db, false).isNull());
  EXPECT_TRUE(PnDbStructureLabel::create(structureStyle, pipe, {}, 0.0, OxGeVector3d(), &db, false).isNull());
  EXPECT_TRUE(PnDbPipeLabel::create(OxDbObjectId::kNull, pipe, {}, parameter, &db, false).isNull());
  EXPECT_TRUE(PnDbStructureLabel::create(structureStyle, OxDbObjectId::kNull, {}, 0.0, OxGeVector3d(), &db, false)
                  .isNull());
  {
    // Refuses the heap for as long as it lives. The block ends it before the count below, and
    // since the arguments here are valid, the null id can only come from the refusal.
    const OxHostHeap::Refusal refusal;
    EXPECT_TRUE(PnDbPipeLabel::create(pipeStyle, pipe, {}, parameter, &db, false).isNull()) << "no heap";
  }
  EXPECT_EQ(modelSpaceCount(), before);
}

TEST_F(LabelCreation, TheObjectFormHandsTheLabelBackOpenForWriteTheIdFormClosed) {
  double parameter = 0.25;
  PnDbPipeLabel* open = PnDbPipeLabel::create(false, pipeStyle, pipe, {}, parameter, &db, false);
  ASSERT_NE(open, nullptr);
  // The caller of the object form owns the open label and has to close it; the id form has already
  // done so.
  EXPECT_TRUE(open->isWriteEnabled());
  EXPECT_EQ(open->getFeatureId(), pipe);
  EXPECT_EQ(open->getStyleId(), pipeStyle);
  EXPECT_EQ(open->getStyleAttributeId(), PnLabelId::kPipeLabelStyle);
  // Read while the label is still open, since the pointer is not to be used after close().
  const OxDbObjectId openId = open->objectId();
  open->close();
  const OxDbObjectId closed = PnDbStructureLabel::create(structureStyle, structure, {}, 0.0, OxGeVector3d(), &db, false);
  ASSERT_FALSE(closed.isNull());
  PnDbStructureLabel* label = nullptr;
  // Opening for write would fail if the creator had left the label open.
  ASSERT_EQ(PnDbStructureLabel::open(label, closed, OxDb::kForWrite), Oxad::eOk) << "it was closed";
  EXPECT_EQ(label->getStyleAttributeId(), PnLabelId::kStructureLabelStyle);
  label->close();
  // A null database is the working drawing.
  oxdbHostApplicationServices()->setWorkingDatabase(&db);
  EXPECT_FALSE(PnDbPipeLabel::create(pipeStyle, pipe, {}, parameter, nullptr, false).isNull());
  EXPECT_NE(openId, closed);
}

TEST_F(LabelCreation, TheDefaultLayerIsThatOfTheLabelledClassWhenAskedAndNamed) {
  // The layer is filed under the class of the labelled part, not under that of the label.
  ASSERT_TRUE(PnLandLabelLayers::setDefaultLayer(&db, PnDbPipe::desc(), L"C-PIPE-LABEL"));
  ASSERT_TRUE(PnLandLabelLayers::setDefaultLayer(&db, PnDbStructure::desc(), L"C-STRC-LABEL"));
  double parameter = 0.5;
  // Only the last argument of create varies here, which decides whether the default layer is
  // applied.
  const auto pipeLabelLayer = [&](bool apply) {
    PnDbPipeLabel* label = PnDbPipeLabel::create(false, pipeStyle, pipe, {}, parameter, &db, apply);
    // The name is copied before the label closes, and a failed creation gives a text that matches
    // no expected layer instead of a crash.
    const std::wstring layer = label != nullptr ? std::wstring(label->layer()) : L"(none)";
    if (label != nullptr) label->close();
    return layer;
  };
  // The default layer is always asked for here; what varies is the database it is looked up in.
  const auto structureLabelLayer = [&](OxDbDatabase* in) {
    PnDbStructureLabel* label =
        PnDbStructureLabel::create(false, structureStyle, structure, {}, 0.0, OxGeVector3d(), in, true);
    const std::wstring layer = label != nullptr ? std::wstring(label->layer()) : L"(none)";
    if (label != nullptr) label->close();
    return layer;
  };
  // The layer a label has when no default is applied, used below as the reference for a lookup
  // that finds nothing.
  const std::wstring kept = pipeLabelLayer(false);
  EXPECT_NE(kept, L"C-PIPE-LABEL");
  EXPECT_EQ(pipeLabelLayer(true), L"C-PIPE-LABEL");
  EXPECT_EQ(structureLabelLayer(&db), L"C-STRC-LABEL");
  oxdbHostApplicationServices()->setWorkingDatabase(&db);
  // Looked up in the database the caller gave, not the working drawing it is added to:
  // none given, none named, the layer kept.
  EXPECT_EQ(structureLabelLayer(nullptr), kept);
}

TEST_F(LabelCreation, AnAddedPipeOfANetworkWithAPipePlanLabelStyleGetsOneLabelAtMidPipe) {
  {
    // The style has to be on the network before the pipe is added, as the label is made from the
    // network's setting.
    EvWriteScope<PnDbNetwork> network(networkId);
    PnAttribute style(PnNetworkAttribute::kPipePlanLabelStyle);
    style.setObjectIdValue(pipeStyle);
    ASSERT_TRUE(network->setAttribute(style, nullptr));
  }
  OxDbObjectId added;
  ASSERT_EQ(addPipe({50, 0, 10}, {70, 0, 9}, added), Oxad::eOk);
  commit();
  std::set<OxDbObjectId> labels;
  ASSERT_TRUE(PnDbPipeLabel::getLabelsOfPart(labels, added, &db, false));
  // Exactly one label: neither the adding nor the commit may make a second.
  ASSERT_EQ(labels.size(), 1u);
  PnDbPipeLabel* label = nullptr;
  ASSERT_EQ(PnDbPipeLabel::open(label, *labels.begin(), OxDb::kForRead), Oxad::eOk);
  PnFeatureAnchorDefinition anchor;
  ASSERT_TRUE(label->getFirstAnchorDefinition(anchor));
  double position = -1;
  anchor.getReal(PnLabelId::kAnchorPosition, position);
  // The parameter runs from 0 to 1 along the pipe, so 0.5 is its middle.
  EXPECT_DOUBLE_EQ(position, 0.5);
  EXPECT_EQ(label->getStyleId(), pipeStyle);
  label->close();
}

// --- Re-attachment. ----------------------------------------------------------------------

class LabelReattachment : public LabelCreation {
protected:
  void TearDown() override {
    // A test may leave the working drawing pointing at a database local to its body, which is gone
    // by now, so this comes before anything else.
    oxdbHostApplicationServices()->setWorkingDatabase(&db);
    std::filesystem::remove(file);
    LabelCreation::TearDown();
  }

  // The component's anchor point changed as the style's user changes it (no notice to the
  // labels: the style itself is not touched).
  void setComponentAnchorPoint(std::uint32_t code) {
    // The ids are copied out so that the style is closed again before its component is opened for
    // write.
    std::vector<OxDbObjectId> components;
    {
      EvReadScope<PnDbLabelStyle> style(pipeStyle);
      components = style->getComponentIds();
    }
    ASSERT_EQ(components.size(), 1u);
    EvWriteScope<PnDbLabelStyleComponent> component(components.front());
    PnAttribute point(PnDbLabelStyleComponent::kAnchorPointAttr);
    point.setIntValue(static_cast<std::int32_t>(code));
    ASSERT_TRUE(component->setAttribute(point, nullptr));
  }
  // Reads the code from the label and from its anchor, and fails the test if they differ. Without
  // an anchor the second stays 0, so that is noticed for any other code.
  static std::uint32_t codeOf(const OxDbObjectId& labelId) {
    EvReadScope<PnDbPipeLabel> label(labelId);
    std::uint32_t code = 0;
    label->getAnchorCode(code);
    PnFeatureAnchorDefinition anchor;
    std::int32_t anchored = 0;
    if (label->getFirstAnchorDefinition(anchor)) anchor.getInt(PnLabelId::kAnchorCode, anchored);
    EXPECT_EQ(static_cast<std::uint32_t>(anchored), code) << "the anchor and the label agree";
    return code;
  }
  OxDbObjectId addPipeLabel() {
    double parameter = 0.5;
    return PnDbPipeLabel::create(pipeStyle, pipe, {}, parameter, &db, false);
  }

  // The process id keeps test processes that run at the same time from sharing a file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("pn-label-reattach-" + std::to_string(::getpid()) + ".oxd");
};

TEST_F(LabelReattachment, AFileReadReanchorsALabelWhoseStyleAsksForAnotherCodeACopyDoesNot) {
  const OxDbObjectId changed = addPipeLabel();
  const OxDbObjectId unchanged = addPipeLabel();
  ASSERT_FALSE(changed.isNull());
  {
    EvWriteScope<PnDbPipeLabel> label(changed);
    // Makes the label disagree with its style, which still asks for 0x0800B632.
    ASSERT_EQ(label->setAnchorCode(0x0800B635), Oxad::eOk) << "as the style asked when it was saved";
  }
  while (db.transactionManager()->numActiveTransactions() > 0) db.transactionManager()->endTransaction();

  // A copy keeps what it copies.
  {
    EvReadScope<PnDbPipeLabel> label(changed);
    OxDbMemoryFiler copy(OxDb::kCopyFiler);
    label->dwgOutFields(&copy);
    copy.reset();
    // Belongs to no drawing; it only takes in the fields, and that alone must not bring in the
    // style's code.
    PnDbPipeLabel twin;
    ASSERT_EQ(twin.dwgInFields(&copy), Oxad::eOk);
    std::uint32_t code = 0;
    twin.getAnchorCode(code);
    EXPECT_EQ(code, 0x0800B635u);
  }

  ASSERT_EQ(db.saveAs(file), Oxad::eOk);
  OxDbDatabase reopened(false);
  ASSERT_EQ(reopened.readVexFile(file), Oxad::eOk);
  // The label functions and the style lookup should now work in the drawing that was read.
  oxdbHostApplicationServices()->setWorkingDatabase(&reopened);
  std::set<OxDbObjectId> labels;
  ASSERT_TRUE(PnDbPipeLabel::getAllLabels(labels, &reopened, false));
  ASSERT_EQ(labels.size(), 2u);
  for (const OxDbObjectId& id : labels) {
    // Holds for both labels: one is moved from 0x0800B635 to the style's code, the other had it
    // already.
    EXPECT_EQ(codeOf(id), 0x0800B632u) << "the style's code";
    EvReadScope<PnDbPipeLabel> label(id);
    // Ids differ between the two databases, but handles are kept in the file, so the handle tells
    // which label was left alone.
    if (label->objectId().handle() == unchanged.handle()) {
      EXPECT_FALSE(label->isModified()) << "left as read";
    }
  }
}

TEST_F(LabelReattachment, AChangedStyleReanchorsItsPipeLabelsButNotWhileUndoing) {
  const OxDbObjectId labelId = addPipeLabel();
  ASSERT_FALSE(labelId.isNull());
  commit();
  EXPECT_EQ(codeOf(labelId), 0x0800B632u);
  while (db.transactionManager()->numActiveTransactions() > 0) db.transactionManager()->endTransaction();

  // From here the component asks for 0x0800B637 while the label still has 0x0800B632, so each
  // later check shows whether an event re-anchored it.
  setComponentAnchorPoint(0x0800B637);
  EXPECT_EQ(codeOf(labelId), 0x0800B632u) << "the style itself has not changed yet";
  // Undoing a change of the style notifies the labels while undoing: they stay.
  db.transactionManager()->startTransaction();
  {
    OxDbObject* style = nullptr;
    ASSERT_EQ(db.transactionManager()->getObject(style, pipeStyle, OxDb::kForWrite), Oxad::eOk);
  }
  db.transactionManager()->abortTransaction();
  EXPECT_EQ(codeOf(labelId), 0x0800B632u);
  {
    EvWriteScope<PnDbLabelStyle> style(pipeStyle);
    // The description has no bearing on the anchor. Any real change of the style notifies its
    // labels, which then resolve the code afresh and pick up the component's new one.
    ASSERT_EQ(style->setDescription(L"index 3 at the end"), Oxad::eOk);
  }
  EXPECT_EQ(codeOf(labelId), 0x0800B637u);
  db.transactionManager()->startTransaction();
}

}  // namespace
