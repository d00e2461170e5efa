// Interference display: markers and bodies in plan and model, section and profile views; the check's representation; filing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "PnInterferenceTestSupport.h"
#include "ev/EvDisplayComponent.h"
#include "ev/EvSectionDrawState.h"
#include "ev/EvStreamOxad.h"
#include "interference/PnDbDispRepInterference.h"
#include "interference/PnDbDispRepInterferenceCSV.h"
#include "interference/PnDbDispRepInterferenceCheck.h"
#include "interference/PnDbDispRepInterferenceProfile.h"
#include "interference/PnDbInterferenceStyle.h"
#include "interference/PnDispRepTDataInterference.h"
#include "interference/PnDispRepTDataInterferenceCSV.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbMarkerStyle.h"
#include "land/PnDbProfileView.h"
#include "ox/OxDbDxfBagFiler.h"
#include "ox/OxDbDxfTextFiler.h"
#include "ox/OxDbLayerTable.h"
#include "ox/OxDbLayerTableRecord.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxGiDisplayList.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvVersionReports.h"
#include "style/PnStyleOptionTable.h"

namespace {

using pntest::InterferenceDrawing;
using Style = PnDbInterferenceStyle;
namespace Opt = PnInterferenceStyleAttribute;
using Kind = OxGiPrimitive::Kind;

bool near(const OxGePoint3d& a, const OxGePoint3d& b, double tolerance = 1e-6) {
  // The bound is inclusive and measures distance in space, so a wrong z counts as much as a wrong
  // x or y.
  return a.distanceTo(b) <= tolerance;
}

// Interferences made directly from clash solids of boxes, with the drawing's standard
// style; streams that record into a display list; the marker calls read back.
class InterferenceDisplay : public InterferenceDrawing {
protected:
  void SetUp() override {
    InterferenceDrawing::SetUp();
    // The marker calls are kept in a static record that outlives a test, so it is emptied before
    // and after each one.
    PnDbMarkerStyle::clearRecordedCalls();
    styleId = Style::getDefaultStyleId(&db, true);
    ASSERT_FALSE(styleId.isNull());
    // From here on what the representations draw lands in the list, where the tests read it back.
    // Marker calls are recorded separately as well.
    stream.setDisplayList(&list);
  }
  void TearDown() override {
    PnDbMarkerStyle::clearRecordedCalls();
    // The editor is shared. A test that stops at a failed assertion between starting and ending a
    // command would leave it active, and the next test would then be drawn as if in 3D viewing.
    oxedEditor()->commandEnded(oxedEditor()->activeCommandName());
    InterferenceDrawing::TearDown();
  }

  // The union of the boxes (low corner, spans) as an interference of the style (none for no box).
  OxDbObjectId interferenceOf(const std::vector<std::pair<OxGePoint3d, OxGeVector3d>>& boxes) {
    auto* made = new PnDbInterference;
    // No box means no solid is set at all, which gives the case of an interference without a clash
    // solid.
    if (!boxes.empty()) {
      auto solid = std::make_unique<OxDb3dSolid>();
      for (const auto& [low, span] : boxes) {
        OxDb3dSolid lump;
        lump.setBody(GkiBody::box(low.x, low.y, low.z, span.x, span.y, span.z));
        // The first box becomes the body, as there is nothing yet to unite it with. Boxes that do
        // not touch stay separate lumps of the one solid.
        if (solid->isNull()) solid->setBody(lump.body());
        else EXPECT_EQ(solid->booleanUnion(lump), Oxad::eOk);
      }
      // Ownership of the solid passes to the interference; the local pointer is empty afterwards.
      EXPECT_EQ(made->setSolid(std::move(solid)), Oxad::eOk);
    }
    EXPECT_EQ(made->setStyleId(styleId), Oxad::eOk);
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, made, id), Oxad::eOk);
    // Closed once it is in model space, so that the tests can open it by id, for read or for
    // write.
    made->close();
    return id;
  }
  OxDbObjectId threeLumps() {
    // The middles are (1, 1, 1), (11, 2, 1) and (21, 6, 4), and the whole reaches from (0, 0, 0)
    // to (22, 7, 7). Tests compare against these numbers, so changing a box means changing them
    // too.
    return interferenceOf({{{0, 0, 0}, {2, 2, 2}}, {{10, 0, 0}, {2, 4, 2}}, {{20, 5, 1}, {2, 2, 6}}});
  }
  void setStyleInt(std::uint32_t id, std::int32_t value) {
    // The style is open for write during this call only, because a draw that follows has to open
    // it itself. An ASSERT that fails here ends the helper, not the calling test.
    PnOpenedObject<Style> style(styleId, OxDb::kForWrite);
    ASSERT_TRUE(PnStyleOptionTable::setInt(*style, id, value));
  }
  void setStyleReal(std::uint32_t id, double value) {
    PnOpenedObject<Style> style(styleId, OxDb::kForWrite);
    ASSERT_TRUE(PnStyleOptionTable::setReal(*style, id, value));
  }
  void setMarkerStyle(const OxDbObjectId& id) {
    PnOpenedObject<Style> style(styleId, OxDb::kForWrite);
    ASSERT_TRUE(PnStyleOptionTable::setId(*style, Opt::kMarkerStyleId, id));
  }
  EvDisplayComponent* component(int index, int view) {
    PnOpenedObject<Style> style(styleId, OxDb::kForRead);
    return style->getDisplayComponent(index, view);
  }
  // Draws the interference through the representation; its answer.
  bool drawWith(PnDbDispRep& rep, const OxDbObjectId& id) {
    PnOpenedObject<OxDbEntity> entity(id, OxDb::kForRead);
    // The stream holds a plain pointer to the entity, so it is reset below while the entity is
    // still open.
    stream.setEntity(entity.get());
    const bool drawn = rep.drawEntity(stream);
    stream.setEntity(nullptr);
    return drawn;
  }
  std::vector<const OxGiPrimitive*> solids() const { return list.select(Kind::eSolid); }
  static const std::vector<PnLandMarkerCall>& markers() { return PnDbMarkerStyle::recordedCalls(); }
  // Looking along x is neither a top nor a bottom view, so the plan representation switches to its
  // model view.
  void viewFromSide() { stream.setViewDirection(OxGeVector3d::kXAxis); }

  OxDbObjectId styleId;
  OxGiDisplayList list;
  EvStreamOxad stream{EvStreamOxad::Kind::eDraw, &db};
};

}  // namespace

