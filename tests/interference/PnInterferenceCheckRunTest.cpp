// Running interference checks: the pairs within one network and between two, reuse and creation of checks, reruns.
#include <gtest/gtest.h>

#include "PnInterferenceTestSupport.h"
#include "ox/OxDbLayerTable.h"
#include "ox/OxDbLayerTableRecord.h"
#include "network/PnNetworkSlots.h"
#include "parts/PnNetworkPartEditSet.h"
#include "siblings/PnProgress.h"

namespace {

using pntest::InterferenceDrawing;
namespace Status = PnInterferenceCheckStatus;
using Pair = std::pair<OxDbObjectId, OxDbObjectId>;

// The network [P1, P2, P3, S1, S2]: P1 joins S1 to S2, P2 ends in S2, P3 crosses them all;
// every pair that is tested clashes, (P1, P2) also outside S2.
class CheckRunTest : public InterferenceDrawing {
protected:
  void SetUp() override {
    // The base fixture goes first: the network and its parts are added to the drawing it prepares.
    InterferenceDrawing::SetUp();
    net = network(L"Storm");
    s1 = boxAt(net, L"S1", {0, 0, 10}, 4.0, 4.0, 6.0);
    // S1 spans x from -2 to 2 and S2, centred at 3, from 1 to 5. The boxes therefore share the
    // strip between 1 and 2, and (S1, S2) clashes as no join excuses it.
    s2 = boxAt(net, L"S2", {3, 0, 9.9}, 4.0, 4.0, 6.0);
    p1 = pipe(net, L"P1", {0, 0, 7}, {3, 0, 7});
    p2 = pipe(net, L"P2", {-1, 0, 7.1}, {3, 0.3, 7});
    p3 = pipe(net, L"P3", {-2, -1, 7}, {6, 1, 7.1});
    // A join takes its pair out of the test. Five parts make 10 pairs, the joins remove (P1, S1),
    // (P1, S2) and (P2, S2), and 7 are left. The counts and pair lists expected further down rest
    // on this, so a changed join or a new part shifts them all.
    join(p1, 1, s1);
    join(p1, 2, s2);
    join(p2, 2, s2);
  }

  // Creates the check within `net` and runs it: the status, with id and count.
  int create(const PnInterferenceCheckDefinition& definition, OxDbObjectId& checkId, int& count, bool verbose = false) {
    int status = -1;
    // Status, id and count come back through references. The id is that of an existing check when
    // its networks and criteria match, so a test cannot assume that a new one was made.
    createInterferenceCheck(status, definition, checkId, count, &db, verbose);
    return status;
  }

  OxDbObjectId net, s1, s2, p1, p2, p3;
};

}  // namespace

