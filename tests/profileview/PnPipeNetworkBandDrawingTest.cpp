// The pipe-network band's drawing (slope lines, ticks, the finish) and its pipe and structure band items.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "ev/EvStreamOxad.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbProfileView.h"
#include "land/PnDbProfileViewStyle.h"
#include "land/PnLandBandContexts.h"
#include "land/PnLandBandRenderer.h"
#include "land/PnLandProfileBandSet.h"
#include "network/PnNetworkTestSupport.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxGiDisplayList.h"
#include "land/PnDbBandLabelStyle.h"
#include "ox/OxDbUtil.h"
#include "style/PnStyleOptionTable.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"
#include "profileview/PnDbGraphProfileStylePipeNetworkBand.h"

namespace {

using Band = PnDbGraphProfileStylePipeNetworkBand;
using Kind = OxGiPrimitive::Kind;

// A structure exactly on the first or last station of the view is left out unless the matching bit
// is set; the two bits can be combined.
constexpr std::uint32_t kShowStart = PnDbProfileBandStyleSetData::kShowAtStartStation;
constexpr std::uint32_t kShowEnd = PnDbProfileBandStyleSetData::kShowAtEndStation;

// The points keep the order in which the line was drawn, so a line drawn from right to left would
// not match its expected segment.
struct Segment {
  double x1, y1, x2, y2;
};

// A view over stations 100 to 300 of an alignment along the x axis (station = x), and a
// band under it at (10, -30), 8 high, at two drawing units per station.
class PipeNetworkBandDrawing : public pntest::NetworkDrawing {
protected:
  void SetUp() override {
    // The base fixture goes first because the lines below work on its db.
    pntest::NetworkDrawing::SetUp();
    // The working database is global to the process; the old one is kept so that TearDown can put
    // it back for the tests that follow.
    m_savedWorking = oxdbHostApplicationServices()->workingDatabase();
    oxdbHostApplicationServices()->setWorkingDatabase(&db);
    auto* alignment = new PnDbAlignment;
    alignment->setGeometry({{0, 0}, {400, 0}}, 0.0);
    // The alignment has to be in the drawing before the view is made, since the view refers to it
    // by the id returned here.
    EXPECT_EQ(oxdbAppendToModelSpace(&db, alignment, m_alignmentId), Oxad::eOk);
    auto* view = new PnDbProfileView;
    view->setAlignment(m_alignmentId);
    PnLandStationElevationGraph graph;
    // With this origin, start and scale, x = 10 + (station - 100) * 2, so station 120 is at x 50
    // and station 300 at x 410. The expected segments below are all worked out this way.
    graph.origin = OxGePoint2d(10, 0);
    graph.startStation = 100.0;
    graph.datumElevation = 40.0;
    graph.horizontalScale = 2.0;
    // A length of 200 from start station 100 puts the end of the view at 300, which m_layout
    // repeats.
    view->setGraph(graph, 200.0, 20.0);
    EXPECT_EQ(oxdbAppendToModelSpace(&db, view, m_viewId), Oxad::eOk);
    m_network = addNetwork(L"Storm");
    m_styleId = Band::getOrCreateDefault(&db, true);
    m_entry.styleId = m_styleId;
    m_entry.networkId = m_network;
    // The band runs from y -30 to -22 with its middle at -26. Its x origin and scale have to equal
    // those of the graph, or band and view would place the same station differently.
    m_entry.origin = OxGePoint3d(10, -30, 0);
    m_entry.height = 8.0;
    m_entry.horizontalScale = 2.0;
    // What the band draws through the stream is collected in m_list, while ticks and finishes are
    // collected by m_renderer. The tests read both.
    m_stream.setDisplayList(&m_list);
  }
  void TearDown() override { oxdbHostApplicationServices()->setWorkingDatabase(m_savedWorking); }