TEST_F(InterferenceDisplay, ThreeLumpsGiveThreeMarkersInPlanAndThreeSpheresInAModelView) {
  const OxDbObjectId id = threeLumps();
  PnDbDispRepInterference rep;
  ASSERT_TRUE(drawWith(rep, id));
  ASSERT_EQ(markers().size(), 3u);
  const OxGePoint3d centres[] = {{1, 1, 1}, {11, 2, 1}, {21, 6, 4}};
  for (const OxGePoint3d& centre : centres) {
    bool found = false;
    // Looks for each middle among all the calls, since the order in which the lumps are drawn is
    // not part of what is tested.
    for (const PnLandMarkerCall& call : markers())
      found = found || (near(call.point, centre) && call.mode == PnDbMarkerStyle::kPlanMode);
    EXPECT_TRUE(found) << centre.x;
  }
  for (const PnLandMarkerCall& call : markers()) {
    EXPECT_EQ(call.optionFlags, 0x0100);
    EXPECT_FALSE(call.hasSection);
    EXPECT_DOUBLE_EQ(call.scale, 1.0);
  }
  EXPECT_TRUE(solids().empty()) << "a new style shows no body in plan";
  // The markers show in the picture: half circles and a cross per marker.
  EXPECT_EQ(list.select(Kind::eArc).size(), 6u);

  PnDbMarkerStyle::clearRecordedCalls();
  // List and marker record are independent; both have to be emptied, or the plan drawing would
  // count towards the model view.
  list.clear();
  viewFromSide();
  setStyleInt(Opt::kModelOptions, Style::kDrawSpheres);
  ASSERT_TRUE(drawWith(rep, id));
  EXPECT_TRUE(markers().empty()) << "a new style shows no marker in a model view";
  EXPECT_EQ(solids().size(), 3u);
  for (const OxGiPrimitive* solid : solids()) {
    // The spheres are made for the drawing and are no entities of their own, which the transient
    // flag tells the list.
    EXPECT_TRUE(solid->transient);
    EXPECT_EQ(solid->traits.component, Style::kModelBodyComponent);
  }
}

TEST_F(InterferenceDisplay, NoClashSolidDrawsNothingNotEvenAMarker) {
  const OxDbObjectId id = interferenceOf({});
  PnDbDispRepInterference rep;
  // Having nothing to show is no failure: the draw answers true, unlike the case of a wrong entity
  // or style, where it answers false.
  EXPECT_TRUE(drawWith(rep, id));
  viewFromSide();
  EXPECT_TRUE(drawWith(rep, id));
  EXPECT_TRUE(markers().empty());
  EXPECT_TRUE(list.empty());
}

TEST_F(InterferenceDisplay, AMarkerStyleThatIsInvalidOrDoesNotOpenDrawsNoMarkersButTheBodyStill) {
  const OxDbObjectId id = threeLumps();
  // Markers and body both shown in plan.
  component(Style::kModelBodyComponent, PnDbStyle::kPlanView)->setVisible(true);
  PnDbDispRepInterference rep;
  // Covers both ways to have no marker style: a null id, and the id of an object that exists but
  // is of another class, here the interference style itself.
  for (const OxDbObjectId& marker : {OxDbObjectId::kNull, styleId}) {
    setMarkerStyle(marker);
    list.clear();
    ASSERT_TRUE(drawWith(rep, id));
    EXPECT_TRUE(markers().empty());
    // The body does not depend on the marker style: one sphere per lump is drawn in both rounds.
    EXPECT_EQ(solids().size(), 3u);
  }
}

TEST_F(InterferenceDisplay, AnotherEntityOrAStyleThatDoesNotOpenPreparesThreeAndDrawsFalse) {
  const OxDbObjectId pipeId = addPipe({0, 0, 0}, {10, 0, 0});
  const OxDbObjectId id = threeLumps();
  {
    // A style id that names a marker style, not an interference style.
    PnOpenedObject<PnDbInterference> interference(id, OxDb::kForWrite);
    // Setting the id does not check the class of the object behind it, so the mismatch comes to
    // light when the style is opened for drawing.
    ASSERT_EQ(interference->setStyleId(PnDbMarkerStyle::getDefaultMarkerStyleId(&db, true)), Oxad::eOk);
  }
  PnDbDispRepInterference plan;
  PnDbDispRepInterferenceCSV section;
  PnDbDispRepInterferenceProfile profile;
  for (PnDbDispRep* rep : std::initializer_list<PnDbDispRep*>{&plan, &section, &profile})
    for (const OxDbObjectId& drawn : {pipeId, id}) {
      PnOpenedObject<OxDbEntity> entity(drawn, OxDb::kForRead);
      stream.setEntity(entity.get());
      EvSectionDrawState state;
      state.segmentEnd = {10, 0, 0};
      state.offsetHigh = 10;
      // The section representation answers kPrepareHidden when it has no section. Giving the
      // stream one makes it go on to the entity and the style, where all three have to give the
      // same answer.
      stream.setSectionState(state);
      std::unique_ptr<EvDispRepTData> data = rep->createData();
      EXPECT_EQ(rep->prepareDraw(stream, *data), PnDbDispRep::kPrepareNothing);
      EXPECT_FALSE(rep->draw(stream, *data));
      // finishDraw runs after a refused prepare as well, so it has to cope with a record that was
      // not filled.
      rep->finishDraw(stream, *data);
      stream.clearSectionState();
    }
  EXPECT_TRUE(list.empty());
}

