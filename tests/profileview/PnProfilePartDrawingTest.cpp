// Profile-view parts drawn in their views: regeneration and markers, pipe sizes and lines, joints at null structures,
// masks and hatches, crossing sections, structures and their placements, grade lines, the representation's record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <optional>

#include "../display/PnDispRepRecordSupport.h"
#include "ev/EvStreamOxad.h"
#include "ev/EvViewFilter.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbProfileView.h"
#include "land/PnDbProfileViewStyle.h"
#include "land/PnLandProfileViewServices.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDbBlockTable.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDxfBagFiler.h"
#include "ox/OxDbLine.h"
#include "ox/OxDbPolyline.h"
#include "ox/OxGeExtents2d.h"
#include "pipe/PnPipeAttributeIds.h"
#include "network/PnImpNetwork.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxGiDisplayList.h"
#include "ox/OxGiSvgWriter.h"
#include "parts/PnImpNetworkPart.h"
#include "parts/PnImpNetworkPartBase.h"
#include "pipe/PnPipeBodiesTestSupport.h"
#include "pnv/PnvDisplayControl.h"
#include "profileview/PnDbDispRepGraphProfileNetworkPart.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"
#include "profileview/PnDispRepTDataGraphProfileNetworkPart.h"
#include "profileview/PnProfilePartDrawing.h"
#include "parts/PnSolidHiddenLines.h"
#include "solid/GkiHiddenLine.h"
#include "profileview/PnStructureOutlineCache.h"
#include "profileview/PnViewPartGeometry.h"
#include "parts/PnDbNetworkPartDef.h"
#include "structure/PnDbStructure.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnPipeStyleOptionIds.h"
#include "style/PnStructureStyleOptionIds.h"
#include "style/PnStyleOptionTable.h"

namespace {

namespace PipeOpt = PnPipeStyleOption;
namespace StructOpt = PnStructureStyleOption;
using Kind = OxGiPrimitive::Kind;
using Drawing = PnProfilePartDrawing;
using Rep = PnDbDispRepGraphProfileNetworkPart;

// Origin (1000, 500) at station 0, datum 90, horizontal scale 1.
PnLandStationElevationGraph graphAt(double ve, bool rightToLeft = false) {
  // A station s is drawn at x = 1000 + s and an elevation e at y = 500 + (e - 90) x ve. With ve 4,
  // station 10 at elevation 95 is drawn at (1010, 520). From right to left the station is
  // subtracted, so station 25 lies at x 975.
  PnLandStationElevationGraph graph;
  graph.origin = OxGePoint2d(1000, 500);
  graph.datumElevation = 90.0;
  graph.verticalExaggeration = ve;
  graph.rightToLeft = rightToLeft;
  return graph;
}

// Copies of the primitives drawn with one component (the list may be a temporary).
std::vector<OxGiPrimitive> drawnWith(const OxGiDisplayList& list, int component, Kind kind = Kind::ePolyline) {
  std::vector<OxGiPrimitive> copies;
  for (const OxGiPrimitive* p : list.select(kind, component)) copies.push_back(*p);
  return copies;
}

// A drawing with an alignment along +X from station 0, the drawing's standard pipe and
// structure styles and profile views of it.
class ProfileDrawing : public pntest::PipeBodiesDrawing {
protected:
  void SetUp() override {
    pntest::PipeBodiesDrawing::SetUp();
    auto* alignment = new PnDbAlignment;
    // The alignment lies on the X axis and starts at station 0, so a part's x is its station and
    // its y the distance from the alignment. The tests read stations straight from the
    // coordinates.
    alignment->setGeometry({{0, 0}, {100, 0}}, 0.0);
    ASSERT_EQ(oxdbAppendToModelSpace(&db, alignment, alignmentId), Oxad::eOk);
    // The pipes and structures made by the helpers share these two standard styles. A change to a
    // style option therefore reaches each of them in the test, including parts made earlier.
    pipeStyle = PnDbPipeStyle::getDefaultStyleId(&db, true);
    structureStyle = PnDbStructureStyle::getDefaultStyleId(&db, true);
    ASSERT_FALSE(pipeStyle.isNull());
    ASSERT_FALSE(structureStyle.isNull());
    // Hidden-line outlines are built for the working drawing.
    oxdbHostApplicationServices()->setWorkingDatabase(&db);
  }
  void TearDown() override {
    // The working database is cleared before the base fixture takes the drawing down. The outline
    // cache is a singleton that outlives the drawing, so its entries are dropped too and cannot be
    // met by the next test.
    oxdbHostApplicationServices()->setWorkingDatabase(nullptr);
    PnStructureOutlineCache::instance().clear();
    pntest::PipeBodiesDrawing::TearDown();
  }

  // A view whose graph and style agree on the exaggeration and direction.
  OxDbObjectId addView(double ve, bool rightToLeft = false, double length = 100.0, double height = 20.0) {
    auto* view = new PnDbProfileView;
    view->setAlignment(alignmentId);
    // With the default length the view covers stations 0 to 100, drawn from x 1000 to 1100. The
    // parts placed at elevation 150 in later tests lie above what it shows.
    view->setGraph(graphAt(ve, rightToLeft), length, height);
    view->setStyleId(PnDbProfileViewStyle::obtain(&db, ve, rightToLeft));
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, view, id), Oxad::eOk);
    return id;
  }
  // The part's profile-view part (made on first use), listed by the view and listing it.
  OxDbObjectId show(const OxDbObjectId& partId, const OxDbObjectId& viewId) {
    // Links three objects: the network part knows its profile-view part and the views it appears
    // in, and the view lists the profile-view part. Calling it again for a second view reuses the
    // part, which is how one part comes to be drawn in several views.
    OxDbObjectId profilePartId;
    {
      // The part is opened for reading in a block of its own, so it is closed before it is opened
      // for writing below.
      PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForRead);
      profilePartId = part->getProfileViewPartId();
    }
    if (profilePartId.isNull()) {
      auto* profilePart = new PnDbGraphProfileNetworkPart;
      profilePart->setNetworkPartId(partId);
      EXPECT_EQ(oxdbAppendToModelSpace(&db, profilePart, profilePartId), Oxad::eOk);
      PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForWrite);
      PnImpNetworkPartBase::cast(part->implementation())->setProfileViewPartId(profilePartId);
    }
    {
      // A view listed already answers eInvalidInput and stays listed once.
      PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForWrite);
      const Oxad::ErrorStatus es = part->addProfileViewId(viewId);
      EXPECT_TRUE(es == Oxad::eOk || es == Oxad::eInvalidInput) << es;
    }
    PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForWrite);
    // The first test passes the alignment as a view. It does not open as a profile view, so the
    // pointer is empty and nothing is listed, while the network part still keeps the id.
    if (view) view->addPartId(profilePartId);
    return profilePartId;
  }
  static OxDbObjectId profilePartOf(const OxDbObjectId& partId) {
    PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForRead);
    return part->getProfileViewPartId();
  }
  // Without a definition the pipe has no catalogue sizes of its own. Some tests rely on that, so
  // that the sizes come from the style options or from a record filled in by hand.
  OxDbObjectId styledPipe(const OxGePoint3d& start, const OxGePoint3d& end, const OxDbObjectId& definition = {}) {
    const OxDbObjectId id = addPipe(start, end, definition);
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
    EXPECT_EQ(pipe->setStyleId(pipeStyle), Oxad::eOk);
    return id;
  }
  // A structure whose body is a box of the sizes reaching `height` below its rim at `location`.
  OxDbObjectId boxStructure(const OxGePoint3d& location, double dx, double dy, double height, bool null = false,
                            double offsetX = 0.0) {
    // The counter runs on across calls and tests, so each box gets a block name and a definition
    // name that are not taken yet.
    static int count = 0;
    const std::wstring name = L"Box " + std::to_wstring(++count);
    // The box reaches from -height up to 0 in the block, which puts the block's origin at the rim.
    // offsetX moves the body along X away from the location, as the right-to-left test needs.
    const OxDbObjectId block =
        pntest::addBlock(db, name, {{GkiBody::box(offsetX - dx / 2, -dy / 2, -height, dx, dy, height)}});
    const OxDbObjectId definition =
        addDefinitionOf(name, L"Structure_Domain", null ? L"Struct_Null" : L"Struct_General", {});
    {
      // The definition is written in a scope that ends before addStructure is called, so it is
      // closed when the new structure comes to use it.
      EvWriteScope<PnDbNetworkPartDef> part(definition);
      EXPECT_EQ(part->getViewDefForWrite()->setBlockId(block), Oxad::eOk);
    }
    const OxDbObjectId id = addStructure(location, 0.0, location.z, location.z - height, definition);
    PnOpenedObject<PnDbStructure> structure(id, OxDb::kForWrite);
    EXPECT_EQ(structure->setStyleId(structureStyle), Oxad::eOk);
    return id;
  }
  // A structure of the standard style at station 25, rim 102 and sump 98, whose
  // definition's body is the given one.
  OxDbObjectId bodyStructure(const std::wstring& name, const GkiBody& body) {
    // The body is expected to hang below its origin like the box bodies, its top at 0 for the rim
    // at 102. With datum 90 the rim is drawn at y = 500 + 12 x ve and the sump, 98, at 500 + 8 x
    // ve.
    const OxDbObjectId block = pntest::addBlock(db, name, {{body}});
    const OxDbObjectId definition = addDefinitionOf(name, L"Structure_Domain", L"Struct_General", {});
    {
      EvWriteScope<PnDbNetworkPartDef> part(definition);
      part->getViewDefForWrite()->setBlockId(block);
    }
    const OxDbObjectId id = addStructure({25, 0, 102}, 0.0, 102, 98, definition);
    PnOpenedObject<PnDbStructure> structure(id, OxDb::kForWrite);
    EXPECT_EQ(structure->setStyleId(structureStyle), Oxad::eOk);
    return id;
  }
  template <class Style>
  static void withStyle(const OxDbObjectId& id, const std::function<void(Style&)>& change) {
    // The style is open for writing just while the change runs and is closed on return, so that a
    // draw can read it. A failed ASSERT here ends this helper, not the calling test.
    PnOpenedObject<Style> style(id, OxDb::kForWrite);
    ASSERT_TRUE(style);
    change(*style);
  }
  void pipeInt(std::uint32_t id, std::int32_t value) {
    withStyle<PnDbPipeStyle>(pipeStyle, [&](PnDbPipeStyle& s) { ASSERT_TRUE(PnStyleOptionTable::setInt(s, id, value)); });
  }
  void pipeReal(std::uint32_t id, double value) {
    withStyle<PnDbPipeStyle>(pipeStyle, [&](PnDbPipeStyle& s) { ASSERT_TRUE(PnStyleOptionTable::setReal(s, id, value)); });
  }
  void structureInt(std::uint32_t id, std::int32_t value) {
    withStyle<PnDbStructureStyle>(structureStyle,
                                  [&](PnDbStructureStyle& s) { ASSERT_TRUE(PnStyleOptionTable::setInt(s, id, value)); });
  }
  void structureReal(std::uint32_t id, double value) {
    withStyle<PnDbStructureStyle>(
        structureStyle, [&](PnDbStructureStyle& s) { ASSERT_TRUE(PnStyleOptionTable::setReal(s, id, value)); });
  }
  void pipeComponent(int index, bool visible) {
    withStyle<PnDbPipeStyle>(pipeStyle, [&](PnDbPipeStyle& s) {
      EvDisplayComponent* c = s.getDisplayComponent(index, PnDbStyle::kProfileView);
      ASSERT_NE(c, nullptr) << index;
      c->setVisible(visible);
    });
  }
  void structureComponent(int index, bool visible) {
    withStyle<PnDbStructureStyle>(structureStyle, [&](PnDbStructureStyle& s) {
      EvDisplayComponent* c = s.getDisplayComponent(index, PnDbStyle::kProfileView);
      ASSERT_NE(c, nullptr) << index;
      c->setVisible(visible);
    });
  }
  // The whole draw of a profile-view part (prepare, draw, finish) into a list.
  OxGiDisplayList draw(const OxDbObjectId& profilePartId, const OxGeVector3d& direction = OxGeVector3d::kZAxis,
                       const EvViewFilter* filter = nullptr) {
    OxGiDisplayList list;
    // This takes the same way as a real draw, through drawEntity with its prepare, draw and finish
    // steps, so tests using it cover visibility, cropping and markers as well as the geometry.
    EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
    stream.setDisplayList(&list);
    stream.setViewDirection(direction);
    stream.setViewFilter(filter);
    PnOpenedObject<PnDbGraphProfileNetworkPart> part(profilePartId, OxDb::kForRead);
    EXPECT_TRUE(part);
    stream.setEntity(part.get());
    Rep rep;
    rep.drawEntity(stream);
    // The entity is taken off the stream before the part closes at the end of the function, so the
    // stream does not keep a pointer to a closed object.
    stream.setEntity(nullptr);
    return list;
  }
  static bool viewForMarker(const OxDbObjectId& profilePartId, std::uint64_t marker, OxDbObjectId& viewId) {
    PnOpenedObject<PnDbGraphProfileNetworkPart> part(profilePartId, OxDb::kForRead);
    // The markers belong to the part's latest draw: a test has to draw first, and another draw
    // replaces what can be looked up here.
    return part->getViewForMarker(marker, viewId);
  }

  OxDbObjectId alignmentId;
  OxDbObjectId pipeStyle;
  OxDbObjectId structureStyle;
};