  // A network part shown in the view (through a profile-view part of its own).
  void show(const OxDbObjectId& networkPartId) {
    auto* part = new PnDbGraphProfileNetworkPart;
    part->setNetworkPartId(networkPartId);
    OxDbObjectId id;
    // A failed ASSERT in a helper leaves only the helper, so the calling test runs on and may
    // report further failures.
    ASSERT_EQ(oxdbAppendToModelSpace(&db, part, id), Oxad::eOk);
    showProfilePart(id);
  }
  void showProfilePart(const OxDbObjectId& profilePartId) {
    // The view is open for write only until this function ends; draw() and the item helpers open
    // it again for reading.
    PnOpenedObject<PnDbProfileView> view(m_viewId, OxDb::kForWrite);
    ASSERT_EQ(view->addPartId(profilePartId), Oxad::eOk);
    m_profileParts.push_back(profilePartId);
  }
  // Without a network the pipe goes to m_network. The returned id is that of the network pipe, not
  // of the profile-view part made for it, because ticks and items refer to the network part. The
  // running count keeps part names distinct.
  OxDbObjectId showPipe(double fromStation, double fromZ, double toStation, double toZ,
                        const OxDbObjectId& network = {}) {
    const OxDbObjectId id = addPipeTo(network.isNull() ? m_network : network, L"P" + std::to_wstring(++m_count),
                                      {fromStation, 0, fromZ}, {toStation, 0, toZ});
    show(id);
    return id;
  }
  OxDbObjectId showStructure(double station) {
    const OxDbObjectId id = addStructureTo(m_network, L"S" + std::to_wstring(++m_count), 45.0, station);
    show(id);
    return id;
  }
  // The three pipes of the worked example.
  void showExamplePipes() {
    // The slopes are 0.5/50 = 0.01, 0.6/40 = 0.015 and 1.0/50 = 0.02. The second pipe is laid from
    // the higher station to the lower one, and the third runs past the end of the view at 300.
    m_q1 = showPipe(120, 50.0, 170, 49.5);
    m_q2 = showPipe(260, 49.0, 220, 49.6);
    m_q3 = showPipe(280, 49.2, 330, 48.2);
  }

  // Draws with m_entry unless another entry is given. The lists of m_list and m_renderer are not
  // emptied here, so a test that draws twice and counts has to reset them itself.
  Oxad::ErrorStatus draw(const PnDbBandStyleSetData* entry = nullptr, bool withLayout = true) {
    PnOpenedObject<PnDbProfileView> view(m_viewId, OxDb::kForRead);
    EvReadScope<Band> style(m_styleId);
    PnLandBandViewContext context;
    context.graph = view.get();
    context.layout = withLayout ? &m_layout : nullptr;
    return style->drawBand(&m_stream, &m_renderer, context, entry != nullptr ? entry : &m_entry, m_labels);
  }
  // Takes the first two points of each polyline of the slope component, in drawing order, so an
  // index matches the order in which the pipes were shown.
  std::vector<Segment> slopeLines() const {
    std::vector<Segment> lines;
    for (const OxGiPrimitive* p : m_list.select(Kind::ePolyline, Band::kSlopeLineComponent))
      lines.push_back({p->points[0].x, p->points[0].y, p->points[1].x, p->points[1].y});
    return lines;
  }
  std::vector<double> ticksOf(int kind) const {
    std::vector<double> stations;
    for (const PnLandBandRenderer::Tick& tick : m_renderer.ticks())
      if (tick.kind == kind) stations.push_back(tick.station);
    return stations;
  }
  // The 7 and the 42 are arbitrary marks: the items must return 7 as the integer of their first
  // key attribute and 42 as their context.
  std::vector<PnFeatureAnchorDefinition> pipeItems(double callerValue = 0.0) {
    PnOpenedObject<PnDbProfileView> view(m_viewId, OxDb::kForRead);
    EvReadScope<Band> style(m_styleId);
    std::vector<PnFeatureAnchorDefinition> items;
    // EXPECT is used because ASSERT returns without a value and does not compile in a function
    // that returns one.
    EXPECT_EQ(style->getPipeBandItems(7, view.get(), 42, 0, m_network, callerValue, items), Oxad::eOk);
    return items;
  }
  std::vector<PnFeatureAnchorDefinition> structureItems(std::uint32_t flags) {
    PnOpenedObject<PnDbProfileView> view(m_viewId, OxDb::kForRead);
    EvReadScope<Band> style(m_styleId);
    std::vector<PnFeatureAnchorDefinition> items;
    EXPECT_EQ(style->getStructureBandItems(7, view.get(), 42, 0, m_network, flags, items), Oxad::eOk);
    return items;
  }
  static std::uint32_t kindOf(const PnFeatureAnchorDefinition& item) {
    // Starts at 0, which none of the tests expect, so a kind that is not filled in shows up as a
    // mismatch.
    std::uint32_t kind = 0;
    item.getKind(kind);
    return kind;
  }
  static double realOf(const PnFeatureAnchorDefinition& item, std::uint32_t id) {
    const PnAttribute* value = item.findValue(id);
    // A missing attribute gives -999, since 0 is a value some tests expect and would hide its
    // absence.
    return value != nullptr ? value->realValue() : -999.0;
  }
  static void expectSegment(const Segment& actual, const Segment& expected) {
    EXPECT_NEAR(actual.x1, expected.x1, 1e-9);
    EXPECT_NEAR(actual.y1, expected.y1, 1e-9);
    EXPECT_NEAR(actual.x2, expected.x2, 1e-9);
    EXPECT_NEAR(actual.y2, expected.y2, 1e-9);
  }