TEST_F(InterferenceDisplay, SpheresOfTheDiagonalOrOfTheStylesSizeAndTheMarkerAtTheMiddle) {
  const OxDbObjectId id = interferenceOf({{{10, 20, 3}, {4, 3, 12}}});
  PnDbDispRepInterference rep;
  ASSERT_TRUE(drawWith(rep, id));
  ASSERT_EQ(markers().size(), 1u);
  // The middle of the box in all three directions: 10 + 4/2, 20 + 3/2 and 3 + 12/2. The spheres
  // further down sit at the lowest z instead.
  EXPECT_TRUE(near(markers()[0].point, {12, 21.5, 9}));

  viewFromSide();
  setStyleInt(Opt::kModelOptions, Style::kDrawSpheres);
  setStyleReal(Opt::kModelSizeAbsolute, 2.0);
  setStyleReal(Opt::kModelSizeVexScale, 4.0);
  struct Case {
    std::int32_t sizeType, sizeOptions;
    // Size type 0 takes the piece's diagonal as diameter: sqrt(16 + 9 + 144) = 13, radius 6.5.
    // Type 1 takes a size, again as diameter: option 0 the absolute 2.0, option 1 the scaled 4.0,
    // and option 2 leaves the preset 5.0, which gives 2.5.
    double radius;
  } cases[] = {{0, 0, 6.5}, {1, 0, 1.0}, {1, 1, 2.0}, {1, 2, 2.5}};
  for (const Case& c : cases) {
    // Both settings in one number: a trace of 12 means size type 1 with size option 2.
    SCOPED_TRACE(c.sizeType * 10 + c.sizeOptions);
    setStyleInt(Opt::kModelSizeType, c.sizeType);
    setStyleInt(Opt::kModelSizeOptions, c.sizeOptions);
    list.clear();
    ASSERT_TRUE(drawWith(rep, id));
    ASSERT_EQ(solids().size(), 1u);
    // About (12, 21.5, 3): the middle in x and y, the lowest z of the piece. A sphere
    // draws its seam, every point of which lies on it.
    const OxGiPrimitive& sphere = *solids()[0];
    // For the first case the sphere reaches from 3 - 6.5 = -3.5 up to 9.5, so it extends below the
    // piece.
    EXPECT_NEAR(sphere.minPoint.z, 3 - c.radius, 1e-3);
    EXPECT_NEAR(sphere.maxPoint.z, 3 + c.radius, 1e-3);
    ASSERT_FALSE(sphere.loops.empty());
    for (const auto& loop : sphere.loops)
      for (const OxGePoint3d& p : loop) EXPECT_NEAR(p.distanceTo({12, 21.5, 3}), c.radius, 1e-3);
  }
}

TEST_F(InterferenceDisplay, PrepareTakesOnlyIntegerLikeSettingsAndKeepsTheSizeForOtherSizeOptions) {
  const OxDbObjectId id = threeLumps();
  setStyleInt(Opt::kModelSizeOptions, 2);
  PnOpenedObject<OxDbEntity> entity(id, OxDb::kForRead);
  stream.setEntity(entity.get());
  PnDbDispRepInterference rep;
  std::unique_ptr<EvDispRepTData> data = rep.createData();
  auto* record = PnDispRepTDataInterference::cast(data.get());
  ASSERT_NE(record, nullptr);
  // These are the values of a fresh record. The checks after prepareDraw show which of them the
  // style has replaced.
  EXPECT_EQ(record->sizeType, 1);
  EXPECT_EQ(record->modelOptions, 0);
  ASSERT_EQ(rep.prepareDraw(stream, *data), PnDbDispRep::kPrepareDraw);
  EXPECT_EQ(record->sizeOptions, 2);
  // Size option 2 selects neither of the style's two sizes, so the record keeps the 5.0 it was
  // created with.
  EXPECT_DOUBLE_EQ(record->size, 5.0);
  EXPECT_EQ(record->modelOptions, Style::kDrawSpheres);
  // The view direction was not changed, so the stream still looks from above.
  EXPECT_TRUE(record->plan);
  rep.finishDraw(stream, *data);
  // prepareDraw keeps the style in the record for the draw; finishDraw has to let go of it, or it
  // would stay held after drawing.
  EXPECT_EQ(record->style, nullptr);
}

TEST_F(InterferenceDisplay, ModelOptionsZeroDrawsTheClashSolidWithTheComponentsPropertiesAndTheMaterial) {
  const OxDbObjectId id = threeLumps();
  const OxDbObjectId material = PnDbMarkerStyle::getDefaultMarkerStyleId(&db, true);  // any object id
  {
    PnOpenedObject<PnDbInterference> interference(id, OxDb::kForWrite);
    // The material is set on the interference itself, not on its style, while colour, layer and
    // lineweight below come from the style's component.
    PnAttribute value(PnInterferenceFrameworkAttribute::kRenderMaterial);
    value.setObjectIdValue(material);
    interference->setAttribute(value, nullptr);
  }
  OxDbObjectId layer;
  {
    OxDbLayerTable* table = nullptr;
    ASSERT_EQ(oxdbOpenObject(table, db.layerTableId(), OxDb::kForWrite), Oxad::eOk);
    auto* record = new OxDbLayerTableRecord;
    // The component refers to a layer by id, so the layer has to be in the table first. Record and
    // table are closed before anything is drawn.
    record->setName(L"C-INTF");
    EXPECT_EQ(table->add(layer, record), Oxad::eOk);
    record->close();
    table->close();
  }
  EvDisplayComponent* body = component(Style::kModelBodyComponent, PnDbStyle::kModelView);
  body->setColorIndex(5);
  body->setLayerId(layer);
  body->setLineweight(35);
  body->setLinetypeScale(2.5);
  // With this option the clash solid is drawn as it is, not split into pieces, so one primitive is
  // expected where spheres would give three.
  setStyleInt(Opt::kModelOptions, Style::kDrawSolid);
  viewFromSide();
  PnDbDispRepInterference rep;
  ASSERT_TRUE(drawWith(rep, id));
  ASSERT_EQ(solids().size(), 1u) << "the clash solid whole";
  const OxGiPrimitive& solid = *solids()[0];
  EXPECT_EQ(solid.traits.color.colorIndex(), 5);
  EXPECT_EQ(solid.traits.layerId, layer);
  EXPECT_EQ(solid.traits.lineweight, 35);
  EXPECT_DOUBLE_EQ(solid.traits.linetypeScale, 2.5);
  EXPECT_EQ(solid.materialId, material);
  EXPECT_TRUE(near(solid.minPoint, {0, 0, 0}, 1e-3));
  // The far corner comes from the third box alone: 20 + 2, 5 + 2 and 1 + 6. All the lumps are
  // therefore in the one primitive.
  EXPECT_TRUE(near(solid.maxPoint, {22, 7, 7}, 1e-3));
}