// ----- Regeneration, markers, cropping, plan and non-plan fills --------------------------

TEST_F(ProfileDrawing, APartDrawsInEachViewThatOpensUnderItsOwnMarker) {
  const OxDbObjectId pipe = styledPipe({10, 0, 95}, {30, 0, 94}, circularPipeDefinition(0.6, 0.05));
  const OxDbObjectId second = addView(2.0);
  // The alignment is listed ahead of the real view, to show that an entry that does not open takes
  // no marker: the view after it still gets 4, the first number.
  const OxDbObjectId profilePart = show(pipe, alignmentId);  // the alignment is no profile view
  show(pipe, second);
  const OxGiDisplayList list = draw(profilePart);
  ASSERT_FALSE(list.empty());
  for (const OxGiPrimitive& p : list.primitives())
    if (p.kind == Kind::ePolyline) {
      EXPECT_EQ(p.traits.selectionMarker, 4u);
    }
  OxDbObjectId viewId;
  ASSERT_TRUE(viewForMarker(profilePart, 4, viewId));
  EXPECT_EQ(viewId, second);
  EXPECT_FALSE(viewForMarker(profilePart, 5, viewId));

  // A second draw starts again at 4; a filtered-out view uses no marker.
  EvViewFilter filter;
  // With its single view excluded the part draws nothing, and marker 4 from the draw before is
  // forgotten instead of still pointing at that view.
  filter.exclude(second);
  EXPECT_TRUE(draw(profilePart, OxGeVector3d::kZAxis, &filter).empty());
  EXPECT_FALSE(viewForMarker(profilePart, 4, viewId));
  const OxDbObjectId third = addView(1.0);
  show(pipe, third);
  draw(profilePart);
  // The unfiltered draw numbers the views in the order they are listed, so the second view has 4
  // again and the new one gets 5.
  ASSERT_TRUE(viewForMarker(profilePart, 5, viewId));
  EXPECT_EQ(viewId, third);
}

TEST_F(ProfileDrawing, APipeIsAlwaysCroppedAStructureOnlyWhenItsStyleSaysSo) {
  const OxDbObjectId view = addView(1.0);
  const OxDbObjectId pipe = show(styledPipe({10, 0, 95}, {30, 0, 94}, circularPipeDefinition(0.6, 0.05)), view);
  const OxDbObjectId structure = show(boxStructure({50, 0, 100}, 1.5, 1.5, 4.0), view);
  const auto viewClips = [](const OxGiDisplayList& list) {
    int clips = 0;
    // keepInside tells the two sorts of mask apart: the view's clip keeps what is inside, while a
    // structure's mask hides it. Only the first sort is counted.
    for (const OxGiPrimitive& p : list.primitives()) clips += p.kind == Kind::ePushMask && p.keepInside;
    return clips;
  };
  const OxGiDisplayList pipeList = draw(pipe);
  ASSERT_FALSE(pipeList.empty());
  EXPECT_EQ(pipeList.primitives().front().kind, Kind::ePushMask);
  EXPECT_TRUE(pipeList.primitives().front().keepInside) << "the view clip comes first";
  EXPECT_EQ(viewClips(pipeList), 1);
  // Option 0 draws the structure as an outline. Cropping is then switched off and on again in the
  // style, so the count of view clips has to go from 0 to 1 with nothing else changed.
  structureInt(StructOpt::kProfileViewOptions, 0);
  withStyle<PnDbStructureStyle>(structureStyle, [](PnDbStructureStyle& s) {
    PnAttribute cropped(StructOpt::kProfileShowCropped);
    cropped.setIntValue(0);
    s.setAttribute(cropped, nullptr);
  });
  const OxGiDisplayList uncropped = draw(structure);
  EXPECT_FALSE(uncropped.empty());
  EXPECT_EQ(viewClips(uncropped), 0);
  withStyle<PnDbStructureStyle>(structureStyle, [](PnDbStructureStyle& s) {
    PnAttribute cropped(StructOpt::kProfileShowCropped);
    cropped.setIntValue(1);
    s.setAttribute(cropped, nullptr);
  });
  EXPECT_EQ(viewClips(draw(structure)), 1);
}

TEST_F(ProfileDrawing, PrepareAnswersByEntityAndNetwork) {
  const OxDbObjectId view = addView(1.0);
  const OxDbObjectId pipe = styledPipe({10, 0, 95}, {30, 0, 94});
  const OxDbObjectId profilePart = show(pipe, view);
  Rep rep;
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
  PnDispRepTDataGraphProfileNetworkPart record;
  {
    PnOpenedObject<PnDbPipe> open(pipe, OxDb::kForRead);
    stream.setEntity(open.get());
    EXPECT_EQ(rep.prepareDraw(stream, record), Rep::kPrepareNothing) << "a pipe is no profile-view part";
    EXPECT_EQ(record.entity, nullptr);
    // Prepare left the record without an entity, so draw has nothing to work on and answers false
    // instead of failing.
    EXPECT_FALSE(rep.draw(stream, record));
  }
  // A network part that does not open draws.
  const OxDbObjectId orphan = [&] {
    auto* part = new PnDbGraphProfileNetworkPart;
    // The alignment's id is stored where a network part's belongs. The link exists but does not
    // open as a part, and prepare still answers that the draw may go on.
    part->setNetworkPartId(alignmentId);
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, part, id), Oxad::eOk);
    return id;
  }();
  {
    PnOpenedObject<PnDbGraphProfileNetworkPart> open(orphan, OxDb::kForRead);
    stream.setEntity(open.get());
    EXPECT_EQ(rep.prepareDraw(stream, record), Rep::kPrepareDraw);
    EXPECT_EQ(record.drawContext, &stream);
    rep.finishDraw(stream, record);
    EXPECT_EQ(record.drawContext, nullptr) << "finish clears the draw context";
  }
  // A network whose display test refuses hides the part.
  OxDbObjectId networkId;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, new PnDbNetwork, networkId), Oxad::eOk);
  {
    PnOpenedObject<PnDbNetwork> network(networkId, OxDb::kForWrite);
    // Three things together hide the part: a network with the marker attribute, the display test
    // switched on and a refusing verdict. The pipe has to be in that network, since the
    // profile-view part finds the network through it.
    PnImpNetwork::cast(network->implementation())->setMarkerAttribute(true);
    PnOpenedObject<PnDbPipe> open(pipe, OxDb::kForWrite);
    ASSERT_EQ(open->setNetworkId(networkId), Oxad::eOk);
  }
  PnvDisplayControl::setDisplayTest(true);
  PnvDisplayControl::setLinkVerdict(false);
  {
    PnOpenedObject<PnDbGraphProfileNetworkPart> open(profilePart, OxDb::kForRead);
    stream.setEntity(open.get());
    EXPECT_EQ(rep.prepareDraw(stream, record), Rep::kPrepareHidden);
  }
  // The display control's settings are shared by the whole program, so they are put back by hand.
  // The check before this is an EXPECT, which goes on after a failure and so still gets here.
  PnvDisplayControl::setDisplayTest(false);
  PnvDisplayControl::setLinkVerdict(true);
  stream.setEntity(nullptr);
}

TEST_F(ProfileDrawing, FinishAtANullStructureWithSwitchedPipesAsksForOneRedraw) {
  const OxDbObjectId view = addView(1.0);
  const OxDbObjectId joint = boxStructure({20, 0, 96}, 0.2, 0.2, 1.0, true);
  const OxDbObjectId a = styledPipe({0, 0, 96}, {20, 0, 95});
  const OxDbObjectId b = styledPipe({20, 0, 95}, {40, 0, 94});
  // The number in join is the pipe's end: 2 for its end point and 1 for its start point. Pipe a
  // ends at station 20 and pipe b starts there, so both meet in the null structure.
  join(a, 2, joint);
  join(b, 1, joint);
  pipeInt(PipeOpt::kProfileSwitch, 1);
  withStyle<PnDbPipeStyle>(pipeStyle, [](PnDbPipeStyle& s) {
    PnAttribute on(PipeOpt::kProfileSwitch);
    on.setIntValue(1);
    s.setAttribute(on, nullptr);
  });
  const OxDbObjectId profilePart = show(joint, view);
  const auto requests = [&] {
    PnOpenedObject<PnDbGraphProfileNetworkPart> part(profilePart, OxDb::kForRead);
    return part->updateRequestCount();
  };
  const std::uint32_t before = requests();
  const OxGiDisplayList list = draw(profilePart);
  EXPECT_TRUE(list.empty()) << "the pipes draw the joint";
  // The counter is compared with its value before the draw, because creating and linking the parts
  // may already have asked for updates. Two switched pipes meet here and still cause a single
  // request.
  EXPECT_EQ(requests(), before + 1);
}