  OxDbObjectId m_alignmentId;
  OxDbObjectId m_viewId;
  OxDbObjectId m_network;
  OxDbObjectId m_styleId;
  // Null until showExamplePipes() has run; the tests that use these ids call it first.
  OxDbObjectId m_q1, m_q2, m_q3;
  std::vector<OxDbObjectId> m_profileParts;
  PnDbProfileBandStyleSetData m_entry;
  PnLandBandStationRanges m_layout{100, 300, 100, 300};
  PnLandBandLabelContext m_labels;
  PnLandBandRenderer m_renderer;
  OxGiDisplayList m_list;
  EvStreamOxad m_stream;
  int m_count = 0;

private:
  OxDbDatabase* m_savedWorking = nullptr;
};

TEST_F(PipeNetworkBandDrawing, SlopeLinesAndPipeTicksFollowTheWorkedExample) {
  showExamplePipes();
  ASSERT_EQ(draw(), Oxad::eOk);
  const std::vector<Segment> lines = slopeLines();
  ASSERT_EQ(lines.size(), 3u);
  // The steepest pipe falls by 7.2, nine tenths of the band height of 8, and the others in
  // proportion to their slope, centred on y -26. Slope 0.01 against 0.02 gives a fall of 3.6, from
  // -24.2 to -27.8.
  expectSegment(lines[0], {50, -24.2, 150, -27.8});
  // The fall is 0.015/0.02 * 7.2 = 5.4. The pipe was laid from 260 to 220, yet the line goes from
  // left to right and falls, because the end at 220 is the higher one.
  expectSegment(lines[1], {250, -23.3, 330, -28.7});
  // Cut at station 300, or x 410, the line still takes the full fall of 7.2, since the fall
  // depends on the slope and not on the visible length.
  expectSegment(lines[2], {370, -22.4, 410, -29.6});
  // Each pipe gives two ticks, lower station first. The third pipe has its second tick at the end
  // of the view, 300, and not at its own end, 330.
  EXPECT_EQ(ticksOf(Band::kPipeTickKind), (std::vector<double>{120, 170, 220, 260, 280, 300}));
  // The ticks name the pipe they belong to; the finish comes last, with the network.
  ASSERT_EQ(m_renderer.ticks().size(), 6u);
  // Ticks come in pairs per pipe, so index 2 is the first tick of the second pipe.
  EXPECT_EQ(m_renderer.ticks()[2].partId, m_q2);
  ASSERT_EQ(m_renderer.finishes().size(), 1u);
  EXPECT_EQ(m_renderer.finishes()[0].value, 2);
  EXPECT_EQ(m_renderer.finishes()[0].partId, m_network);
}

TEST_F(PipeNetworkBandDrawing, PipeItemsCarryStationsSlopesAndTheViewsValues) {
  showExamplePipes();
  const std::vector<PnFeatureAnchorDefinition> items = pipeItems(3.5);
  ASSERT_EQ(items.size(), 3u);
  struct Expected {
    OxDbObjectId id;
    double first, second, slope;
    bool reversed;
  };
  // Stations are given low to high and cut to the view, so a pipe laid backwards differs only in
  // its reversed flag; its slope stays positive.
  const Expected expected[] = {{m_q1, 120, 170, 0.01, false}, {m_q2, 220, 260, 0.015, true}, {m_q3, 280, 300, 0.02, false}};
  for (std::size_t i = 0; i < items.size(); ++i) {
    const PnFeatureAnchorDefinition& item = items[i];
    EXPECT_EQ(kindOf(item), 0x900Cu);
    EXPECT_TRUE(item.owner().isNull());
    EXPECT_EQ(item.context(), 42);
    // These two attributes form the key, the caller's number and the pipe, and both are checked by
    // value below.
    EXPECT_EQ(item.keyAttributeIds(), (std::vector<std::uint32_t>{0x01015013, 0x0F01781C}));
    EXPECT_EQ(item.reference(), PnvObjectPath::of(m_viewId));
    EXPECT_EQ(item.findValue(0x01015013)->intValue(), 7);
    EXPECT_EQ(item.findValue(0x0F01781C)->objectIdValue(), expected[i].id);
    EXPECT_EQ(item.findValue(0x0301781D)->boolValue(), expected[i].reversed) << i;
    EXPECT_NEAR(realOf(item, 0x02017835), expected[i].first, 1e-9) << i;
    EXPECT_NEAR(realOf(item, 0x02017836), expected[i].second, 1e-9) << i;
    EXPECT_NEAR(realOf(item, 0x0201783B), expected[i].slope, 1e-12) << i;
    EXPECT_EQ(realOf(item, 0x02017837), 100.0);
    // The value passed by the caller is handed through unchanged to each item.
    EXPECT_EQ(realOf(item, 0x02017838), 3.5);
    EXPECT_EQ(realOf(item, 0x02017839), 0.0);  // the view has no style
    // The same in all three items: the largest slope among the pipes, against which a single slope
    // can be compared.
    EXPECT_NEAR(realOf(item, 0x0201783A), 0.02, 1e-12);
  }
  // The attributes follow the table's order.
  std::vector<std::uint32_t> order;
  // The order in which values are stored is checked as well, not just their presence.
  for (const PnAttribute& value : items[0].values()) order.push_back(value.id());
  EXPECT_EQ(order, (std::vector<std::uint32_t>{0x01015013, 0x0F01781C, 0x0301781D, 0x02017835, 0x02017836, 0x02017837,
                                               0x02017838, 0x02017839, 0x0201783A, 0x0201783B}));
}

TEST_F(PipeNetworkBandDrawing, PipeItemsCarryTheBandValueOfTheViewsStyle) {
  showPipe(150, 50, 200, 49);
  // A style of another class is no view style: the value stays 0.
  const std::pair<std::function<OxDbObject*()>, double> cases[] = {
      {[] { return new PnDbProfileViewStyle; }, 1.25}, {[] { return new PnDbBandLabelStyle; }, 0.0}};
  for (const auto& [make, expected] : cases) {
    OxDbObjectId styleId;
    OxDbObject* style = make();
    // Both styles get the same 1.25, so the 0 expected in the second case can only come from the
    // class of the style.
    PnStyleOptionTable::setReal(*dynamic_cast<IPnAttributeBin*>(style), PnDbProfileViewStyle::kBandValueAttr, 1.25);
    // The expected value is part of the name, which keeps the two styles apart in the named
    // objects of the one drawing.
    ASSERT_EQ(oxdbAddToNamedObjects(&db, L"BandTest.ViewStyle" + std::to_wstring(expected), style, styleId), Oxad::eOk);
    {
      // The inner block ends the write access before pipeItems() opens the view for reading.
      PnOpenedObject<PnDbProfileView> view(m_viewId, OxDb::kForWrite);
      ASSERT_EQ(view->setStyleId(styleId), Oxad::eOk);
    }
    const std::vector<PnFeatureAnchorDefinition> items = pipeItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(realOf(items[0], 0x02017839), expected);
  }
}

TEST_F(PipeNetworkBandDrawing, PipesOutsideTheViewAndOfOtherNetworksAreLeftOut) {
  const OxDbObjectId other = addNetwork(L"Sanitary");
  showPipe(20, 50, 60, 49);                 // wholly before the view
  showPipe(310, 50, 380, 49);               // wholly after it
  showPipe(150, 50, 200, 49, other);        // another network's
  const OxDbObjectId straddling = showPipe(80, 50, 130, 49.5);
  ASSERT_EQ(draw(), Oxad::eOk);
  // The pipe from 80 to 130 is cut to the view, so its first tick is at 100. The two pipes wholly
  // outside and the one of the other network give none.
  EXPECT_EQ(ticksOf(Band::kPipeTickKind), (std::vector<double>{100, 130}));
  const std::vector<PnFeatureAnchorDefinition> items = pipeItems();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].findValue(0x0F01781C)->objectIdValue(), straddling);
  EXPECT_EQ(realOf(items[0], 0x02017835), 100.0);
}