TEST_F(InterferenceDisplay, PlanForTopAndBottomViewsModelOtherwiseAndDuringThreeDViewing) {
  const OxDbObjectId id = threeLumps();
  PnDbDispRepInterference rep;
  struct Case {
    OxGeVector3d direction;
    const wchar_t* command;
    // The first three cases vary the direction without a command, the others keep the view from
    // above and vary the command. "3DORBITX" shows that the whole command name has to match, as
    // its beginning alone does not switch to the model view.
    bool plan;
  } cases[] = {{OxGeVector3d::kZAxis, L"", true},
               {-OxGeVector3d::kZAxis, L"", true},
               {OxGeVector3d(1, 1, 1), L"", false},
               {OxGeVector3d::kZAxis, L"3DORBIT", false},
               {OxGeVector3d::kZAxis, L"EVOBJECTVIEWER", false},
               {OxGeVector3d::kZAxis, L"3DORBITX", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    if (*c.command != L'\0') oxedEditor()->commandWillStart(c.command);
    stream.setViewDirection(c.direction);
    PnDbMarkerStyle::clearRecordedCalls();
    list.clear();
    ASSERT_TRUE(drawWith(rep, id));
    // Plan and model are told apart by what a new style shows: markers and no body in plan, a
    // sphere per lump and no marker in a model view.
    EXPECT_EQ(markers().size(), c.plan ? 3u : 0u);
    EXPECT_EQ(solids().size(), c.plan ? 0u : 3u);
    if (*c.command != L'\0') oxedEditor()->commandEnded(c.command);
  }
}

TEST_F(InterferenceDisplay, TheChecksRepresentationKeepsTheCheckAndDrawsNothing) {
  auto* check = new PnDbInterferenceCheck;
  OxDbObjectId checkId;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, check, checkId), Oxad::eOk);
  check->close();
  PnDbDispRepInterferenceCheck rep;
  PnOpenedObject<OxDbEntity> entity(checkId, OxDb::kForRead);
  ASSERT_TRUE(entity);
  stream.setEntity(entity.get());
  std::unique_ptr<EvDispRepTData> data = rep.createData();
  // prepareDraw accepts the check, but draw then answers false and adds nothing. Both answers are
  // part of the contract.
  ASSERT_EQ(rep.prepareDraw(stream, *data), PnDbDispRep::kPrepareDraw);
  EXPECT_FALSE(rep.draw(stream, *data));
  EXPECT_TRUE(list.empty());
  stream.setEntity(nullptr);
  // The data still comes from the successful prepare. The answer has to follow the stream, which
  // has no entity now, and not what the record kept.
  EXPECT_EQ(rep.prepareDraw(stream, *data), PnDbDispRep::kPrepareNothing);
}

TEST_F(InterferenceDisplay, ViewKindsAndTheFurtherQuery) {
  PnDbDispRepInterference plan;
  PnDbDispRepInterferenceCSV section;
  PnDbDispRepInterferenceProfile profile;
  PnDbDispRepInterferenceCheck check;
  EXPECT_EQ(plan.representationKind(), 0);
  EXPECT_EQ(section.representationKind(), 3);
  EXPECT_EQ(profile.representationKind(), 4);
  // The check's representation is not tied to a view of its own and keeps the kind of the base
  // class.
  EXPECT_EQ(check.representationKind(), PnDbDispRep().representationKind());
  for (const PnDbDispRep* rep : std::initializer_list<const PnDbDispRep*>{&plan, &section, &profile, &check})
    EXPECT_TRUE(rep->drawsProductObjects());
  EXPECT_FALSE(PnDbDispRep().drawsProductObjects());
}