TEST_F(ProfileDrawing, TheViewsStyleGivesTheExaggerationAndTheDirection) {
  struct Case {
    const char* what;
    std::function<OxDbObjectId()> style;
    double ve;
    bool rightToLeft;
  };
  // Returns a function instead of a style, so each style is made when its case runs. An empty
  // optional leaves the option out of the style, which is not the same as storing 0 or false.
  const auto withOptions = [&](std::optional<double> ve, std::optional<bool> rightToLeft) {
    return [&db = db, ve, rightToLeft] {
      // The running number keeps the dictionary names apart, since each call adds another style to
      // the same drawing.
      static int made = 0;
      auto* style = new PnDbProfileViewStyle;
      if (ve) PnStyleOptionTable::setReal(*style, PnDbProfileViewStyle::kVerticalExaggerationAttr, *ve);
      if (rightToLeft) {
        PnAttribute flag(PnDbProfileViewStyle::kRightToLeftAttr);
        flag.setIntValue(*rightToLeft ? 1 : 0);
        style->setAttribute(flag, nullptr);
      }
      OxDbObjectId id;
      EXPECT_EQ(oxdbAddToNamedObjects(&db, L"ViewStyleCase" + std::to_wstring(++made), style, id), Oxad::eOk);
      return id;
    };
  };
  // An exaggeration counts when it is a positive number. Zero, a negative value, -1e20 for a
  // missing real, a missing option or a missing style fall back to 1, and the direction falls back
  // to left to right.
  const Case cases[] = {
      {"as the style says", withOptions(4.0, true), 4.0, true},
      {"no style", [] { return OxDbObjectId(); }, 1.0, false},
      {"a style of another class", [&] { return pipeStyle; }, 1.0, false},
      {"no options", withOptions(std::nullopt, std::nullopt), 1.0, false},
      {"zero", withOptions(0.0, false), 1.0, false},
      {"negative", withOptions(-2.0, false), 1.0, false},
      {"missing real", withOptions(-1e20, false), 1.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The graph says otherwise: the style decides.
    const OxDbObjectId viewId = addView(7.0);
    {
      PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForWrite);
      ASSERT_EQ(view->setStyleId(c.style()), Oxad::eOk);
    }
    PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForRead);
    double ve = 0.0;
    // The flag starts as the opposite of what is expected, so a function that left it untouched
    // would fail the check.
    bool rightToLeft = !c.rightToLeft;
    Drawing::readViewStyle(*view, ve, rightToLeft);
    EXPECT_DOUBLE_EQ(ve, c.ve);
    EXPECT_EQ(rightToLeft, c.rightToLeft);
  }
  // The pipe's walls take the style's exaggeration: 0.7 outer size at VE 3 on a graph at 1.
  const OxDbObjectId viewId = addView(1.0);
  {
    PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForWrite);
    view->setStyleId(PnDbProfileViewStyle::obtain(&db, 3.0, false));
  }
  pipeInt(PipeOpt::kProfileWallSizeType, 1);
  pipeInt(PipeOpt::kProfileWallSizeOptions, 1);
  pipeReal(PipeOpt::kProfileInnerDiameter, 0.6);
  pipeReal(PipeOpt::kProfileOuterDiameter, 0.7);
  const auto walls = drawnWith(draw(show(styledPipe({10, 0, 95}, {30, 0, 95}), viewId)), Drawing::kOuterWalls);
  ASSERT_EQ(walls.size(), 2u);
  // The distance between the two outer walls is the outer diameter drawn at the style's
  // exaggeration: 0.7 x 3 = 2.1. Taken from the graph, which has 1, it would be 0.7.
  EXPECT_NEAR(std::fabs(walls[0].points[0].y - walls[1].points[0].y), 0.7 * 3.0, 1e-9);
}

// ----- Sizes and lines ------------------------------------------------------------------

class PipeLines : public ProfileDrawing {
protected:
  // Draws nothing: the record's options and geometry for a pipe (10,0,95)-(30,0,95) in a view at VE 4.
  void compute(PnPipeProfileDrawRecord& record, const OxDbObjectId& pipeId, const std::function<void()>& afterOpen = {}) {
    // Fills the record the way a draw does, but calls the option and geometry steps directly. The
    // objects are opened here and closed on return, so afterwards callers may use the computed
    // points but not the record's object pointers.
    const OxDbObjectId view = addView(4.0);
    const OxDbObjectId profilePart = show(pipeId, view);
    PnOpenedObject<PnDbGraphProfileNetworkPart> part(profilePart, OxDb::kForRead);
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
    PnOpenedObject<PnDbPipeStyle> style(pipeStyle, OxDb::kForRead);
    PnOpenedObject<PnDbProfileView> v(view, OxDb::kForRead);
    PnOpenedObject<PnDbAlignment> alignment(alignmentId, OxDb::kForRead);
    EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
    Drawing drawing(*PnImpGraphProfileNetworkPart::cast(part->implementation()), profilePart, stream);
    // The item is copied into a member because the record keeps a pointer to it; a local copy
    // would be gone when the caller looks at the record.
    item = PnLandProfileViewServices::graphItems(*v).front();
    record.drawContext = &stream;
    record.pipe = pipe.get();
    record.style = style.get();
    record.profileView = v.get();
    record.alignment = alignment.get();
    record.graphItem = &item;
    record.verticalExaggeration = 4.0;
    // Runs once the objects are open and the record is filled in, but before the options are read,
    // so a test can still change the record at that point.
    if (afterOpen) afterOpen();
    drawing.readPipeProfileOptions(record);
    ASSERT_EQ(drawing.computePipeProfileGeometry(record), Oxad::eOk);
    record.drawContext = nullptr;
  }
  PnLandGraphItem item;
};

TEST_F(PipeLines, WallAndEndSizesFollowTheStyleAtTheExaggeration) {
  struct Case {
    const char* what;
    int wallType, wallOptions, endType, endOptions;
    double a, b, c, outerPositive, outerNegative;  // outer offsets kept by wall type 0
    double innerOffset, outerOffset, endUp, endDown;  // expected, drawn at VE 4
  };
  // Sizes are halved about the centreline and multiplied by 4: an outer size of 1.0 gives 2.0 each
  // way. In the second case the end line of 6 is shared in the ratio 0.5 to 0.3, so 3.75 goes up
  // and 2.25 down, drawn as 15 and 9. With both offsets 0 there is no ratio, and 3 is split into
  // 1.5 and 1.5, drawn as 6 each way.
  const Case cases[] = {
      {"user sizes as drawn", 1, 1, 1, 1, 0.8, 1.0, 0.0, 0, 0, 1.6, 2.0, 2.0, -2.0},
      {"end line split by the outer offsets", 0, 0, 2, 1, 0.0, 0.0, 6.0, 0.5, -0.3, 4.0, 2.0, 15.0, -9.0},
      {"both outer offsets 0: split evenly", 0, 0, 2, 1, 0.0, 0.0, 3.0, 0.0, 0.0, 4.0, 0.0, 6.0, -6.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pipeInt(PipeOpt::kProfileWallSizeType, c.wallType);
    pipeInt(PipeOpt::kProfileWallSizeOptions, c.wallOptions);
    pipeInt(PipeOpt::kProfileEndSizeType, c.endType);
    pipeInt(PipeOpt::kProfileEndSizeOptions, c.endOptions);
    pipeReal(PipeOpt::kProfileInnerDiameter, c.a);
    pipeReal(PipeOpt::kProfileOuterDiameter, c.b);
    pipeReal(PipeOpt::kProfileEndLineSize, c.c);
    PnPipeProfileDrawRecord record;
    // For wall type 0 the outer offsets are put into the record beforehand. The pipe has no
    // definition that would replace them, so they are what the end line is split by.
    if (c.wallType == 0) record.outerPositive = c.outerPositive, record.outerNegative = c.outerNegative;
    compute(record, styledPipe({10, 0, 95}, {30, 0, 95}));  // no definition: the record's offsets stay
    const double y0 = 500 + 5 * 4;
    EXPECT_NEAR(record.centerStart.x, 1010, 1e-9);
    EXPECT_NEAR(record.centerStart.y, y0, 1e-9);
    // For wall type 0 the table's inner and outer columns are not compared; these rows test the
    // end lines.
    if (c.wallType == 1) {
      EXPECT_NEAR(record.innerTopStart.y - y0, c.innerOffset, 1e-9);
      EXPECT_NEAR(record.innerBottomEnd.y - y0, -c.innerOffset, 1e-9);
      EXPECT_NEAR(record.outerTopEnd.y - y0, c.outerOffset, 1e-9);
      EXPECT_NEAR(record.outerBottomStart.y - y0, -c.outerOffset, 1e-9);
    }
    EXPECT_NEAR(record.startEndLineUpper.y - y0, c.endUp, 1e-9);
    EXPECT_NEAR(record.startEndLineLower.y - y0, c.endDown, 1e-9);
    EXPECT_NEAR(record.endEndLineUpper.x, 1030, 1e-9);
  }
}

TEST_F(ProfileDrawing, APipeRunningPastAnItemIsCutAtItsEdges) {
  const OxDbObjectId viewId = addView(1.0);
  {
    PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForWrite);
    PnLandGraphItem left, right;
    // Both items cover the same elevations and meet at station 25. The second has its own origin
    // and start station, so station 25 is drawn at x 1025 in the first and at x 1000 in the
    // second.
    left.startStation = 0, left.endStation = 25, left.minElevation = 90, left.maxElevation = 110;
    left.graph = graphAt(1.0);
    right = left;
    right.startStation = 25, right.endStation = 100;
    right.graph.origin = OxGePoint2d(1000, 400);  // drawn below the first
    right.graph.startStation = 25;
    view->setGraphItems({left, right});
  }
  pipeComponent(Drawing::kCenterline, true);
  const OxDbObjectId pipe = show(styledPipe({10, 0, 95}, {40, 0, 95}, circularPipeDefinition(0.6, 0.05)), viewId);
  const OxGiDisplayList list = draw(pipe);
  const auto centre = drawnWith(list, Drawing::kCenterline);
  ASSERT_EQ(centre.size(), 2u);
  EXPECT_NEAR(centre[0].points[0].x, 1010, 1e-9);
  EXPECT_NEAR(centre[0].points[1].x, 1025, 1e-9) << "cut at the first item's right edge";
  EXPECT_NEAR(centre[1].points[0].x, 1000, 1e-9) << "and starts at the second item's left edge";
  // The pipe ends at station 40, which is 15 past the second item's start, so its line ends at x
  // 1015.
  EXPECT_NEAR(centre[1].points[1].x, 1015, 1e-9);
}