TEST_F(PipeNetworkBandDrawing, StructuresAtTheViewsEndsNeedTheirFlags) {
  const OxDbObjectId atStart = showStructure(100);
  const OxDbObjectId inside = showStructure(170);
  const OxDbObjectId atEnd = showStructure(300);
  // Beyond the end of the view; neither flag brings it in, as the flags concern only the end
  // stations themselves.
  showStructure(350);
  struct Case {
    std::uint32_t flags;
    std::vector<OxDbObjectId> shown;
    std::vector<double> ticks;
  };
  // Without flags both ends are excluded and only 170 remains; each flag adds its own end and
  // nothing else.
  const Case cases[] = {{0, {inside}, {170}},
                        {kShowStart, {atStart, inside}, {100, 170}},
                        {kShowEnd, {inside, atEnd}, {170, 300}},
                        {kShowStart | kShowEnd, {atStart, inside, atEnd}, {100, 170, 300}}};
  for (const Case& c : cases) {
    std::vector<OxDbObjectId> ids;
    for (const PnFeatureAnchorDefinition& item : structureItems(c.flags)) {
      EXPECT_EQ(kindOf(item), 0x900Bu);
      EXPECT_EQ(item.keyAttributeIds(), (std::vector<std::uint32_t>{0x01015013, 0x0200D020, 0x0F01781C}));
      const OxDbObjectId id = item.findValue(0x0F01781C)->objectIdValue();
      EXPECT_EQ(realOf(item, 0x0200D020), id == atStart ? 100.0 : id == inside ? 170.0 : 300.0);
      ids.push_back(id);
    }
    EXPECT_EQ(ids, c.shown) << c.flags;
    // Ticks pile up in the renderer from draw to draw, so each case starts with a fresh one.
    m_renderer = PnLandBandRenderer();
    m_entry.flags = c.flags;
    ASSERT_EQ(draw(), Oxad::eOk);
    EXPECT_EQ(ticksOf(Band::kStructureTickKind), c.ticks) << c.flags;
  }
}