namespace {

template <class Rep>
void writeRecord(OxDbMemoryFiler& filer, std::int16_t version) {
  Rep rep;
  // The qualified call writes the base class's part only. The override of Rep would add its
  // current version, and the test could not place one of its own behind it.
  rep.PnDbDispRep::dwgOutFields(&filer);
  filer.writeInt16(version);
  // Rewinds the filer so that the caller can read from the start what was written.
  filer.reset();
}

template <class Rep>
void expectFiling() {
  SCOPED_TRACE(Rep::desc()->name());
  // The report counts are kept per drawing. A database of its own lets them start at zero for each
  // representation, and they add up over the steps below.
  OxDbDatabase db;
  // Too old, and newer than the module: refused, the newer one reported.
  for (const int version : {100, Rep::gCurrentVersion + 5}) {
    OxDbMemoryFiler filer(OxDb::kFileFiler);
    filer.setDatabase(&db);
    // The number is given as the version of a record whose layout is otherwise valid, so a refusal
    // can be due to the version alone.
    writeRecord<Rep>(filer, static_cast<std::int16_t>(version));
    Rep read;
    EXPECT_EQ(read.dwgInFields(&filer), Oxad::eUnsupportedVersion) << version;
  }
  // Two records were refused but one is counted: the version that is too old is refused without
  // counting as newer.
  EXPECT_EQ(PnvVersionReports::countsOf(&db).newer, 1);
  // The oldest version read reads, reported as older, and the filer's companion is handed on.
  OxDbMemoryFiler oldest(OxDb::kFileFiler);
  oldest.setDatabase(&db);
  OxDbDatabase companion;
  // A second database attached to the filer; the auxiliary count below shows that the read passed
  // it on.
  oldest.setCompanion(&companion);
  writeRecord<Rep>(oldest, 127);
  Rep read;
  EXPECT_EQ(read.dwgInFields(&oldest), Oxad::eOk);
  EXPECT_EQ(PnvVersionReports::countsOf(&db).older, 1);
  EXPECT_EQ(PnvVersionReports::countsOf(&db).auxiliary, 1);
  EXPECT_EQ(PnvVersionReports::countsOf(&db).lastRead, 127);
  // Round trips: the drawing filer, the in-memory exchange filer.
  OxDbMemoryFiler file(OxDb::kFileFiler);
  file.setDatabase(&db);
  Rep written;
  ASSERT_EQ(written.dwgOutFields(&file), Oxad::eOk);
  file.reset();
  EXPECT_EQ(read.dwgInFields(&file), Oxad::eOk);
  // Still the 1 from the record of version 127: reading the current version does not raise the
  // count.
  EXPECT_EQ(PnvVersionReports::countsOf(&db).older, 1) << "the current version is not older";
  OxDbDxfBagFiler bag;
  ASSERT_EQ(written.dxfOutFields(&bag), Oxad::eOk);
  bool marker = false;
  for (const OxDbDxfItem& item : bag.items()) {
    EXPECT_NE(item.groupCode, 170) << "no version to the in-memory exchange filer";
    // Group code 100 carries a subclass marker in DXF. The type is tested before std::get, which
    // would throw on an item that holds no string.
    if (item.groupCode == 100 && std::holds_alternative<std::wstring>(item.value))
      marker = marker || std::get<std::wstring>(item.value) == Rep::kClassName;
  }
  EXPECT_TRUE(marker);
  bag.reset();
  EXPECT_EQ(read.dxfInFields(&bag), Oxad::eOk);
  // Exchange files are neither written nor read.
  OxDbDxfTextFiler text;
  EXPECT_EQ(written.dxfOutFields(&text), Oxad::eNotImplemented);
}

}  // namespace

TEST(InterferenceDisplayFiling, AllFourRepresentationsFileTheirVersion) {
  // The class is the only thing that varies. The trace inside names it, so a failure tells which
  // representation it belongs to.
  expectFiling<PnDbDispRepInterference>();
  expectFiling<PnDbDispRepInterferenceCSV>();
  expectFiling<PnDbDispRepInterferenceProfile>();
  expectFiling<PnDbDispRepInterferenceCheck>();
}

namespace {

// A section view cutting along x = 5 from y -10 to y 10, placed with its lower left corner
// at (100, 200): a point at offset o (from the line's middle) and elevation e lies at
// (110 + o, 200 + e).
class InterferenceSectionDisplay : public InterferenceDisplay {
protected:
  void SetUp() override {
    InterferenceDisplay::SetUp();
    cutAlong({5, -10, 0}, {5, 10, 0});
  }
  void cutAlong(const OxGePoint3d& from, const OxGePoint3d& to, std::vector<OxDbObjectId> hidden = {}) {
    EvSectionDrawState state;
    state.segmentStart = from;
    state.segmentEnd = to;
    // Offsets are counted from the line's middle. The line from (5, -10) to (5, 10) is 20 long, so
    // it starts at offset -10 and shows -10 to 10; offset 0 then lies 10 to the right of the
    // view's corner, at x = 110.
    state.offsetAtSegmentStart = -from.distanceTo(to) / 2;
    state.offsetLow = -from.distanceTo(to) / 2;
    state.offsetHigh = from.distanceTo(to) / 2;
    state.elevationHigh = 100.0;
    state.location = {100, 200, 0};
    state.hiddenIds = std::move(hidden);
    stream.setSectionState(state);
  }
  // The record of a prepare of the interference, with the cut ends given.
  std::optional<OxGePoint3d> projected(const OxDbObjectId& id, const OxGePoint2d& start, const OxGePoint2d& end) {
    PnOpenedObject<PnDbInterference> interference(id, OxDb::kForRead);
    // The record is filled by hand instead of by prepareDraw, so projectPiece can be tried with
    // cut ends that differ from the stream's section.
    PnDispRepTDataInterferenceCSV record;
    record.entity = interference.get();
    record.drawContext = &stream;
    record.cutStart = start;
    record.cutEnd = end;
    // The solid is owned here and lives until the helper returns, so the piece is valid for the
    // whole projection.
    std::unique_ptr<OxDb3dSolid> solid = interference->getSolid();
    return PnDbDispRepInterferenceCSV::projectPiece(record, solid.get());
  }
};

}  // namespace

TEST_F(InterferenceSectionDisplay, WithoutSectionViewPrepareAnswersTwo) {
  const OxDbObjectId id = interferenceOf({{{4, 0, 1}, {2, 2, 2}}});
  // SetUp has given the stream a section; it is taken away again to get the case of a stream that
  // draws no section view.
  stream.clearSectionState();
  PnDbDispRepInterferenceCSV rep;
  PnOpenedObject<OxDbEntity> entity(id, OxDb::kForRead);
  stream.setEntity(entity.get());
  std::unique_ptr<EvDispRepTData> data = rep.createData();
  EXPECT_EQ(rep.prepareDraw(stream, *data), PnDbDispRep::kPrepareHidden);
}