// ----- Joints at null structures --------------------------------------------------------

class Joints : public ProfileDrawing {
protected:
  // A pipe ending at station 20 in a null structure; its end line 40-52 with walls at 42
  // and 50 in a view drawn at scale 1 from elevation 0 (x = station, y = elevation).
  void SetUp() override {
    ProfileDrawing::SetUp();
    auto* view = new PnDbProfileView;
    view->setAlignment(alignmentId);
    PnLandStationElevationGraph graph;
    view->setGraph(graph, 100.0, 100.0);
    ASSERT_EQ(oxdbAppendToModelSpace(&db, view, viewId), Oxad::eOk);
    // The structure is joined to the pipe but not shown in the view. The joint is worked out from
    // the pipe's side, so the structure needs no profile-view part of its own.
    joint = boxStructure({20, 0, 46}, 0.2, 0.2, 1.0, true);
    pipe = styledPipe({0, 0, 46}, {20, 0, 46});
    // The pipe's end 2 lies in the structure, the same number that jointPieces passes on when it
    // asks for the joint.
    join(pipe, 2, joint);
    show(pipe, viewId);
  }
  std::vector<std::pair<double, double>> jointPieces() {
    OxGiDisplayList list;
    EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
    stream.setDisplayList(&list);
    PnOpenedObject<PnDbGraphProfileNetworkPart> part(profilePartOf(pipe), OxDb::kForRead);
    PnOpenedObject<PnDbPipe> p(pipe, OxDb::kForRead);
    PnOpenedObject<PnDbPipeStyle> style(pipeStyle, OxDb::kForRead);
    PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForRead);
    PnOpenedObject<PnDbStructure> structure(joint, OxDb::kForRead);
    Drawing drawing(*PnImpGraphProfileNetworkPart::cast(part->implementation()), profilePartOf(pipe), stream);
    PnPipeProfileDrawRecord record;
    record.drawContext = &stream;
    record.pipe = p.get();
    record.style = style.get();
    record.profileView = view.get();
    record.verticalExaggeration = 1.0;
    // The end line and walls are set by hand, so the expected pieces do not depend on sizes from
    // styles or definitions. The pipe lies to the left of the joint, from x 0 to x 20.
    record.endEndLineUpper = {20, 52}, record.endEndLineLower = {20, 40};
    record.innerTopEnd = {20, 50}, record.innerBottomEnd = {20, 42};
    record.startEndLineUpper = {0, 52};
    int count = 0;
    // The number of connected pipes is read from the structure, so pipes that a test joins before
    // calling this are taken into account.
    structure->getConnectedPipeCount(0, count);
    drawing.drawNullStructureJoint(record, *structure, 2, count);
    std::vector<std::pair<double, double>> pieces;
    for (const OxGiPrimitive& p : list.primitives())
      pieces.emplace_back(std::min(p.points[0].y, p.points[1].y), std::max(p.points[0].y, p.points[1].y));
    // Each piece is stored lower end first and the list is sorted, so neither the direction nor
    // the order in which the pieces are drawn matters to the tests.
    std::sort(pieces.begin(), pieces.end());
    return pieces;
  }
  OxDbObjectId viewId, joint, pipe;
};

TEST_F(Joints, APipeOnTheOtherSideTakesItsWallSpanOutOfTheEndLine) {
  // The other pipe, outer size 3 at elevation 45.5: its wall span is 44-47.
  const OxDbObjectId other = styledPipe({20, 0, 45.5}, {40, 0, 45.5}, circularPipeDefinition(2.0, 0.5));
  join(other, 1, joint);
  show(other, viewId);
  // The end line is first divided at the pipe's own walls into 40-42, 42-50 and 50-52. The other
  // pipe's span, 44 to 47, lies in the middle part and leaves 42-44 and 47-50, which makes four
  // pieces.
  const std::vector<std::pair<double, double>> expected = {{40, 42}, {42, 44}, {47, 50}, {50, 52}};
  const auto pieces = jointPieces();
  ASSERT_EQ(pieces.size(), expected.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_NEAR(pieces[i].first, expected[i].first, 1e-9) << i;
    EXPECT_NEAR(pieces[i].second, expected[i].second, 1e-9) << i;
  }
}

TEST_F(Joints, APipeOnTheSameSideOrOneNotInTheViewRemovesNothing) {
  // This pipe has the same span of 44 to 47 as the one in the test before, but comes from the left
  // like the fixture's pipe. It therefore does not continue the joint and takes nothing away.
  const OxDbObjectId sameSide = styledPipe({5, 0, 45.5}, {20, 0, 45.5}, circularPipeDefinition(2.0, 0.5));
  join(sameSide, 2, joint);
  show(sameSide, viewId);
  const OxDbObjectId elsewhere = styledPipe({20, 0, 45.5}, {40, 0, 45.5}, circularPipeDefinition(2.0, 0.5));
  join(elsewhere, 1, joint);  // in no view
  const auto pieces = jointPieces();
  // Three pieces mean that the end line was divided at the pipe's own walls alone, with the middle
  // part still whole from 42 to 50.
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_NEAR(pieces[1].first, 42, 1e-9);
  EXPECT_NEAR(pieces[1].second, 50, 1e-9);
}

TEST_F(Joints, WithTheSwitchOnALonePipeKeepsItsEndLineAndAHiddenComponentDrawsNothing) {
  withStyle<PnDbPipeStyle>(pipeStyle, [](PnDbPipeStyle& s) {
    PnAttribute on(PipeOpt::kProfileSwitch);
    on.setIntValue(1);
    s.setAttribute(on, nullptr);
  });
  // The whole draw is used here and not jointPieces, because both the switch and the component's
  // visibility are read from the style on the way.
  const OxGiDisplayList alone = draw(profilePartOf(pipe));
  const auto endLines = drawnWith(alone, Drawing::kEndLines);
  ASSERT_EQ(endLines.size(), 2u) << "both ends: the null structure holds only this pipe";
  EXPECT_NEAR(endLines[1].points[0].x, 20, 1e-9);
  pipeComponent(Drawing::kEndLines, false);
  EXPECT_TRUE(drawnWith(draw(profilePartOf(pipe)), Drawing::kEndLines).empty());
}

// ----- Masks and hatches ----------------------------------------------------------------

class MasksAndHatch : public ProfileDrawing {
protected:
  // A pipe from a masking box structure at station 20 to station 40, both shown in a view at VE 1.
  void SetUp() override {
    ProfileDrawing::SetUp();
    viewId = addView(1.0);
    // The box reaches from elevation 94 to 100 and from station 19 to 21. The pipe starts at its
    // centre, at elevation 96, so the first unit of the pipe lies inside the box and can be hidden
    // by it.
    structure = boxStructure({20, 0, 100}, 2.0, 2.0, 6.0);
    pipe = styledPipe({20, 0, 96}, {40, 0, 96}, circularPipeDefinition(0.6, 0.1));
    // A structure masks a pipe that is joined to it, so the connection is needed as well as
    // showing both parts in the same view.
    join(pipe, 1, structure);
    show(structure, viewId);
    show(pipe, viewId);
    // Option 0 draws the structure as an outline, and that outline is what the pipe is masked
    // with. Drawn as a solid, with option 2, it masks nothing, as one of the tests shows.
    structureInt(StructOpt::kProfileViewOptions, 0);
    setMask(true);
    pipeComponent(Drawing::kPipeHatch, true);
  }
  void setMask(bool on) {
    withStyle<PnDbStructureStyle>(structureStyle, [&](PnDbStructureStyle& s) {
      PnAttribute mask(StructOpt::kProfileMaskConnectedObjects);
      mask.setIntValue(on ? 1 : 0);
      s.setAttribute(mask, nullptr);
    });
  }
  static int hidingMasks(const OxGiDisplayList& list) {
    int masks = 0;
    // A mask without keepInside hides what lies within its loops. The view's clip is a mask as
    // well but works the other way round, so it is left out of the count.
    for (const OxGiPrimitive& p : list.primitives()) masks += p.kind == Kind::ePushMask && !p.keepInside;
    return masks;
  }
  OxDbObjectId viewId, structure, pipe;
};

TEST_F(MasksAndHatch, AMaskingStructureShownInTheViewHidesItsOutlineUntilTheItemEnds) {
  const OxGiDisplayList list = draw(profilePartOf(pipe));
  ASSERT_EQ(hidingMasks(list), 1);
  const auto& all = list.primitives();
  const auto push = std::find_if(all.begin(), all.end(), [](const OxGiPrimitive& p) {
    return p.kind == Kind::ePushMask && !p.keepInside;
  });
  ASSERT_NE(push, all.end());
  // The mask is the box seen across the alignment: x 1019-1021, y 500+4 .. 500+10.
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (const auto& p : push->loops.front()) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  EXPECT_NEAR(minX, 1019, 1e-6);
  EXPECT_NEAR(maxX, 1021, 1e-6);
  EXPECT_NEAR(minY, 504, 1e-6);
  EXPECT_NEAR(maxY, 510, 1e-6);
  // Popped after the pipe's lines (then the view clip).
  const auto walls = std::find_if(all.begin(), all.end(), [](const OxGiPrimitive& p) {
    return p.kind == Kind::ePolyline && p.traits.component == Drawing::kOuterWalls;
  });
  // The search starts at the mask's push. Masks are closed in reverse order, so the first pop
  // after it belongs to the structure's mask and the view clip's pop follows later.
  const auto pop = std::find_if(push, all.end(), [](const OxGiPrimitive& p) { return p.kind == Kind::ePopMask; });
  EXPECT_LT(walls - all.begin(), pop - all.begin());
}