TEST_F(PipeNetworkBandDrawing, APartListedTwiceGivesTwoItemsAndTwoTicks) {
  // Two profile-view parts of the view stand for the same pipe, and two for a structure.
  const OxDbObjectId pipe = showPipe(150, 50, 200, 49);
  show(pipe);
  // showStructure() already shows the structure once; the outer show() adds the second
  // profile-view part for it.
  show(showStructure(250));
  EXPECT_EQ(pipeItems().size(), 2u);
  EXPECT_EQ(structureItems(0).size(), 2u);
  ASSERT_EQ(draw(), Oxad::eOk);
  // The ticks follow the view's list of parts, one pair for each listing. Repeated stations are
  // neither merged nor sorted.
  EXPECT_EQ(ticksOf(Band::kPipeTickKind), (std::vector<double>{150, 200, 150, 200}));
  EXPECT_EQ(ticksOf(Band::kStructureTickKind), (std::vector<double>{250, 250}));
  EXPECT_EQ(slopeLines().size(), 2u);
}

TEST_F(PipeNetworkBandDrawing, WithoutPipesOnlyStructuresAreDrawnAndTheBandIsFinished) {
  showStructure(200);
  ASSERT_EQ(draw(), Oxad::eOk);
  EXPECT_TRUE(slopeLines().empty());
  EXPECT_TRUE(ticksOf(Band::kPipeTickKind).empty());
  EXPECT_EQ(ticksOf(Band::kStructureTickKind), std::vector<double>{200});
  // The finish does not depend on pipes being there; it is made once for the band.
  ASSERT_EQ(m_renderer.finishes().size(), 1u);
  EXPECT_EQ(m_renderer.finishes()[0].value, 2);
  EXPECT_TRUE(pipeItems().empty());
}

