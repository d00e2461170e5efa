// The parts a recompute tests: candidates from the network's R-tree, kept until a part or the part list changes.
#include <gtest/gtest.h>

#include "PnSectionNetworkTestSupport.h"
#include "network/PnDbNetwork.h"
#include "sectionview/PnSectionPartCandidates.h"

namespace {

// Checks which parts of a network are picked for cutting by a sample line, and that repeated
// queries reuse the index behind the choice. One pipe crosses the line at x = 2 and the other lies
// far off at x = 500. Both belong to the network, so only their position can separate them.
class SectionCandidates : public pntest::SectionNetworkDrawing {
protected:
  void SetUp() override {
    SectionNetworkDrawing::SetUp();
    m_network = addNetwork(L"Storm");
    m_near = join(addPipe({2, -5, 10}, {2, 5, 9}));
    m_far = join(addPipe({500, -5, 10}, {500, 5, 9}));
    m_line = addSampleLine(L"SL", addGroup(L"G"));  // from (-8, 0) to (12, 0)
  }
  // Returns the pipe's id, so that a pipe can be made and joined in one expression.
  OxDbObjectId join(const OxDbObjectId& pipe) {
    PnOpenedObject<PnDbNetwork> network(m_network, OxDb::kForWrite);
    network->addPipeId(pipe);
    return pipe;
  }
  std::vector<OxDbObjectId> candidates() {
    std::vector<OxDbObjectId> parts;
    {
      PnOpenedObject<PnDbNetwork> network(m_network, OxDb::kForRead);
      network->getPartIds(parts);
    }
    PnOpenedObject<PnDbSampleLine> line(m_line, OxDb::kForRead);
    return PnSectionPartCandidates::filter(&db, m_network, parts, *line);
  }
  OxDbObjectId m_network;
  OxDbObjectId m_near;
  OxDbObjectId m_far;
  OxDbObjectId m_line;
};

TEST_F(SectionCandidates, OnlyPartsWhoseBoxTheLineMeetsAreTestedAndTheIndexIsKeptUntilAPartChanges) {
  // The build count carries over from earlier use, so only its growth is compared: one build
  // serves the first two queries, and the moved pipe causes a second.
  const int before = PnSectionPartCandidates::buildCount();
  EXPECT_EQ(candidates(), (std::vector<OxDbObjectId>{m_near}));
  EXPECT_EQ(candidates(), (std::vector<OxDbObjectId>{m_near}));
  EXPECT_EQ(PnSectionPartCandidates::buildCount(), before + 1);
  // The far pipe moves under the line: the index follows.
  {
    PnOpenedObject<PnDbPipe> pipe(m_far, OxDb::kForWrite);
    // At x = 5 the pipe crosses the line, which spans -8 to 12.
    pipe->setLinePt1Pt2({5, -5, 10}, {5, 5, 9});
  }
  EXPECT_EQ(candidates(), (std::vector<OxDbObjectId>{m_near, m_far}));
  EXPECT_EQ(PnSectionPartCandidates::buildCount(), before + 2);
}

TEST_F(SectionCandidates, TheRecomputeCutsWhatTheLineCrossesOnly) {
  const OxDbObjectId sectionId = addSection(m_line, m_network);
  PnOpenedObject<Section> section(sectionId, OxDb::kForWrite);
  PnOpenedObject<PnDbSampleLine> line(m_line, OxDb::kForRead);
  // Runs the cutting itself and not just the filter; the pipe at x = 500 must leave no cut part.
  ASSERT_EQ(impOf(*section.get()).recomputeCuts(line.get()), Oxad::eOk);
  std::set<OxDbObjectId> cut;
  section->getPartIds(cut);
  EXPECT_EQ(cut, (std::set<OxDbObjectId>{m_near}));
}

}  // namespace