TEST_F(InterferenceSectionDisplay, APieceShowsWhereItsDiagonalMeetsTheCutAsAMarkerWithTheSectionData) {
  // The second box lies at x 40 to 42, far from the cut at x = 5, so one of the two pieces can be
  // marked.
  const OxDbObjectId id = interferenceOf({{{4, 0, 1}, {2, 2, 2}}, {{40, 0, 1}, {2, 2, 2}}});
  PnDbDispRepInterferenceCSV rep;
  ASSERT_TRUE(drawWith(rep, id));
  ASSERT_EQ(markers().size(), 1u) << "the piece the cut misses is left out";
  // The diagonal (4, 0, 1)-(6, 2, 3) meets x = 5 at (5, 1, 2): offset 1, elevation 2.
  EXPECT_TRUE(near(markers()[0].point, {111, 202, 0}));
  EXPECT_EQ(markers()[0].mode, PnDbMarkerStyle::kViewMode);
  EXPECT_TRUE(markers()[0].hasSection);
  // Compares addresses: the marker gets the shared default options object itself, not a copy with
  // equal contents.
  EXPECT_EQ(markers()[0].options, &PnLandMarkerOptions::sharedDefault());
  EXPECT_TRUE(solids().empty()) << "a new style shows no body in section views";
}

TEST_F(InterferenceSectionDisplay, OnlyTheDiagonalIsProbedAndTheCutsDirectionDoesNotMatter) {
  const OxDbObjectId crossed = interferenceOf({{{4, 0, 1}, {2, 2, 2}}});
  const std::optional<OxGePoint3d> forward = projected(crossed, {5, -10}, {5, 10});
  const std::optional<OxGePoint3d> backward = projected(crossed, {5, 10}, {5, -10});
  ASSERT_TRUE(forward && backward);
  // Swapping the ends of the cut leaves its plane as it is, so the point found is the same.
  EXPECT_TRUE(near(*forward, *backward));
  // The plane y = x passes through the box x 0..2, y 1..3, its diagonal does not.
  const OxDbObjectId missed = interferenceOf({{{0, 1, 0}, {2, 2, 2}}});
  // Along the diagonal from (0, 1, 0) to (2, 3, 2), y stays 1 ahead of x, so it does not meet y =
  // x, although a point such as (1.5, 1.5) lies in both box and plane.
  EXPECT_FALSE(projected(missed, {-10, -10}, {10, 10}));
  cutAlong({-10, -10, 0}, {10, 10, 0});
  PnDbDispRepInterferenceCSV rep;
  // The same miss through a full draw: the representation still answers true, with no marker as
  // the result.
  ASSERT_TRUE(drawWith(rep, missed));
  EXPECT_TRUE(markers().empty());
}

TEST_F(InterferenceSectionDisplay, SpheresSitAtTheProjectedPointAndTheClashSolidAsItLies) {
  const OxDbObjectId id = interferenceOf({{{4, 0, 1}, {2, 2, 2}}, {{40, 0, 1}, {2, 2, 2}}});
  // A new style hides the body in section views, so it has to be switched on before spheres or
  // solids can be expected.
  component(Style::kModelBodyComponent, PnDbStyle::kSectionView)->setVisible(true);
  setStyleInt(Opt::kModelOptions, Style::kDrawSpheres);
  setStyleReal(Opt::kModelSizeAbsolute, 2.0);
  PnDbDispRepInterferenceCSV rep;
  ASSERT_TRUE(drawWith(rep, id));
  // The piece at x 40 gets no sphere, just as it gets no marker, because the cut does not meet it.
  ASSERT_EQ(solids().size(), 1u);
  // Lowered by half the piece's height (2).
  for (const auto& loop : solids()[0]->loops)
    for (const OxGePoint3d& p : loop) EXPECT_NEAR(p.distanceTo({111, 202, -1}), 1.0, 1e-3);

  list.clear();
  setStyleInt(Opt::kModelOptions, Style::kDrawSolid);
  ASSERT_TRUE(drawWith(rep, id));
  // With the solid option nothing is projected or filtered: the body keeps its model coordinates
  // and includes the piece the cut misses, hence the far x of 42.
  ASSERT_EQ(solids().size(), 1u);
  EXPECT_TRUE(near(solids()[0]->minPoint, {4, 0, 1}, 1e-3));
  EXPECT_TRUE(near(solids()[0]->maxPoint, {42, 2, 3}, 1e-3));
}

TEST_F(InterferenceSectionDisplay, AnInterferenceIsHiddenWhenTheViewExcludesEitherPart) {
  const OxDbObjectId id = interferenceOf({{{4, 0, 1}, {2, 2, 2}}});
  const OxDbObjectId one = addPipe({0, 0, 0}, {10, 0, 0});
  const OxDbObjectId two = addPipe({0, 5, 0}, {10, 5, 0});
  {
    PnOpenedObject<PnDbInterference> interference(id, OxDb::kForWrite);
    // The view's exclusion list names parts, so the interference can be judged only through the
    // ids of its two parts.
    interference->setPartOneId(one);
    interference->setPartTwoId(two);
  }
  PnOpenedObject<OxDbEntity> entity(id, OxDb::kForRead);
  PnOpenedObject<OxDbEntity> pipe(one, OxDb::kForRead);
  EXPECT_TRUE(PnDbDispRepInterferenceCSV::isVisibleInView(stream, entity.get()));
  EXPECT_TRUE(PnDbDispRepInterferenceCSV::isVisibleInView(stream, nullptr));
  // One part is hidden at a time, so either of them has to be enough to hide the interference.
  for (const OxDbObjectId& hidden : {one, two}) {
    cutAlong({5, -10, 0}, {5, 10, 0}, {hidden});
    EXPECT_FALSE(PnDbDispRepInterferenceCSV::isVisibleInView(stream, entity.get()));
    // In the first round this pipe is itself on the hidden list and still counts as visible here,
    // because the function judges interferences alone.
    EXPECT_TRUE(PnDbDispRepInterferenceCSV::isVisibleInView(stream, pipe.get())) << "not an interference";
  }
}

