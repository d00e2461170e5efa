// The check run with its box index finds what a loop over every pair finds, on seeded random networks.
#include <gtest/gtest.h>

#include <random>

#include "PnInterferenceTestSupport.h"
#include "interference/PnInterferenceCandidates.h"

namespace {

using pntest::InterferenceDrawing;

// What a run left: per interference its name, parts (by handle) and location.
struct Found {
  std::wstring name;
  OxDbHandle one;
  OxDbHandle two;
  OxGePoint3d location;
};

// Two networks of 30 parts each in a 24 x 24 field, drawn from the seed: pipes of random
// ends and sizes and box structures, each structure joined to the two pipes after it.
class RandomNetworks : public InterferenceDrawing {
protected:
  void build(unsigned seed) {
    nameInterferences();
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> place(0.0, 24.0);
    std::uniform_real_distribution<double> size(0.3, 2.5);
    std::uniform_real_distribution<double> height(5.0, 10.0);
    for (int n = 0; n < 2; ++n) {
      const OxDbObjectId id = network(n == 0 ? L"First" : L"Second");
      networks.push_back(id);
      OxDbObjectId lastStructure;
      for (int i = 0; i < 30; ++i) {
        const std::wstring name = std::to_wstring(n) + L"-" + std::to_wstring(i);
        if (i % 3 == 0) {
          lastStructure = boxAt(id, L"S" + name, {place(random), place(random), height(random)}, size(random),
                                size(random), size(random) + 1.0);
          continue;
        }
        const OxGePoint3d start(place(random), place(random), height(random) - 2.0);
        const OxGePoint3d end(start.x + place(random) / 3.0 - 4.0, start.y + place(random) / 3.0 - 4.0,
                              start.z - 0.5);
        const OxDbObjectId pipeId = pipe(id, L"P" + name, start, end, size(random) / 2.0);
        // The two pipes after a structure both join it: a pair tested without it.
        if (!lastStructure.isNull()) join(pipeId, i % 3 == 1 ? 1 : 2, lastStructure);
      }
    }
  }
  std::vector<Found> run(const PnProximityCriteria& criteria, bool between, bool allPairs) {
    pnInterferenceRunSwitches().allPairs = allPairs;
    PnInterferenceCheckDefinition definition = definitionOf(networks[0], between ? networks[1] : networks[0]);
    definition.criteria = criteria;
    OxDbObjectId checkId;
    int count = 0;
    int status = -1;
    createInterferenceCheck(status, definition, checkId, count, &db, false);
    pnInterferenceRunSwitches().allPairs = false;
    EXPECT_EQ(status, Oxad::eOk);
    std::vector<Found> found;
    for (const OxDbObjectId& id : interferencesOf(checkId)) {
      PnOpenedObject<PnDbInterference> interference(id, OxDb::kForRead);
      OxDbObjectId one;
      OxDbObjectId two;
      interference->getPartOneId(one);
      interference->getPartTwoId(two);
      found.push_back({interference->getName(), one.handle(), two.handle(), interference->getLocation()});
    }
    return found;
  }
  std::vector<OxDbObjectId> networks;
};


// One drawing of the random networks, made and given up like a test's.
class RandomDrawing : public RandomNetworks {
public:
  explicit RandomDrawing(unsigned seed) {
    SetUp();
    build(seed);
  }
  ~RandomDrawing() override { TearDown(); }
  void TestBody() override {}
  using RandomNetworks::run;
};

PnProximityCriteria nearerThan(double distance) {
  PnProximityCriteria criteria;
  criteria.applyProximity = true;
  criteria.proximityDistance = distance;
  return criteria;
}

PnProximityCriteria enlargedBy(double factor) {
  PnProximityCriteria criteria;
  criteria.applyProximity = true;
  criteria.proximityMode = PnProximityCriteria::kScaleFactorMode;
  criteria.proximityScaleFactor = factor;
  return criteria;
}

struct Scenario {
  const char* name;
  bool between;
  PnProximityCriteria criteria;
};

const Scenario kScenarios[] = {
    {"WithinPlain", false, {}},
    {"BetweenPlain", true, {}},
    {"WithinClearance", false, nearerThan(0.6)},
    {"BetweenScaleFactor", true, enlargedBy(1.4)},
};

class IndexedRun : public ::testing::TestWithParam<Scenario> {};

}  // namespace

// Each case runs twice, each time on a drawing of its own built from the same seed (names
// count per drawing, so both start alike): with the box index and over every pair.
TEST_P(IndexedRun, FindsTheInterferencesOfEveryPairInTheirOrder) {
  const Scenario& scenario = GetParam();
  constexpr unsigned kSeed = 20240611u;
  std::vector<Found> indexed;
  {
    RandomDrawing drawing(kSeed);
    indexed = drawing.run(scenario.criteria, scenario.between, false);
  }
  std::vector<Found> everyPair;
  {
    RandomDrawing drawing(kSeed);
    everyPair = drawing.run(scenario.criteria, scenario.between, true);
  }
  EXPECT_GE(indexed.size(), 3u) << "the scenario should find clashes";
  ASSERT_EQ(indexed.size(), everyPair.size());
  for (std::size_t i = 0; i < indexed.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(indexed[i].name, everyPair[i].name);
    EXPECT_EQ(indexed[i].one, everyPair[i].one);
    EXPECT_EQ(indexed[i].two, everyPair[i].two);
    EXPECT_TRUE(indexed[i].location.isEqualTo(everyPair[i].location, OxGeTol(1e-9, 1e-9)));
  }
}

INSTANTIATE_TEST_SUITE_P(RandomNetworks, IndexedRun, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

TEST_F(RandomNetworks, TheIndexGivesTheCandidatesOfALoopOverAllBoxes) {
  build(7u);
  for (const bool proximity : {false, true}) {
    SCOPED_TRACE(proximity);
    const std::vector<OxDbObjectId> parts = partsOf(networks[0]);
    PnProximityCriteria criteria;
    criteria.applyProximity = proximity;
    criteria.proximityDistance = 0.5;
    const auto boxes = PnInterferenceCandidates::boxesOf(parts, criteria);
    const PnInterferenceCandidates index(boxes, proximity);
    std::vector<std::size_t> indexed;
    std::vector<std::size_t> looped;
    std::size_t candidates = 0;
    for (const auto& box : boxes) {
      index.candidatesOf(box, indexed);
      index.allCandidatesOf(box, looped);
      EXPECT_EQ(indexed, looped);
      candidates += indexed.size();
    }
    EXPECT_LT(candidates, boxes.size() * boxes.size());
  }
}