TEST_F(MasksAndHatch, NoMaskFromAStructureNotInTheViewDrawnAsASolidOrJoinedBySwitchedPipes) {
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The changes are not independent drawings: each case alters the shared fixture, and the loop
  // puts the mask option, the view option and the listing back before the next one.
  const Case cases[] = {
      {"mask option off", [&] { setMask(false); }},
      {"drawn as a solid", [&] { structureInt(StructOpt::kProfileViewOptions, 2); }},
      {"not shown in the view",
       [&] {
         {
           PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForWrite);
           // The structure and the view list each other, so both lists have to be cleared for the
           // structure to count as not shown. show then fills both again after the case.
           view->removePartId(profilePartOf(structure));
         }
         PnOpenedObject<PnDbNetworkPart> part(structure, OxDb::kForWrite);
         PnImpNetworkPart::cast(part->implementation())->resetProfileViewIds();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_EQ(hidingMasks(draw(profilePartOf(pipe))), 0);
    // Back to masking.
    setMask(true);
    structureInt(StructOpt::kProfileViewOptions, 0);
    show(structure, viewId);
  }
  // A null structure whose pipes switch their joints on never masks.
  const OxDbObjectId null = boxStructure({40, 0, 98}, 0.2, 0.2, 3.0, true);
  join(pipe, 2, null);
  show(null, viewId);
  withStyle<PnDbPipeStyle>(pipeStyle, [](PnDbPipeStyle& s) {
    PnAttribute on(PipeOpt::kProfileSwitch);
    on.setIntValue(1);
    s.setAttribute(on, nullptr);
  });
  EXPECT_EQ(hidingMasks(draw(profilePartOf(pipe))), 1) << "only the box masks";
}

TEST_F(MasksAndHatch, HatchOptionsAlignmentAndSolidFills) {
  struct Case {
    int option;
    std::size_t loops;
  };
  // Options 0 and 1 fill one closed outline; option 2 gives two loops, as for a ring between an
  // inner and an outer outline.
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}}) {
    pipeInt(PipeOpt::kProfileHatch, c.option);
    const auto fills = drawnWith(draw(profilePartOf(pipe)), Drawing::kPipeHatch, Kind::eHatch);
    ASSERT_EQ(fills.size(), 1u) << c.option;
    EXPECT_EQ(fills[0].loops.size(), c.loops) << c.option;
  }
  // Option 1 spans the outer walls: 0.4 each side of the centreline.
  pipeInt(PipeOpt::kProfileHatch, 1);
  {
    const auto fills = drawnWith(draw(profilePartOf(pipe)), Drawing::kPipeHatch, Kind::eHatch);
    double minY = 1e9, maxY = -1e9;
    for (const auto& p : fills[0].loops[0]) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    // The outer size is the inner diameter and two walls, 0.6 + 2 x 0.1 = 0.8, and the view's
    // exaggeration of 1 leaves it as it is.
    EXPECT_NEAR(maxY - minY, 0.8, 1e-9);
  }
  // A centreline rising 30 degrees in the drawing adds 30 degrees.
  withStyle<PnDbPipeStyle>(pipeStyle, [](PnDbPipeStyle& s) {
    PnAttribute align(PipeOpt::kProfileAlignHatchToPipe);
    align.setIntValue(1);
    s.setAttribute(align, nullptr);
    s.getHatchComponent(0, PnDbStyle::kProfileView)->setAngle(0.25);
  });
  {
    // Over the 20 units from station 20 to station 40, a rise of 20 x tan(30 degrees), about
    // 11.55, gives 30 degrees in the drawing as well, because the view is not exaggerated. The
    // angle of the hatch component, 0.25, is added to that.
    const double rise = 20.0 * std::tan(std::numbers::pi / 6.0);
    PnOpenedObject<PnDbPipe> p(pipe, OxDb::kForWrite);
    p->setEndPoint({40, 0, 96 + rise});
  }
  {
    const auto fills = drawnWith(draw(profilePartOf(pipe)), Drawing::kPipeHatch, Kind::eHatch);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_NEAR(fills[0].patternAngle, 0.25 + std::numbers::pi / 6.0, 1e-9);
  }
  // A solid fill has the structure's outline taken out (the clip masks do not cut fills).
  withStyle<PnDbPipeStyle>(pipeStyle,
                           [](PnDbPipeStyle& s) { s.getHatchComponent(0, PnDbStyle::kProfileView)->setPatternType(3); });
  {
    PnOpenedObject<PnDbPipe> p(pipe, OxDb::kForWrite);
    p->setEndPoint({40, 0, 96});
    // The start moves to station 10 and the pipe is level again, so the box cuts through its
    // middle. The hatch option is still 1, which gives a single loop when nothing is cut, so two
    // loops can come from the split alone.
    p->setStartPoint({10, 0, 96});  // now it runs through the box at x 1019-1021
  }
  const auto fills = drawnWith(draw(profilePartOf(pipe)), Drawing::kPipeHatch, Kind::eHatch);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].pattern, L"SOLID");
  EXPECT_EQ(fills[0].loops.size(), 2u) << "the fill is split by the box";
  // Points on the edges of the box are allowed, as the cut runs along them; the small margin keeps
  // rounding from turning an edge point into a failure.
  for (const auto& loop : fills[0].loops)
    for (const auto& p : loop) EXPECT_FALSE(p.x > 1019 + 1e-6 && p.x < 1021 - 1e-6) << p.x;
}

TEST_F(MasksAndHatch, HatchesAreHatchEntitiesOfThePropertiesPatternInTheComponentsColour) {
  struct Case {
    std::int32_t type;
    const wchar_t* name;
    const wchar_t* drawn;
  };
  withStyle<PnDbPipeStyle>(pipeStyle, [](PnDbPipeStyle& s) {
    // The colour is given to the display component and not to the hatch properties, and the hatch
    // has to be drawn in it whatever its pattern.
    s.getDisplayComponent(Drawing::kPipeHatch, PnDbStyle::kProfileView)->setColorIndex(3);
  });
  // Type 3 draws SOLID whatever name is stored, types 1 and 2 draw the stored name, and type 0
  // gives an empty pattern name. The name ANY in the first and last rows must therefore not turn
  // up in the result.
  for (const Case c : {Case{0, L"ANY", L""}, Case{1, L"ANSI31", L"ANSI31"}, Case{2, L"BRICKS", L"BRICKS"},
                       Case{3, L"ANY", L"SOLID"}}) {
    withStyle<PnDbPipeStyle>(pipeStyle, [&](PnDbPipeStyle& s) {
      EvHatchComponent* properties = s.getHatchComponent(0, PnDbStyle::kProfileView);
      properties->setPatternType(c.type);
      properties->setPatternName(c.name);
    });
    const OxGiDisplayList list = draw(profilePartOf(pipe));
    EXPECT_TRUE(drawnWith(list, Drawing::kPipeHatch, Kind::eFill).empty()) << c.type;
    const auto hatches = drawnWith(list, Drawing::kPipeHatch, Kind::eHatch);
    ASSERT_EQ(hatches.size(), 1u) << c.type;
    EXPECT_EQ(hatches[0].pattern, c.drawn) << c.type;
    EXPECT_EQ(hatches[0].traits.color.colorIndex(), 3) << c.type;
  }
  // Hatches skipped by the draw: none.
  OxGiDisplayList list;
  {
    EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
    stream.setDisplayList(&list);
    // The draw helper has no argument for this switch, so the stream is set up by hand. The outer
    // walls must still be drawn, which shows that the draw left out the hatches and not the pipe.
    stream.setSkipsHatches(true);
    PnOpenedObject<PnDbGraphProfileNetworkPart> part(profilePartOf(pipe), OxDb::kForRead);
    stream.setEntity(part.get());
    Rep().drawEntity(stream);
  }
  EXPECT_TRUE(drawnWith(list, Drawing::kPipeHatch, Kind::eHatch).empty());
  EXPECT_FALSE(drawnWith(list, Drawing::kOuterWalls).empty());
}

TEST_F(MasksAndHatch, AStructureHatchFillsItsOutlineFromItsCentreInPlanViewsOnly) {
  structureComponent(Drawing::kStructureHatch, true);
  // The pattern's angle is set in the style and must arrive unchanged: a structure's outline has
  // no slope to be added, unlike the pipe hatch that can follow its centreline.
  withStyle<PnDbStructureStyle>(structureStyle, [](PnDbStructureStyle& s) {
    EvHatchComponent* properties = s.getHatchComponent(0, PnDbStyle::kProfileView);
    ASSERT_NE(properties, nullptr);
    properties->setPatternType(1);
    properties->setPatternName(L"ANSI37");
    properties->setAngle(0.5);
  });
  const OxGiDisplayList plan = draw(profilePartOf(structure));
  const auto hatches = drawnWith(plan, Drawing::kStructureHatch, Kind::eHatch);
  ASSERT_EQ(hatches.size(), 1u);
  EXPECT_EQ(hatches[0].pattern, L"ANSI37");
  EXPECT_DOUBLE_EQ(hatches[0].patternAngle, 0.5);
  // The box seen across: x 1019-1021, y 504-510; the pattern from its centre.
  ASSERT_EQ(hatches[0].loops.size(), 1u);
  OxGeExtents2d e;
  for (const auto& q : hatches[0].loops[0]) e.addPoint(OxGePoint2d(q.x, q.y));
  EXPECT_NEAR(e.minPoint().x, 1019, 1e-6);
  EXPECT_NEAR(e.maxPoint().y, 510, 1e-6);
  // The pattern starts from the middle of the outline: x 1020 lies between 1019 and 1021, and y
  // 507 between 504 and 510. Moving the structure therefore moves its pattern along with it.
  EXPECT_NEAR(hatches[0].hatchOrigin.x, 1020, 1e-6);
  EXPECT_NEAR(hatches[0].hatchOrigin.y, 507, 1e-6);
  // Seen along X the view is not a plan view, so the same structure with the same visible
  // component gives no hatch.
  EXPECT_TRUE(drawnWith(draw(profilePartOf(structure), OxGeVector3d::kXAxis), Drawing::kStructureHatch, Kind::eHatch)
                  .empty());
}

// ----- Crossing pipes -------------------------------------------------------------------

TEST(CrossingStretch, OneOverTheSineAcrossHeldAtFiveDegreesAndTheExaggerationUp) {
  struct Case {
    double degrees, ve, across, up;
  };
  // The width grows by 1 / sin(angle): a pipe at 60 degrees is cut 1.1547 times as wide and one at
  // 30 degrees twice as wide. Below 5 degrees the angle is held there, so 4 degrees uses 0.0873
  // radians and gives about 11.47 instead of growing without limit. The exaggeration acts on the
  // height alone.
  const Case cases[] = {{90, 1, 1.0, 1}, {45, 1, std::sqrt(2.0), 1}, {60, 4, 1.1547005383792517, 4},
                        {30, 1, 2.0, 1}, {4, 1, 1.0 / std::sin(0.087266463), 1}};
  for (const Case& c : cases) {
    double across = 0, up = 0;
    Drawing::crossingStretch(c.degrees * std::numbers::pi / 180.0, c.ve, across, up);
    EXPECT_NEAR(across, c.across, 1e-9) << c.degrees;
    EXPECT_DOUBLE_EQ(up, c.up) << c.degrees;
  }
}