TEST_F(PipeNetworkBandDrawing, LevelPipesGiveLevelLinesAtMidBand) {
  showPipe(120, 50, 170, 50);
  showPipe(200, 48, 250, 48);
  ASSERT_EQ(draw(), Oxad::eOk);
  const std::vector<Segment> lines = slopeLines();
  ASSERT_EQ(lines.size(), 2u);
  // Both slopes are 0, so the largest slope is 0 too and there is no ratio to form. The lines stay
  // at the middle, -30 + 8/2 = -26, whatever the elevation of the pipe.
  expectSegment(lines[0], {50, -26, 150, -26});
  expectSegment(lines[1], {210, -26, 310, -26});
}

TEST_F(PipeNetworkBandDrawing, AVerticalPipeTakesTheLargestSlope) {
  showExamplePipes();
  // Both ends are at station 200, so there is no run to divide the fall of 3 by. The pipe takes
  // the largest slope of the others, 0.02, instead.
  const OxDbObjectId vertical = showPipe(200, 50, 200, 47);
  ASSERT_EQ(draw(), Oxad::eOk);
  const std::vector<Segment> lines = slopeLines();
  ASSERT_EQ(lines.size(), 4u);
  // Both ends are at x = 10 + (200 - 100) * 2 = 210, and the largest slope gives the full fall of
  // 7.2.
  expectSegment(lines[3], {210, -22.4, 210, -29.6});
  const std::vector<PnFeatureAnchorDefinition> items = pipeItems();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[3].findValue(0x0F01781C)->objectIdValue(), vertical);
  EXPECT_NEAR(realOf(items[3], 0x0201783B), 0.02, 1e-12);
}

TEST_F(PipeNetworkBandDrawing, HiddenComponentsDrawNeitherLinesNorTicks) {
  showExamplePipes();
  showStructure(200);
  {
    // The style is changed in a block of its own so that write access has ended when draw() opens
    // the style for reading.
    EvWriteScope<Band> style(m_styleId);
    style->getDisplayComponent(Band::kSlopeLineComponent, 0)->setVisible(false);
    style->getDisplayComponent(Band::kPipeTickComponent, 0)->setVisible(false);
    style->getDisplayComponent(Band::kStructureTickComponent, 0)->setVisible(false);
  }
  ASSERT_EQ(draw(), Oxad::eOk);
  EXPECT_TRUE(slopeLines().empty());
  EXPECT_TRUE(m_renderer.ticks().empty());
  // Visibility governs lines and ticks only; the band is still finished once.
  EXPECT_EQ(m_renderer.finishes().size(), 1u);
}