namespace {

// Profile views along the alignment from (0, 0) to (100, 0), stations 0 to 100, showing
// elevations 0 to 20 with their graph's origin at (1000, y0).
class InterferenceProfileDisplay : public InterferenceDisplay {
protected:
  void SetUp() override {
    InterferenceDisplay::SetUp();
    auto* alignment = new PnDbAlignment;
    ASSERT_EQ(alignment->setGeometry({{0, 0}, {100, 0}}, 0.0), Oxad::eOk);
    ASSERT_EQ(oxdbAppendToModelSpace(&db, alignment, alignmentId), Oxad::eOk);
    alignment->close();
    PnOpenedObject<Style> style(styleId, OxDb::kForWrite);
    // Profile views need a marker component that is added to the style first. Without it the
    // representation draws nothing, as a later test shows.
    ASSERT_TRUE(style->addDisplayComponent(Style::kMarkerComponent, PnDbStyle::kProfileView));
  }
  OxDbObjectId profileView(double y0) {
    auto* view = new PnDbProfileView;
    EXPECT_EQ(view->setAlignment(alignmentId), Oxad::eOk);
    PnLandStationElevationGraph graph;
    graph.origin = {1000, y0};
    // The graph covers 100 along the stations and 20 in elevation, starting at its origin.
    // Different values of y0 keep the views apart in the drawing.
    EXPECT_EQ(view->setGraph(graph, 100, 20), Oxad::eOk);
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, view, id), Oxad::eOk);
    view->close();
    return id;
  }
  // An interference of one cube of side 2 about the centre.
  OxDbObjectId cubeAbout(const OxGePoint3d& centre) {
    // The low corner is one less than the centre in each direction, so the middle of the piece,
    // where the marker goes, is the given point.
    return interferenceOf({{{centre.x - 1, centre.y - 1, centre.z - 1}, {2, 2, 2}}});
  }
  OxDbObjectId alignmentId;
};

}  // namespace

TEST_F(InterferenceProfileDisplay, OneMarkerPerPieceInEveryViewThatHoldsIt) {
  // Two views of the same alignment, 500 apart in y, so a piece that is shown has to be marked
  // once in each.
  profileView(0);
  profileView(500);
  PnDbDispRepInterferenceProfile rep;
  struct Case {
    OxGePoint3d centre;
    // The limits count as inside: elevation 20, and station 100 at elevation 0, are marked. It is
    // the middle that decides, as the cube about elevation 20 reaches up to 21. Stations 150 and
    // -5 and elevation 30 are outside. The distance from the alignment has no influence on the
    // cases with y of 1 or 2.
    bool marked;
  } cases[] = {{{50, 2, 5}, true},      {{150, 0, 5}, false}, {{-5, 0, 5}, false},
               {{50, -3, 30}, false},   {{50, 0, 20}, true},  {{100, 1, 0}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.centre.x * 1000 + c.centre.z);
    PnDbMarkerStyle::clearRecordedCalls();
    ASSERT_TRUE(drawWith(rep, cubeAbout(c.centre)));
    ASSERT_EQ(markers().size(), c.marked ? 2u : 0u);
    if (!c.marked) continue;
    // Station gives x and elevation gives y: the piece at (50, 2, 5) is marked at (1050, 5) in the
    // first view and at (1050, 505) in the second.
    EXPECT_TRUE(near(markers()[0].point, {1000 + c.centre.x, c.centre.z, 0}));
    EXPECT_TRUE(near(markers()[1].point, {1000 + c.centre.x, 500 + c.centre.z, 0}));
    EXPECT_EQ(markers()[0].mode, PnDbMarkerStyle::kViewMode);
    EXPECT_EQ(markers()[0].optionFlags, 0x0100);
    EXPECT_FALSE(markers()[0].hasSection);
  }
}

TEST_F(InterferenceProfileDisplay, WithoutAProfileComponentNothingIsDrawnAndAViewThatDoesNotOpenIsSkipped) {
  const OxDbObjectId view = profileView(0);
  const OxDbObjectId other = profileView(500);
  const OxDbObjectId id = cubeAbout({50, 0, 5});
  PnDbDispRepInterferenceProfile rep;
  {
    // A view whose alignment is gone is skipped; the other is still marked.
    PnOpenedObject<PnDbProfileView> opened(other, OxDb::kForWrite);
    ASSERT_EQ(opened->setAlignment(OxDbObjectId::kNull), Oxad::eOk);
  }
  ASSERT_TRUE(drawWith(rep, id));
  ASSERT_EQ(markers().size(), 1u);
  // Tells which view was marked: 5 belongs to the view with its origin at 0, while the one without
  // alignment would give 505.
  EXPECT_NEAR(markers()[0].point.y, 5, 1e-9);
  {
    PnOpenedObject<Style> style(styleId, OxDb::kForWrite);
    ASSERT_TRUE(style->removeDisplayComponent(Style::kMarkerComponent, PnDbStyle::kProfileView));
  }
  PnDbMarkerStyle::clearRecordedCalls();
  // A style without the component is no error: the draw answers true and leaves no marker.
  EXPECT_TRUE(drawWith(rep, id));
  EXPECT_TRUE(markers().empty());
  (void)view;
}