TEST_F(ProfileDrawing, ACrossingPipeIsDrawnAsItsStretchedSectionAtTheCrossingStation) {
  const OxDbObjectId viewId = addView(4.0);
  // Crossing the alignment at station 50, at 60 degrees, at elevation 95.
  const double dx = 10.0 * std::cos(std::numbers::pi / 3.0), dy = 10.0 * std::sin(std::numbers::pi / 3.0);
  const OxDbObjectId crossing = styledPipe({50 - dx, -dy, 95}, {50 + dx, dy, 95}, circularPipeDefinition(1.0, 0.1));
  const OxDbObjectId pipe = show(crossing, viewId);
  pipeComponent(Drawing::kCrossingInner, true);
  pipeComponent(Drawing::kCrossingOuter, true);
  pipeComponent(Drawing::kCrossingHatch, true);
  const OxGiDisplayList plan = draw(pipe);
  const auto inner = drawnWith(plan, Drawing::kCrossingInner);
  ASSERT_EQ(inner.size(), 1u);
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (const auto& p : inner[0].points)
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  EXPECT_NEAR((minX + maxX) / 2, 1050, 1e-6);
  EXPECT_NEAR((minY + maxY) / 2, 500 + 5 * 4, 1e-6);
  // The inner diameter of 1.0 is drawn 1.1547 wide because of the 60 degree crossing and 4 high
  // because of the exaggeration, so the section is an upright ellipse.
  EXPECT_NEAR(maxX - minX, 1.0 * 1.1547005383792517, 1e-3);
  EXPECT_NEAR(maxY - minY, 1.0 * 4, 1e-3);
  EXPECT_EQ(drawnWith(plan, Drawing::kCrossingOuter).size(), 1u);
  // The item's rectangle is recognised by its four corners, running from x 1000 to x 1100, the
  // whole length of the view.
  EXPECT_TRUE(std::any_of(plan.primitives().begin(), plan.primitives().end(), [](const OxGiPrimitive& p) {
    return p.kind == Kind::ePushMask && p.keepInside && p.loops.size() == 1 && p.loops[0].size() == 4 &&
           p.loops[0][0].x == 1000 && p.loops[0][2].x == 1100;
  })) << "the section is clipped to the item";
  // Hatch 0 the inner section, 1 the outer, any other the ring between them.
  struct HatchCase {
    int option;
    std::size_t loops;
    double width;
  };
  // The width column is the size of the section before stretching and is compared with its height,
  // which the crossing angle does not change. The outer size is 1.0 + 2 x 0.1 = 1.2, drawn 4.8
  // high.
  for (const HatchCase c : {HatchCase{0, 1, 1.0}, HatchCase{1, 1, 1.2}, HatchCase{2, 2, 1.2}}) {
    pipeInt(PipeOpt::kProfileCrossingHatch, c.option);
    const auto fills = drawnWith(draw(pipe), Drawing::kCrossingHatch, Kind::eHatch);
    ASSERT_EQ(fills.size(), 1u) << c.option;
    EXPECT_EQ(fills[0].loops.size(), c.loops) << c.option;
    double lo = 1e9, hi = -1e9;
    for (const auto& loop : fills[0].loops)
      for (const auto& q : loop) lo = std::min(lo, q.y), hi = std::max(hi, q.y);
    EXPECT_NEAR(hi - lo, c.width * 4, 1e-2) << c.option;
  }
  // A non-plan view drops the crossing hatch, not the pipe hatch.
  pipeComponent(Drawing::kPipeHatch, true);
  // Both hatches are visible here and the crossing pipe has both. Along X the crossing hatch goes,
  // while the pipe hatch and the section's outline stay.
  const OxGiDisplayList side = draw(pipe, OxGeVector3d::kXAxis);
  EXPECT_EQ(drawnWith(side, Drawing::kCrossingInner).size(), 1u);
  EXPECT_TRUE(drawnWith(side, Drawing::kCrossingHatch, Kind::eHatch).empty());
  EXPECT_EQ(drawnWith(side, Drawing::kPipeHatch, Kind::eHatch).size(), 1u);
  // Outside the view's elevations: skipped.
  {
    PnOpenedObject<PnDbPipe> p(crossing, OxDb::kForWrite);
    // Both ends are raised, so the crossing point itself moves to elevation 150, outside the view.
    // Raising one end would have moved it to the middle of the two elevations.
    p->setStartPoint({50 - dx, -dy, 150});
    p->setEndPoint({50 + dx, dy, 150});
  }
  EXPECT_TRUE(drawnWith(draw(pipe), Drawing::kCrossingInner).empty());
}

// ----- Structures -----------------------------------------------------------------------

TEST_F(ProfileDrawing, AStructureOutlineAndPlacementFollowTheViewAndItsExaggeration) {
  const OxDbObjectId viewId = addView(5.0);
  const OxDbObjectId structure = boxStructure({25, 0, 102}, 1.5, 1.5, 4.0);
  const OxDbObjectId profilePart = show(structure, viewId);
  structureInt(StructOpt::kProfileViewOptions, 0);
  const auto outlineOf = [&](const OxGiDisplayList& list) {
    const auto outline = drawnWith(list, Drawing::kStructureBody);
    OxGeExtents2d e;
    for (const OxGiPrimitive& p : outline)
      for (const auto& q : p.points) e.addPoint(OxGePoint2d(q.x, q.y));
    return std::make_pair(outline.size(), e);
  };
  const auto [count, e] = outlineOf(draw(profilePart));
  ASSERT_EQ(count, 1u);
  // Station 25 and a width of 1.5 give x 1024.25 to 1025.75. Rim 102 and sump 98 lie 12 and 8
  // above the datum, so at an exaggeration of 5 they are drawn at y 560 and 540; the width is not
  // exaggerated.
  EXPECT_NEAR(e.minPoint().x, 1024.25, 1e-6);
  EXPECT_NEAR(e.maxPoint().x, 1025.75, 1e-6);
  EXPECT_NEAR(e.minPoint().y, 540, 1e-6);
  EXPECT_NEAR(e.maxPoint().y, 560, 1e-6);
  {
    PnOpenedObject<PnDbGraphProfileNetworkPart> part(profilePart, OxDb::kForRead);
    OxGePoint3d point;
    std::unique_ptr<EvPlanOutline> outline;
    // The placement is kept on the part for each view and was filled in by the draw before. Its
    // point is the middle of the outline, (1025, 550), so the y is neither the rim nor the sump.
    ASSERT_TRUE(PnImpGraphProfileNetworkPart::cast(part->implementation())->getPlacement(viewId, point, outline));
    EXPECT_NEAR(point.x, 1025, 1e-6);
    EXPECT_NEAR(point.y, 550, 1e-6);
    ASSERT_NE(outline, nullptr);
  }
  // Drawn as its solid: the body turned across, stretched by the exaggeration and placed
  // where the outline was.
  structureInt(StructOpt::kProfileViewOptions, 2);
  {
    const auto solids = drawnWith(draw(profilePart), Drawing::kStructureBody, Kind::eSolid);
    ASSERT_EQ(solids.size(), 1u);
    EXPECT_NEAR(solids[0].minPoint.x, 1024.25, 1e-6);
    EXPECT_NEAR(solids[0].maxPoint.x, 1025.75, 1e-6);
    EXPECT_NEAR(solids[0].minPoint.y, 540, 1e-6);
    EXPECT_NEAR(solids[0].maxPoint.y, 560, 1e-6);
  }
  structureInt(StructOpt::kProfileViewOptions, 0);
  // Outside the view: the placement goes, nothing is drawn.
  {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForWrite);
    s->setLocation({25, 0, 150});
  }
  // The draw has to come before the placement is asked for again, because it is the draw that
  // finds the structure outside the view and drops the old placement.
  EXPECT_EQ(outlineOf(draw(profilePart)).first, 0u);
  PnOpenedObject<PnDbGraphProfileNetworkPart> part(profilePart, OxDb::kForRead);
  OxGePoint3d point;
  std::unique_ptr<EvPlanOutline> outline;
  EXPECT_FALSE(PnImpGraphProfileNetworkPart::cast(part->implementation())->getPlacement(viewId, point, outline));
}

TEST_F(ProfileDrawing, AStructureOutlineFollowsTheBodysShapeNotItsHull) {
  structureInt(StructOpt::kProfileViewOptions, 0);
  const OxDbObjectId viewId = addView(2.0);
  // A base 3 x 3 x 2 under a riser 1 x 1 x 2 standing on its middle, the rim at the top.
  GkiBody body = GkiBody::box(-1.5, -1.5, -4, 3, 3, 2);
  // The two boxes share the face at -2, the top of the base and the foot of the riser, so uniting
  // them gives one stepped body 4 high.
  ASSERT_EQ(body.unite(GkiBody::box(-0.5, -0.5, -2, 1, 1, 2)), GkiStatus::kOk);
  const OxDbObjectId structure = bodyStructure(L"Stepped", body);
  const auto outline = drawnWith(draw(show(structure, viewId)), Drawing::kStructureBody);
  ASSERT_EQ(outline.size(), 1u);
  std::vector<OxGePoint3d> ring = outline[0].points;
  // A closed outline may repeat its first point at the end. It is dropped so that the loop below,
  // which joins the last point to the first itself, sees each corner once.
  if (ring.size() > 1 && ring.front().isEqualTo(ring.back())) ring.pop_back();
  double twice = 0.0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const OxGePoint3d& a = ring[i];
    const OxGePoint3d& b = ring[(i + 1) % ring.size()];
    // The products add up to twice the area, with a sign that depends on the direction of the
    // ring; that is why the result is halved and taken without its sign.
    twice += a.x * b.y - a.y * b.x;
  }
  // At VE 2: the base 3 wide and 4 high, the riser 1 wide and 4 high; the hull would add
  // the two shoulders (2 x 4 more).
  EXPECT_NEAR(std::fabs(twice) / 2.0, 3 * 4 + 1 * 4, 1e-6);
  OxGeExtents2d e;
  for (const auto& q : ring) e.addPoint(OxGePoint2d(q.x, q.y));
  EXPECT_NEAR(e.minPoint().x, 1023.5, 1e-6);
  EXPECT_NEAR(e.maxPoint().x, 1026.5, 1e-6);
  EXPECT_NEAR(e.minPoint().y, 500 + 8 * 2, 1e-6);
  EXPECT_NEAR(e.maxPoint().y, 500 + 12 * 2, 1e-6);
}