TEST_F(PipeNetworkBandDrawing, MissingOrUnsuitableInputsAnswer3) {
  showExamplePipes();
  // Entry data of another kind of view, or no layout: nothing drawn, no finish.
  PnDbBandStyleSetData plain;
  plain.styleId = m_styleId;
  // The entry is of the base type and lacks what a profile band entry adds, such as the network,
  // so the draw stops before anything is output.
  EXPECT_EQ(draw(&plain), Oxad::eInvalidInput);
  EXPECT_EQ(draw(nullptr, false), Oxad::eInvalidInput);
  EXPECT_TRUE(m_list.empty());
  EXPECT_TRUE(m_renderer.finishes().empty());
  {
    EvReadScope<Band> style(m_styleId);
    PnLandBandViewContext context;
    context.layout = &m_layout;
    // The context has a layout but no graph yet; the next call supplies the graph and leaves out
    // the renderer instead. Each input is required by itself.
    EXPECT_EQ(style->drawBand(&m_stream, &m_renderer, context, &m_entry, m_labels), Oxad::eInvalidInput);
    PnOpenedObject<PnDbProfileView> view(m_viewId, OxDb::kForRead);
    context.graph = view.get();
    EXPECT_EQ(style->drawBand(&m_stream, nullptr, context, &m_entry, m_labels), Oxad::eInvalidInput);
  }
  // A network that does not open: the band is still finished.
  PnDbProfileBandStyleSetData unknown = m_entry;
  // The id of a pipe: it exists in the drawing, but opening it as a network fails.
  unknown.networkId = m_q1;
  EXPECT_EQ(draw(&unknown), Oxad::eInvalidInput);
  EXPECT_TRUE(slopeLines().empty());
  // The refused calls above made no finish, so this one comes from the last draw alone. Unlike
  // them it fails only after the band has begun, and the finish is made in spite of the error.
  ASSERT_EQ(m_renderer.finishes().size(), 1u);
  EXPECT_EQ(m_renderer.finishes()[0].value, 2);
  // Item lists without a view.
  EvReadScope<Band> style(m_styleId);
  std::vector<PnFeatureAnchorDefinition> items;
  EXPECT_EQ(style->getPipeBandItems(1, nullptr, 0, 0, m_network, 0.0, items), Oxad::eInvalidInput);
  EXPECT_EQ(style->getStructureBandItems(1, nullptr, 0, 0, m_network, 0, items), Oxad::eInvalidInput);
  // A refused call must leave the caller's list as it was.
  EXPECT_TRUE(items.empty());
}

TEST_F(PipeNetworkBandDrawing, TheViewDrawsItsBandEntriesThroughTheirStyles) {
  showExamplePipes();
  showStructure(200);
  {
    PnOpenedObject<PnDbProfileView> view(m_viewId, OxDb::kForWrite);
    // The entry is added to the view itself; from here on the bands are drawn from the view's own
    // entries, without the draw() helper.
    ASSERT_EQ(view->addBandEntry(m_entry), Oxad::eOk);
  }
  PnOpenedObject<PnDbProfileView> view(m_viewId, OxDb::kForRead);
  ASSERT_EQ(PnLandProfileBandSet::drawBands(*view.get(), &m_stream, m_renderer), Oxad::eOk);
  EXPECT_EQ(slopeLines().size(), 3u);
  EXPECT_EQ(ticksOf(Band::kPipeTickKind).size(), 6u);
  // The structure at 200 is away from both ends, so it appears without any flag.
  EXPECT_EQ(ticksOf(Band::kStructureTickKind), std::vector<double>{200});
  // The frame of the band over the view's stations.
  bool framed = false;
  // Points 0 and 2 are opposite corners: x goes from 10 to 10 + 200 * 2 = 410 and y from -30 to
  // -30 + 8 = -22. One matching closed outline among all primitives is enough.
  for (const OxGiPrimitive& p : m_list.primitives())
    framed |= p.closed && p.points.size() == 4 && p.points[0] == OxGePoint3d(10, -30, 0) &&
              p.points[2] == OxGePoint3d(410, -22, 0);
  EXPECT_TRUE(framed);
  std::vector<PnFeatureAnchorDefinition> items;
  ASSERT_EQ(PnLandProfileBandSet::collectBandItems(*view.get(), items), Oxad::eOk);
  // Three pipe items come first and then one for the structure, so the last item has the structure
  // kind.
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(kindOf(items[3]), 0x900Bu);
}

}  // namespace