TEST_F(InterferenceProfileDisplay, TheScratchPipeLivesFromPrepareToFinish) {
  const OxDbObjectId id = cubeAbout({50, 0, 5});
  PnOpenedObject<OxDbEntity> entity(id, OxDb::kForRead);
  stream.setEntity(entity.get());
  auto rep = std::make_unique<PnDbDispRepInterferenceProfile>();
  std::unique_ptr<EvDispRepTData> data = rep->createData();
  EXPECT_EQ(rep->scratchPipe(), nullptr);
  ASSERT_EQ(rep->prepareDraw(stream, *data), PnDbDispRep::kPrepareDraw);
  ASSERT_NE(rep->scratchPipe(), nullptr);
  // The pipe is a calculation aid, used to find stations. Belonging to no database, it has no
  // other owner and the representation has to free it.
  EXPECT_EQ(rep->scratchPipe()->database(), nullptr) << "in no drawing";
  rep->finishDraw(stream, *data);
  EXPECT_EQ(rep->scratchPipe(), nullptr);
  // A prepare without finish leaves it to the representation's end.
  ASSERT_EQ(rep->prepareDraw(stream, *data), PnDbDispRep::kPrepareDraw);
  // finishDraw is left out on purpose, so the style it would release is released by hand before
  // the representation goes. Deleting the representation then has to free the pipe.
  PnDispRepTDataInterference::cast(data.get())->releaseStyle();
  rep.reset();
}

TEST_F(InterferenceProfileDisplay, APointsStationAlongAnAlignmentWithTheNearerEndBeyondIt) {
  PnDbPipe scratch;
  double station = -1, offset = -1;
  bool beyond = true;
  ASSERT_EQ(scratch.getPointStationOffset(alignmentId, {30, -4, 9}, station, offset, beyond), Oxad::eOk);
  EXPECT_NEAR(station, 30, 1e-9);
  // The sign, which tells the side of the alignment, is left open by comparing the absolute value.
  // The point's z of 9 does not enter into it.
  EXPECT_NEAR(std::fabs(offset), 4, 1e-9);
  EXPECT_FALSE(beyond);
  ASSERT_EQ(scratch.getPointStationOffset(alignmentId, {103, 4, 0}, station, offset, beyond), Oxad::eOk);
  EXPECT_NEAR(station, 100, 1e-9);
  // Beyond the end the offset is the distance to the end point: from (103, 4) to (100, 0) it is
  // sqrt(9 + 16) = 5, not the 4 across the line. The station stays at 100.
  EXPECT_NEAR(offset, 5, 1e-9);
  EXPECT_TRUE(beyond);
  ASSERT_EQ(scratch.getPointStationOffset(alignmentId, {-3, 0, 0}, station, offset, beyond), Oxad::eOk);
  EXPECT_NEAR(station, 0, 1e-9);
  EXPECT_EQ(scratch.getPointStationOffset(OxDbObjectId::kNull, {0, 0, 0}, station, offset, beyond),
            Oxad::eInvalidInput);
  // An id that names an object of another class fails as well; which status it gives is left open.
  EXPECT_NE(scratch.getPointStationOffset(styleId, {0, 0, 0}, station, offset, beyond), Oxad::eOk);
}

TEST_F(InterferenceDisplay, NoDrawChangesTheInterferencesSolidOrLeavesASolidBehind) {
  const OxDbObjectId id = threeLumps();
  OxGeExtents3d before;
  {
    PnOpenedObject<PnDbInterference> interference(id, OxDb::kForRead);
    ASSERT_EQ(interference->getGeomExtents(before), Oxad::eOk);
  }
  {
    PnOpenedObject<Style> style(styleId, OxDb::kForWrite);
    style->addDisplayComponent(Style::kMarkerComponent, PnDbStyle::kProfileView);
    for (int view : {PnDbStyle::kPlanView, PnDbStyle::kModelView, PnDbStyle::kSectionView})
      for (int index : {Style::kMarkerComponent, Style::kModelBodyComponent})
        style->getDisplayComponent(index, view)->setVisible(true);
  }
  PnDbDispRepInterference plan;
  PnDbDispRepInterferenceCSV section;
  PnDbDispRepInterferenceProfile profile;
  // Two body options, two view directions and three representations make 12 draws, each measured
  // for solids left behind.
  for (const std::int32_t options : {Style::kDrawSolid, Style::kDrawSpheres})
    for (const bool side : {false, true}) {
      setStyleInt(Opt::kModelOptions, options);
      stream.setViewDirection(side ? OxGeVector3d::kXAxis : OxGeVector3d::kZAxis);
      EvSectionDrawState state;
      // The cut at x = 1 meets the first lump's diagonal at (1, 1, 1), so the section
      // representation has a piece to work on and does not pass for lack of one.
      state.segmentStart = {1, -10, 0};
      state.segmentEnd = {1, 10, 0};
      stream.setSectionState(state);
      for (PnDbDispRep* rep : std::initializer_list<PnDbDispRep*>{&plan, &section, &profile}) {
        const std::int64_t live = OxDb3dSolid::liveCount();
        drawWith(*rep, id);
        // Whatever solids a draw makes, such as pieces or spheres, have to be gone when it
        // returns. The display list keeps its own primitives and holds no solid alive.
        EXPECT_EQ(OxDb3dSolid::liveCount(), live);
      }
      stream.clearSectionState();
    }
  // Guards against an empty success: had nothing been drawn, the equal counts above would prove
  // nothing.
  EXPECT_FALSE(list.select(Kind::eSolid).empty());
  PnOpenedObject<PnDbInterference> interference(id, OxDb::kForRead);
  OxGeExtents3d after;
  ASSERT_EQ(interference->getGeomExtents(after), Oxad::eOk);
  // Compared without a tolerance: the solid has to be untouched, not merely close to what it was.
  EXPECT_EQ(after.minPoint(), before.minPoint());
  EXPECT_EQ(after.maxPoint(), before.maxPoint());
  std::vector<std::unique_ptr<OxDb3dSolid>> pieces;
  ASSERT_EQ(interference->getSolid()->separateBody(pieces), Oxad::eOk);
  // Equal extents would not notice a lost middle lump, so the solid is split once more to see that
  // all three are there.
  EXPECT_EQ(pieces.size(), 3u);
}