TEST_F(CheckRunTest, WithinANetworkEveryUnjoinedPairIsTestedOnceInListOrder) {
  // Pipes stand before structures here although SetUp makes the structures first. The pair order
  // expected below follows this list, so a different order ends the test at once.
  ASSERT_EQ(partsOf(net), (std::vector<OxDbObjectId>{p1, p2, p3, s1, s2}));
  // The records outlast a single run, so they are emptied to leave those of the run below.
  PnProgress::clearRecords();
  OxDbObjectId checkId;
  int count = 0;
  ASSERT_EQ(create(definitionOf(net, net), checkId, count, true), Oxad::eOk);
  EXPECT_EQ(count, 7);
  // A part is paired with the parts after it in the list: (P1, P2) appears and (P2, P1) does not.
  // S2 comes last and so is never a first part.
  EXPECT_EQ(pairsOf(checkId), (std::vector<Pair>{{p1, p2}, {p1, p3}, {p2, p3}, {p2, s1}, {p3, s1}, {p3, s2}, {s1, s2}}));

  // The common part of P1 and P2 lies outside S2, which is taken out of P1 first (S2's x
  // starts at 1).
  PnOpenedObject<PnDbInterference> first(interferencesOf(checkId).front(), OxDb::kForRead);
  OxGeExtents3d extents;
  ASSERT_EQ(first->getGeomExtents(extents), Oxad::eOk);
  // P1 itself runs on to x = 3. If S2 were not cut away first, the common part with P2 could reach
  // past 1, which is what this bound would reveal. The small allowance covers rounding in the
  // solid's extents.
  EXPECT_LE(extents.maxPoint().x, 1.0 + 1e-6);

  // The meter: started with the number of parts, a step after each first part.
  std::vector<long> steps;
  long started = -1;
  bool ended = false;
  for (const PnProgress::Record& record : PnProgress::records()) {
    if (record.event == PnProgress::Event::kStart) started = record.value;
    if (record.event == PnProgress::Event::kStatus) steps.push_back(record.value);
    if (record.event == PnProgress::Event::kEnd) ended = true;
  }
  EXPECT_EQ(started, 5);
  // S2, the fifth part, has no partner left after it but still counts as a step, so the meter
  // reaches the number it was started with.
  EXPECT_EQ(steps, (std::vector<long>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(ended);
  EXPECT_FALSE(PnProgress::isRunning());
}

TEST_F(CheckRunTest, ANetworkOfOnePartFindsNothingAndOneWithoutPartsIsRefused) {
  const OxDbObjectId single = network(L"Single");
  boxAt(single, L"Only", {50, 50, 10}, 2.0, 2.0, 2.0);
  OxDbObjectId checkId;
  // Starting at -1 makes the 0 expected below a value the run has written, not one left over from
  // here.
  int count = -1;
  EXPECT_EQ(create(definitionOf(single, single), checkId, count), Oxad::eOk);
  // One part makes no pair, which is a valid run with an empty result. Only a network with no part
  // at all is an error.
  EXPECT_EQ(count, 0);
  const OxDbObjectId empty = network(L"Empty");
  EXPECT_EQ(create(definitionOf(empty, empty), checkId, count), Status::kNetworkWithoutParts);
}

TEST_F(CheckRunTest, BetweenNetworksSourcePartsComeFirstAndAnEmptyTargetIsRefused) {
  const OxDbObjectId other = network(L"Trunk");
  const OxDbObjectId t1 = pipe(other, L"T1", {-3, 0.5, 7}, {6, 0.5, 7});
  const OxDbObjectId t2 = boxAt(other, L"T2", {0.5, 0, 9}, 1.0, 1.0, 4.0);
  OxDbObjectId checkId;
  int count = 0;
  ASSERT_EQ(create(definitionOf(net, other), checkId, count), Oxad::eOk);
  // Source-major: each source part against T1, then T2, where they clash.
  const std::vector<Pair> pairs = pairsOf(checkId);
  ASSERT_FALSE(pairs.empty());
  // Compares neighbours in the result, from the second pair on. A part missing from its list gets
  // the list's length as position, so it would rank behind the known parts.
  for (std::size_t i = 1; i < pairs.size(); ++i) {
    const auto position = [&](const OxDbObjectId& id, const std::vector<OxDbObjectId>& list) {
      return std::find(list.begin(), list.end(), id) - list.begin();
    };
    const std::vector<OxDbObjectId> sources = partsOf(net);
    const std::vector<OxDbObjectId> targets{t1, t2};
    const auto before = std::pair{position(pairs[i - 1].first, sources), position(pairs[i - 1].second, targets)};
    const auto after = std::pair{position(pairs[i].first, sources), position(pairs[i].second, targets)};
    // std::pair compares its first member first, so (0, 1) comes before (1, 0): the source's place
    // decides and the target's breaks ties. The comparison is strict, which also rules out a pair
    // that is reported twice.
    EXPECT_LT(before, after);
  }
  EXPECT_EQ(pairs.front(), (Pair{p1, t1}));

  const OxDbObjectId empty = network(L"Empty");
  std::vector<OxDbObjectId> source = partsOf(net);
  std::vector<OxDbObjectId> target;
  int status = 0;
  // The lists are passed by reference and the run changes them. The source list goes in filled and
  // the target list empty, to reach the refusal with something to give back.
  runInterferenceCheckBetweenNetworks(status, checkId, source, target, definitionOf(net, empty), &db, false);
  EXPECT_EQ(status, Status::kNetworkWithoutParts);
  EXPECT_TRUE(source.empty());
  // Clearing the vector alone would keep its storage; a capacity of 0 shows that the memory is
  // released as well, even on the refused path.
  EXPECT_EQ(source.capacity(), 0u);
}

TEST_F(CheckRunTest, SwappedNetworksWithEqualCriteriaReuseTheCheck) {
  const OxDbObjectId other = network(L"Trunk");
  pipe(other, L"T1", {-3, 0.5, 7}, {6, 0.5, 7});
  OxDbObjectId first;
  int count = 0;
  ASSERT_EQ(create(definitionOf(net, other), first, count), Oxad::eOk);
  const std::vector<OxDbObjectId> old = interferencesOf(first);
  ASSERT_FALSE(old.empty());
  {
    PnOpenedObject<PnDbInterferenceCheck> check(first, OxDb::kForWrite);
    // Flagged by hand, so that the cleared flag checked below is the second run's work and not the
    // state the first run left.
    check->setOutOfDate(true);
  }
  OxDbObjectId second;
  ASSERT_EQ(create(definitionOf(other, net), second, count), Oxad::eOk);
  EXPECT_EQ(second, first);
  EXPECT_FALSE(isOutOfDate(first));
  // Reuse keeps the check but not its results: the interferences of the first run are erased and
  // made anew.
  for (const OxDbObjectId& id : old) EXPECT_TRUE(isErased(id));
  PnOpenedObject<PnDbInterferenceCheck> check(first, OxDb::kForRead);
  OxDbObjectId source;
  OxDbObjectId target;
  check->getNetworkIds(source, target);
  // The reused check takes over the order of the latest definition, so its source is now the
  // trunk. The order of the pairs follows from that.
  EXPECT_EQ(source, other);
  EXPECT_EQ(target, net);
  // Now the trunk's parts come first.
  EXPECT_EQ(pairsOf(first).front().first, partsOf(other).front());
}

TEST_F(CheckRunTest, InScaleFactorModeTheDistanceDoesNotTellChecksApartTheFactorDoes) {
  PnInterferenceCheckDefinition definition = definitionOf(net, net);
  definition.criteria = scaled(1.5);
  OxDbObjectId first;
  int count = 0;
  ASSERT_EQ(create(definition, first, count), Oxad::eOk);
  // Just the distance changes, to a value far from the first one. In scale factor mode it plays no
  // part in the comparison, so the same check comes back.
  definition.criteria.proximityDistance = 99.0;
  OxDbObjectId reused;
  ASSERT_EQ(create(definition, reused, count), Oxad::eOk);
  EXPECT_EQ(reused, first);
  // The factor is what this mode compares: going from 1.5 to 1.25 makes the criteria differ, and a
  // second check is created for the same network.
  definition.criteria.proximityScaleFactor = 1.25;
  OxDbObjectId another;
  ASSERT_EQ(create(definition, another, count), Oxad::eOk);
  EXPECT_NE(another, first);
}

TEST_F(CheckRunTest, ATakenNameGetsACounterAndTheLayerTakesTheDefinitionsName) {
  PnInterferenceCheckDefinition definition = definitionOf(net, net);
  definition.name = L"Run 1";
  // Each asterisk is replaced by the check's name: with "Run 1" the pattern becomes "IC-Run 1-Run
  // 1".
  definition.layer = L"IC-*-*";
  OxDbObjectId first;
  int count = 0;
  ASSERT_EQ(create(definition, first, count), Oxad::eOk);
  {
    PnOpenedObject<PnDbInterferenceCheck> check(first, OxDb::kForRead);
    EXPECT_EQ(check->getName(), L"Run 1");
    EXPECT_EQ(check->layer(), L"IC-Run 1-Run 1");
    // Its interferences lie on its layer.
    PnOpenedObject<PnDbInterference> interference(interferencesOf(first).front(), OxDb::kForRead);
    EXPECT_EQ(interference->layer(), L"IC-Run 1-Run 1");
  }
  // Other criteria: a new check, whose name is taken.
  definition.criteria = proximity(0.5);
  OxDbObjectId second;
  ASSERT_EQ(create(definition, second, count), Oxad::eOk);
  ASSERT_NE(second, first);
  PnOpenedObject<PnDbInterferenceCheck> check(second, OxDb::kForRead);
  const std::wstring name = check->getName();
  // rfind with position 0 can match at the start only, so this asks whether the name begins with
  // "Run 1 (". The counter's value is left open.
  EXPECT_EQ(name.rfind(L"Run 1 (", 0), 0u) << name;
  EXPECT_EQ(name.back(), L')');
  EXPECT_NE(name, L"Run 1");
  // The comparison of names is case-sensitive: "run 1" counts as unused while "Run 1" is taken.
  EXPECT_TRUE(PnDbInterferenceCheck::isInterferenceCheckNameUnused(L"run 1"));
  EXPECT_FALSE(PnDbInterferenceCheck::isInterferenceCheckNameUnused(L"Run 1"));
}

TEST_F(CheckRunTest, ARerunLeavesJustTheClashesOfNow) {
  OxDbObjectId checkId;
  int count = 0;
  ASSERT_EQ(create(definitionOf(net, net), checkId, count), Oxad::eOk);
  ASSERT_EQ(count, 7);
  const std::vector<OxDbObjectId> before = interferencesOf(checkId);
  // P3 moves away from everything.
  {
    PnOpenedObject<PnDbPipe> moved(p3, OxDb::kForWrite);
    ASSERT_EQ(moved->setLinePt1Pt2({50, 50, 7}, {60, 50, 7}), Oxad::eOk);
  }
  {
    PnOpenedObject<PnDbInterferenceCheck> check(checkId, OxDb::kForWrite);
    // Set by hand, as the test is about the rerun clearing the flag and not about what raises it.
    check->setOutOfDate(true);
  }
  int status = -1;
  rerunInterferenceCheck(status, checkId, count, &db, false);
  ASSERT_EQ(status, Oxad::eOk);
  // P3 took part in four of the seven pairs: with P1, P2, S1 and S2. Once it is away, 7 - 4 = 3
  // remain.
  EXPECT_EQ(count, 3);
  EXPECT_EQ(pairsOf(checkId), (std::vector<Pair>{{p1, p2}, {p2, s1}, {s1, s2}}));
  EXPECT_FALSE(isOutOfDate(checkId));
  // This includes the interferences of pairs that still clash, such as (P1, P2): a rerun replaces
  // the whole set and does not keep matching entries.
  for (const OxDbObjectId& id : before) EXPECT_TRUE(isErased(id));

  // An id that is no check is answered with its open status, and runs nothing.
  rerunInterferenceCheck(status, net, count, &db, false);
  EXPECT_EQ(status, Oxad::eNotThatKindOfClass);
}

TEST_F(CheckRunTest, AnInterferenceTheDrawingRefusesStopsTheRunKeepingTheEarlierOnes) {
  // Makes the drawing refuse the third interference of the run, which would be that of (P2, P3),
  // so two are in place when the run stops.
  pnInterferenceRunSwitches().refuseInterference = 3;
  PnProgress::clearRecords();
  OxDbObjectId checkId;
  int count = 0;
  EXPECT_EQ(create(definitionOf(net, net), checkId, count, true), Status::kInterferenceNotAdded);
  EXPECT_EQ(pairsOf(checkId), (std::vector<Pair>{{p1, p2}, {p1, p3}}));
  ASSERT_FALSE(PnProgress::records().empty());
  // The run was verbose, so a meter was started; it has to be ended on the failing path too, or it
  // would stay up after the run.
  EXPECT_EQ(PnProgress::records().back().event, PnProgress::Event::kEnd);
  std::vector<OxDbObjectId> all;
  PnDbInterference::collectInterferenceIds(all, &db);
  // Counts over the whole drawing and not through the check, so a refused interference left behind
  // without an owner would show up here.
  EXPECT_EQ(all.size(), 2u);
}

TEST_F(CheckRunTest, ACheckOnALockedLayerRunsAndItsLayerIsLockedAgain) {
  PnInterferenceCheckDefinition definition = definitionOf(net, net);
  definition.layer = L"Checks";
  OxDbObjectId checkId;
  int count = 0;
  ASSERT_EQ(create(definition, checkId, count), Oxad::eOk);
  OxDbObjectId layerId;
  {
    PnOpenedObject<PnDbInterferenceCheck> check(checkId, OxDb::kForRead);
    layerId = check->layerId();
  }
  {
    PnOpenedObject<OxDbLayerTableRecord> layer(layerId, OxDb::kForWrite);
    // Locked after the first run, so the rerun has to erase and add interferences while their
    // layer starts out locked.
    layer->setIsLocked(true);
  }
  int status = -1;
  rerunInterferenceCheck(status, checkId, count, &db, false);
  EXPECT_EQ(status, Oxad::eOk);
  EXPECT_EQ(count, 7);
  PnOpenedObject<OxDbLayerTableRecord> layer(layerId, OxDb::kForRead);
  EXPECT_TRUE(layer->isLocked());
}

TEST_F(CheckRunTest, AStructureEditMarksTheChecksOfItsNetworkOutOfDate) {
  const OxDbObjectId other = network(L"Trunk");
  pipe(other, L"T1", {-3, 0.5, 7}, {6, 0.5, 7});
  const OxDbObjectId elsewhere = network(L"Elsewhere");
  boxAt(elsewhere, L"E", {90, 90, 10}, 1.0, 1.0, 1.0);
  OxDbObjectId within;
  OxDbObjectId between;
  OxDbObjectId unrelated;
  int count = 0;
  ASSERT_EQ(create(definitionOf(net, net), within, count), Oxad::eOk);
  // Here the edited network is the target, in the check before it both source and target. Marking
  // has to look at both sides.
  ASSERT_EQ(create(definitionOf(other, net), between, count), Oxad::eOk);
  ASSERT_EQ(create(definitionOf(elsewhere, elsewhere), unrelated, count), Oxad::eOk);
  // A check that names the network once, with a null partner, is left alone.
  OxDbObjectId halfNamed;
  {
    PnDbInterferenceCheck* check = nullptr;
    PnInterferenceCheckDefinition definition = definitionOf(net, OxDbObjectId::kNull);
    ASSERT_EQ(createInterferenceCheckObject(&db, definition, check), Oxad::eOk);
    halfNamed = check->objectId();
    // The function hands the check back still open. It is closed here, after its id is taken,
    // before isOutOfDate reads it.
    check->close();
  }
  for (const OxDbObjectId& id : {within, between, unrelated, halfNamed}) ASSERT_FALSE(isOutOfDate(id));

  const auto editStructure = [&] {
    PnOpenedObject<PnDbStructure> structure(s2, OxDb::kForWrite);
    PnNetworkPartEditSet edits;
    // A failing ASSERT inside the lambda leaves the lambda alone, so the service slot below is
    // restored even then.
    ASSERT_EQ(structure->updateConnectedPipeEnds(edits), Oxad::eOk);
  };
  // Without the interference checks' service the edit marks nothing: the flag below is the
  // service's doing.
  const auto service = pnNetworkSlots().updateInterference;
  // The slot table is shared state: the pointer has to be put back before the second edit, which
  // relies on it.
  pnNetworkSlots().updateInterference = nullptr;
  editStructure();
  pnNetworkSlots().updateInterference = service;
  EXPECT_FALSE(isOutOfDate(within));

  editStructure();
  EXPECT_TRUE(isOutOfDate(within));
  EXPECT_TRUE(isOutOfDate(between));
  EXPECT_FALSE(isOutOfDate(unrelated));
  EXPECT_FALSE(isOutOfDate(halfNamed));
}