TEST_F(ProfileDrawing, StructuresOfOneDefinitionShareTheirOutlineUntilTheDefinitionChanges) {
  PnStructureOutlineCache& cache = PnStructureOutlineCache::instance();
  // The cache is a singleton that other tests use too, so its state is set and emptied here
  // instead of being taken for granted.
  cache.setEnabled(true);
  cache.clear();
  structureInt(StructOpt::kProfileViewOptions, 0);
  const OxDbObjectId viewId = addView(5.0);
  const OxDbObjectId first = boxStructure({25, 0, 102}, 1.5, 1.5, 4.0);
  OxDbObjectId definition;
  {
    PnOpenedObject<PnDbStructure> s(first, OxDb::kForRead);
    definition = s->getPartDefId();
  }
  // The second structure uses the first one's definition but stands at another station and
  // elevation. The outline can be shared because it is worked out from the definition and the
  // turn, and placed afterwards.
  const OxDbObjectId second = addStructure({60, 0, 101}, 0.0, 101, 97, definition);
  {
    PnOpenedObject<PnDbStructure> s(second, OxDb::kForWrite);
    s->setStyleId(structureStyle);
  }
  const OxDbObjectId firstPart = show(first, viewId), secondPart = show(second, viewId);
  const auto width = [&](const OxDbObjectId& part) {
    const auto outline = drawnWith(draw(part), Drawing::kStructureBody);
    EXPECT_EQ(outline.size(), 1u);
    OxGeExtents2d e;
    for (const auto& q : outline.at(0).points) e.addPoint(OxGePoint2d(q.x, q.y));
    return e.maxPoint().x - e.minPoint().x;
  };
  // The counter runs for the whole program, so the test works with differences from this value.
  const std::uint64_t start = alignedOutlineComputations();
  EXPECT_NEAR(width(firstPart), 1.5, 1e-6);
  EXPECT_NEAR(width(secondPart), 1.5, 1e-6);
  EXPECT_EQ(alignedOutlineComputations() - start, 1u) << "one definition, one turn: one outline";
  width(firstPart);
  EXPECT_EQ(alignedOutlineComputations() - start, 1u);
  {
    PnOpenedObject<PnDbNetworkPartDef> d(definition, OxDb::kForWrite);
    // The definition is marked as modified without changing a value. That is enough to drop its
    // outlines, so the next draw computes again and the width stays 1.5.
    d->assertWriteEnabled();
  }
  EXPECT_NEAR(width(secondPart), 1.5, 1e-6);
  EXPECT_EQ(alignedOutlineComputations() - start, 2u) << "a changed definition drops its outlines";
  cache.setEnabled(false);
  width(firstPart);
  width(firstPart);
  // Two had been computed before the cache was switched off. The two draws after that add one
  // each, although it is the same structure both times.
  EXPECT_EQ(alignedOutlineComputations() - start, 4u) << "off, every draw computes";
  cache.setEnabled(true);
}

TEST_F(ProfileDrawing, TheProfilePictureShowsAStructuresOutlineWhereTheViewPutsIt) {
  structureInt(StructOpt::kProfileViewOptions, 0);
  const OxDbObjectId viewId = addView(5.0);
  show(boxStructure({25, 0, 102}, 1.5, 1.5, 4.0), viewId);
  OxGiDisplayList list;
  // The answer is the number of parts drawn. The view lists one, and without this check an empty
  // picture would fail further down for a less obvious reason.
  ASSERT_EQ(Drawing::drawViewParts(viewId, list), 1);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pn-profile-picture";
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "profile.svg";
  ASSERT_EQ(OxGiSvgWriter::write(list, file.wstring(), L"Profile"), Win::eSuccess);
  std::ifstream in(file);
  const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The outline: x 1024.25 to 1025.75, y 540 to 560 (written with y negated).
  bool found = false;
  // Walks through the polygons until one holds both the lower left and the upper right corner. In
  // SVG the y axis points down, so y 540 is written as -540.
  for (std::size_t at = svg.find("<polygon"); at != std::string::npos && !found; at = svg.find("<polygon", at + 1)) {
    const std::string element = svg.substr(at, svg.find("/>", at) - at);
    found = element.find("1024.25,-540") != std::string::npos && element.find("1025.75,-560") != std::string::npos;
  }
  EXPECT_TRUE(found) << svg;
  std::filesystem::remove_all(folder);
}

TEST_F(ProfileDrawing, WithoutHiddenLinesTheOutlineIsTheBodysExtents) {
  structureInt(StructOpt::kProfileViewOptions, 0);
  PnStructureOutlineCache::instance().clear();
  const OxDbObjectId viewId = addView(1.0);
  // A cone narrowing upwards: seen from the side a trapezoid, its extents a rectangle.
  const OxDbObjectId structure = bodyStructure(L"Cone", GkiBody::frustum(4.0, 1.0, 1.0, 0.5));
  const OxDbObjectId part = show(structure, viewId);
  const auto topWidth = [&] {
    // Draws the part anew on each call and measures the outline's upper edge: first its highest y,
    // then the spread of x among the points at that height. A trapezoid and a rectangle differ
    // exactly there.
    const auto outline = drawnWith(draw(part), Drawing::kStructureBody);
    EXPECT_EQ(outline.size(), 1u);
    double top = -1e9;
    for (const auto& q : outline.at(0).points) top = std::max(top, q.y);
    double minX = 1e9, maxX = -1e9;
    for (const auto& q : outline.at(0).points)
      if (q.y > top - 1e-6) minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
    return maxX - minX;
  };
  EXPECT_NEAR(topWidth(), 1.0, 1e-2) << "the cone's top";
  PnStructureOutlineCache::instance().clear();
  // The switch alone is not enough: whether hidden lines are available is remembered, so that is
  // reset, and the cache is emptied, or the trapezoid from the first draw would be used again.
  GkiHiddenLine::setSwitchedOff(true);
  resetHiddenLineAvailability();
  const double fallback = topWidth();
  // The switch and the remembered state are shared by the whole program, so they are put back
  // before the result is checked. The cache is emptied as well, or later draws could meet the
  // fallback rectangle.
  GkiHiddenLine::setSwitchedOff(false);
  resetHiddenLineAvailability();
  PnStructureOutlineCache::instance().clear();
  // The cone is 1.0 in radius at its foot and 0.5 at its top. Its true upper edge is therefore 1.0
  // wide, while the rectangle around the body is as wide as the foot, 2.0, all the way up.
  EXPECT_NEAR(fallback, 2.0, 1e-6) << "the extents rectangle";
}

TEST_F(ProfileDrawing, RightToLeftViewsSeeTheStructureFromBehind) {
  // The body sits 1 unit ahead of the location along the alignment (+X).
  structureInt(StructOpt::kProfileViewOptions, 0);
  const auto centreX = [&](const OxDbObjectId& viewId) {
    // The body is shifted by 1 along X and not turned, so its middle lies at station 26 while the
    // structure itself is at 25. A body centred on its location would look the same from both
    // sides.
    const OxDbObjectId structure = boxStructure({25, 0, 102}, 1.0, 1.0, 4.0, false, 1.0);
    const auto outline = drawnWith(draw(show(structure, viewId)), Drawing::kStructureBody);
    EXPECT_EQ(outline.size(), 1u);
    double minX = 1e9, maxX = -1e9;
    for (const auto& q : outline.at(0).points) minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
    return (minX + maxX) / 2;
  };
  EXPECT_NEAR(centreX(addView(1.0)), 1026, 1e-6);
  // Mirrored, station 25 lies at x 975 and ahead along the alignment is to the left.
  const OxDbObjectId mirrored = addView(1.0, true);
  // Station 25 is drawn at 1000 - 25 = 975, and the shift of 1 goes on to the left, to 974.
  // Placing the outline without mirroring it would give 976.
  EXPECT_NEAR(centreX(mirrored), 974, 1e-6);
}

TEST_F(ProfileDrawing, SymbolsAreSizedByTheStyleAndPlacedAtTheSumpOnRequest) {
  const OxDbObjectId viewId = addView(2.0);
  const OxDbObjectId structure = boxStructure({25, 0, 102}, 1.5, 1.5, 4.0);
  const OxDbObjectId profilePart = show(structure, viewId);
  // Symbol blocks 0.5 wide and 2 high, hanging from their base point: four lines, or one
  // closed polyline (whose extents the block's measure must hold too).
  const auto addSymbol = [&](const wchar_t* name, const std::vector<OxDbEntity*>& entities) {
    OxDbObjectId blockId;
    OxDbBlockTable* table = nullptr;
    EXPECT_EQ(oxdbOpenObject(table, db.blockTableId(), OxDb::kForWrite), Oxad::eOk);
    auto* block = new OxDbBlockTableRecord;
    block->setName(name);
    EXPECT_EQ(table->add(blockId, block), Oxad::eOk);
    for (OxDbEntity* entity : entities) block->appendOxDbEntity(entity);
    block->close();
    table->close();
    return blockId;
  };
  // The corners go down from y 0 to y -2, so the block's base point is in the middle of its upper
  // edge. That is why the symbol's top, and not its centre, ends up at the insertion level.
  const OxGePoint3d corners[] = {{-0.25, -2, 0}, {0.25, -2, 0}, {0.25, 0, 0}, {-0.25, 0, 0}};
  std::vector<OxDbEntity*> lines;
  for (int i = 0; i < 4; ++i) lines.push_back(new OxDbLine(corners[i], corners[(i + 1) % 4]));
  auto* polyline = new OxDbPolyline;
  for (const OxGePoint3d& corner : corners) polyline->addVertexAt(polyline->numVerts(), corner.convert2d());
  polyline->setClosed(true);
  struct Case {
    const char* what;
    OxDbObjectId block;
  };
  const Case cases[] = {{"four lines", addSymbol(L"SYMBOL", lines)},
                        {"one closed polyline", addSymbol(L"SYMBOL-PLINE", {polyline})}};
  // Option 1 draws the structure as a symbol, and size option 2 makes the symbol as large as the
  // two sizes below, 1.0 wide and 3.0 high in elevation.
  structureInt(StructOpt::kProfileViewOptions, 1);
  structureInt(StructOpt::kProfileSizeOptions, 2);
  structureReal(StructOpt::kProfileSizeX, 1.0);
  structureReal(StructOpt::kProfileSizeY, 3.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    withStyle<PnDbStructureStyle>(structureStyle, [&](PnDbStructureStyle& s) {
      ASSERT_TRUE(PnStyleOptionTable::setId(s, StructOpt::kProfileSymbolBlockId, c.block));
    });
    // Drawn as a reference to the block (its box in the list), scaled and placed.
    const auto symbolExtents = [&] {
      const auto drawn = drawnWith(draw(profilePart), Drawing::kStructureBody, Kind::eBlockReference);
      EXPECT_EQ(drawn.size(), 1u);
      OxGeExtents2d e;
      // With nothing drawn the extents are returned empty, so the failure is reported by the size
      // check instead of reading past the end of the list.
      if (drawn.empty()) return e;
      EXPECT_EQ(drawn[0].blockId, c.block);
      EXPECT_NEAR(drawn[0].scale.x, 2.0, 1e-9);
      EXPECT_NEAR(drawn[0].scale.y, 3.0, 1e-9);
      e.addPoint(drawn[0].minPoint.convert2d());
      e.addPoint(drawn[0].maxPoint.convert2d());
      return e;
    };
    // Scale (1 / 0.5, 3 / 2 x VE 2) = (2, 3): 1 wide and 6 high, hanging from the rim at y 524.
    structureInt(StructOpt::kProfileBlockInsertLocation, 0);
    const OxGeExtents2d atRim = symbolExtents();
    EXPECT_NEAR(atRim.maxPoint().x - atRim.minPoint().x, 1.0, 1e-9);
    EXPECT_NEAR(atRim.maxPoint().y - atRim.minPoint().y, 6.0, 1e-9);
    EXPECT_NEAR(atRim.maxPoint().y, 500 + 12 * 2, 1e-9);
    structureInt(StructOpt::kProfileBlockInsertLocation, 1);
    // The sump is 8 above the datum and is drawn at 500 + 8 x 2 = 516. The symbol still hangs from
    // the point where it is inserted; just that point has moved.
    EXPECT_NEAR(symbolExtents().maxPoint().y, 500 + 8 * 2, 1e-9) << "at the sump (98)";
  }
}

TEST_F(ProfileDrawing, APipeEndingInTheStructureButNotShownIsDrawnAsItsSectionTopAtTheCrown) {
  const OxDbObjectId viewId = addView(2.0);
  const OxDbObjectId structure = boxStructure({25, 0, 102}, 1.5, 1.5, 6.0);
  structureInt(StructOpt::kProfileViewOptions, 0);
  structureComponent(Drawing::kHiddenPipes, true);
  // Its end at the structure, crown 97.3 (invert 96.5 + 0.8).
  const OxDbObjectId pipe = styledPipe({25, 10, 97}, {25, 0, 96.9}, circularPipeDefinition(0.8, 0.1));
  join(pipe, 2, structure);
  const OxGiDisplayList list = draw(show(structure, viewId));
  const auto sections = drawnWith(list, Drawing::kHiddenPipes);
  ASSERT_EQ(sections.size(), 1u);
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (const auto& q : sections[0].points)
    minX = std::min(minX, q.x), maxX = std::max(maxX, q.x), minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
  double crown = 0.0;
  {
    PnOpenedObject<PnDbPipe> p(pipe, OxDb::kForRead);
    PnAttribute value(PnPipeAttributeId::kEndCrownElevation);
    ASSERT_NE(p->getAttribute(value, nullptr), 0);
    // The crown is read from the pipe, so the expected height follows the same value that the draw
    // is meant to use. For 97.3 the top of the section lies at 500 + 7.3 x 2 = 514.6.
    crown = value.realValue();
  }
  EXPECT_NEAR((minX + maxX) / 2, 1025, 1e-6);
  EXPECT_NEAR(maxY, 500 + (crown - 90) * 2, 1e-6) << "top at the crown";
  // The section is as high as the inner diameter at the view's exaggeration, 0.8 x 2 = 1.6; the
  // walls of 0.1 are not included.
  EXPECT_NEAR(maxY - minY, 0.8 * 2, 1e-2);
}

// ----- Grade lines ----------------------------------------------------------------------

TEST(StructureGradeSegment, FromTheInflowLevelAcrossTheOutline) {
  struct Case {
    const char* what;
    std::optional<OxGePoint2d> in, out;
    bool drawn;
    OxGePoint2d from, to;
  };
  // The outline runs from x 0 to x 2, and a point counts to the side it lies on. If both points
  // lie on the right, the line starts at the far edge, x 0, at the inflow's level and ends at x 2
  // at the outflow's level. On opposite sides the two points are joined as they are.
  const Case cases[] = {
      {"a lone inflow runs level to the far edge", OxGePoint2d(2.3, 5.0), std::nullopt, true, {2.3, 5.0}, {0, 5.0}},
      {"in and out on opposite sides", OxGePoint2d(-0.2, 5.0), OxGePoint2d(2.2, 4.5), true, {-0.2, 5.0}, {2.2, 4.5}},
      {"in and out on one side", OxGePoint2d(2.3, 5.0), OxGePoint2d(2.1, 4.5), true, {0, 5.0}, {2, 4.5}},
      {"no inflow, nothing", std::nullopt, OxGePoint2d(2.1, 4.5), false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OxGePoint2d from, to;
    // A missing inflow or outflow is passed as a null pointer. Without an inflow there is no level
    // to start from, so the answer is false and the two points are not looked at.
    const bool drawn = Drawing::structureGradeSegment(0.0, 2.0, c.in ? &*c.in : nullptr, c.out ? &*c.out : nullptr,
                                                      from, to);
    ASSERT_EQ(drawn, c.drawn);
    if (!drawn) continue;
    EXPECT_NEAR(from.x, c.from.x, 1e-12);
    EXPECT_NEAR(from.y, c.from.y, 1e-12);
    EXPECT_NEAR(to.x, c.to.x, 1e-12);
    EXPECT_NEAR(to.y, c.to.y, 1e-12);
  }
}

TEST_F(ProfileDrawing, PipeGradeLinesRunFromTheUpstreamEndAndMissingValuesAreCutAway) {
  const OxDbObjectId viewId = addView(1.0);
  const OxDbObjectId pipe = styledPipe({10, 0, 95}, {30, 0, 94}, circularPipeDefinition(0.6, 0.05));
  const OxDbObjectId profilePart = show(pipe, viewId);
  pipeComponent(Drawing::kHydraulicGrade, true);
  pipeComponent(Drawing::kEnergyGrade, true);
  // Sets the levels on the pipe's implementation in the order upstream, downstream, first for the
  // hydraulic and then for the energy line. The pipe is closed on return, so the following draw
  // can read them.
  const auto setValues = [&](double hglUp, double hglDown, double eglUp, double eglDown) {
    PnOpenedObject<PnDbPipe> p(pipe, OxDb::kForWrite);
    auto* imp = PnImpPipe::cast(p->implementation());
    imp->setHglUp(hglUp), imp->setHglDown(hglDown), imp->setEglUp(eglUp), imp->setEglDown(eglDown);
  };
  setValues(96.0, 95.0, 96.5, 95.5);
  const auto lines = [&](int component) { return drawnWith(draw(profilePart), component); };
  const auto hgl = lines(Drawing::kHydraulicGrade);
  ASSERT_EQ(hgl.size(), 1u);
  EXPECT_NEAR(hgl[0].points[0].x, 1010, 1e-9) << "flow direction 0: the start is upstream";
  // The levels are drawn like elevations: 96 lies 6 above the datum and gives y 506, and 95 gives
  // 505.
  EXPECT_NEAR(hgl[0].points[0].y, 506, 1e-9);
  EXPECT_NEAR(hgl[0].points[1].y, 505, 1e-9);
  EXPECT_EQ(lines(Drawing::kEnergyGrade).size(), 1u);
  // A missing value lies far below the item: the line is cut away.
  setValues(-1e20, -1e20, 96.5, 95.5);
  EXPECT_TRUE(lines(Drawing::kHydraulicGrade).empty());
  // The energy values were left valid, so their line must still be there: one missing pair of
  // values does not take the other line away.
  EXPECT_EQ(lines(Drawing::kEnergyGrade).size(), 1u);
}

TEST_F(ProfileDrawing, FuzzyEqualGradeValuesAtAnEndGiveOnePoint) {
  const OxDbObjectId viewId = addView(1.0);
  const OxDbObjectId pipe = styledPipe({10, 0, 95}, {30, 0, 94});
  show(pipe, viewId);
  PnOpenedObject<PnDbPipe> p(pipe, OxDb::kForRead);
  PnOpenedObject<PnDbAlignment> alignment(alignmentId, OxDb::kForRead);
  PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForRead);
  const PnLandGraphItem item = PnLandProfileViewServices::graphItems(*view).front();
  // The two points start out different from each other, so finding them equal afterwards shows
  // that the function filled in both.
  OxGePoint2d first(-1, -1), second(-2, -2);
  ASSERT_EQ(Drawing::gradePointsAtPipeEnd(p.get(), alignment.get(), &item, 96.0, 96.0 + 1e-12, true, first, second),
            Oxad::eOk);
  EXPECT_EQ(first, second);
  EXPECT_NEAR(first.y, 506, 1e-9);
  // Without an alignment there is no station to be found for the pipe's end, so the call answers
  // eInvalidInput.
  EXPECT_EQ(Drawing::gradePointsAtPipeEnd(p.get(), nullptr, &item, 1, 2, true, first, second), Oxad::eInvalidInput);
}

TEST_F(ProfileDrawing, AcrossAStructureTheHighestInflowSetsTheLevelAndZeroOutflowsAreIgnored) {
  const OxDbObjectId viewId = addView(1.0);
  structureInt(StructOpt::kProfileViewOptions, 0);
  pipeComponent(Drawing::kHydraulicGrade, true);
  const OxDbObjectId structure = boxStructure({50, 0, 100}, 1.5, 1.5, 6.0);
  const OxDbObjectId low = styledPipe({30, 0, 96}, {50, 0, 95}, circularPipeDefinition(0.3, 0.05));
  const OxDbObjectId high = styledPipe({50, -10, 96}, {50, 0, 95.2}, circularPipeDefinition(0.3, 0.05));
  const OxDbObjectId out = styledPipe({50, 0, 94.8}, {70, 0, 94}, circularPipeDefinition(0.3, 0.05));
  // The two inflows end in the structure and the outflow starts there, hence end 2 for the first
  // two and end 1 for the last. At an inflow the level that counts is the one at its downstream
  // end.
  join(low, 2, structure);
  join(high, 2, structure);
  join(out, 1, structure);
  const auto hgl = [](const OxDbObjectId& id, double up, double down) {
    PnOpenedObject<PnDbPipe> p(id, OxDb::kForWrite);
    auto* imp = PnImpPipe::cast(p->implementation());
    imp->setHglUp(up), imp->setHglDown(down);
  };
  hgl(low, 96.0, 95.5);
  hgl(high, 96.5, 96.2);
  // The outflow's upstream level is 0, which is taken as not set. Used as a level, it would pull
  // the line far below the view.
  hgl(out, 0.0, 94.0);
  const auto lines = drawnWith(draw(show(structure, viewId)), Drawing::kHydraulicGrade);
  ASSERT_EQ(lines.size(), 1u);
  // The inflows arrive at 95.5 and 96.2. The higher one sets the level, drawn at 500 + 6.2 =
  // 506.2, although the pipe that brings it crosses the alignment instead of running along it.
  EXPECT_NEAR(lines[0].points[0].y, 506.2, 1e-9);
  EXPECT_NEAR(lines[0].points[1].y, 506.2, 1e-9) << "level: the outflow's 0 is no value";
  // The box is 1.5 wide about station 50, so a level line across the structure reaches its left
  // edge at 1050 - 0.75 = 1049.25.
  EXPECT_NEAR(std::min(lines[0].points[0].x, lines[0].points[1].x), 1049.25, 1e-6);
}

// ----- The representation's record ------------------------------------------------------

TEST(PnDbDispRepGraphProfileNetworkPart, RecordFilingRefusesOtherVersionsAndKeepsGroup170OutOfBags) {
  // The shared helper runs the record's filing checks for this representation; the line after it
  // ties the representation to the class of entity it draws.
  expectRecordFiling<Rep>();
  EXPECT_EQ(Rep::drawnClass(), PnDbGraphProfileNetworkPart::desc());
}

}  // namespace
