// The true-section object in the section network's upkeep: made by the first recompute that cuts, reused, refreshed when a cut part changes.
#include <gtest/gtest.h>

#include "sectionview/PnDbTrueSectionPipeNetwork.h"
#include "sectionview/PnSectionCutTestSupport.h"

namespace pntest {
namespace {

// These tests drive a section network through recomputes and part changes, then look at the
// true-section object it owns. The fixture opens the section for write and its sample line for
// read only while recomputeCuts runs; the checks open the objects again by id. A recompute cuts
// nothing until a line is set and a part has been added to the network, so the tests make those
// calls first.
class TrueSectionUpkeep : public SectionCutDrawing {
protected:
  std::vector<OxDbObjectId> cutIds() const { return imp()->cutIds(); }
  void recomputeOpened() {
    PnOpenedObject<PnDbSectionPipeNetwork> section(sectionId, OxDb::kForWrite);
    PnOpenedObject<PnDbSampleLine> line(lineId, OxDb::kForRead);
    ASSERT_EQ(PnImpSectionPipeNetwork::cast(section->implementation())->recomputeCuts(line.get()), Oxad::eOk);
  }
  OxDbObjectId trueSectionId() const {
    PnOpenedObject<PnDbSectionPipeNetwork> section(sectionId, OxDb::kForRead);
    return PnImpSectionPipeNetwork::cast(section->implementation())->getTrueSectionId();
  }
  // An id that does not open as a true section counts as 0 parts, so a missing object shows up as
  // a wrong count and not as a null access.
  std::size_t partsOf(const OxDbObjectId& id) {
    PnOpenedObject<PnDbTrueSectionPipeNetwork> ts(id, OxDb::kForRead);
    return ts ? ts->parts().size() : 0U;
  }
};

TEST_F(TrueSectionUpkeep, TheFirstRecomputeThatCutsMakesTheObjectAndLaterOnesReuseIt) {
  setLine({{-20, 0, 0}}, {{20, 0, 0}});
  const OxDbObjectId manhole = boxAt({2, 0, 12}, -1, -1, 2, 2);
  recomputeOpened();
  EXPECT_TRUE(trueSectionId().isNull()) << "nothing cut yet: no object";
  addToNetwork(manhole, false);
  recomputeOpened();
  ASSERT_EQ(cutIds().size(), 1U);
  const OxDbObjectId made = trueSectionId();
  ASSERT_FALSE(made.isNull());
  {
    PnOpenedObject<PnDbTrueSectionPipeNetwork> ts(made, OxDb::kForRead);
    ASSERT_TRUE(ts);
    EXPECT_EQ(ts->ownerId(), sectionId);
  }
  EXPECT_EQ(partsOf(made), 1U) << "the cut structure's true section";
  // Nothing changed since the last recompute: the id must stay, and the count must stay 1, which
  // shows that parts are replaced and not appended.
  recomputeOpened();
  EXPECT_EQ(trueSectionId(), made);
  EXPECT_EQ(partsOf(made), 1U);
}

TEST_F(TrueSectionUpkeep, AModifiedCutPartRefreshesItsTrueSection) {
  setLine({{-20, 0, 0}}, {{20, 0, 0}});
  const OxDbObjectId manhole = boxAt({2, 0, 12}, -1, -1, 2, 2);
  addToNetwork(manhole, false);
  recomputeOpened();
  const OxDbObjectId made = trueSectionId();
  // Kept outside the block so that the old outline can still be asked about after the rebuild.
  OxDbObjectId first;
  {
    PnOpenedObject<PnDbTrueSectionPipeNetwork> ts(made, OxDb::kForRead);
    first = ts->parts().at(manhole)->segments.begin()->second->outlineIds.at(0);
  }
  {
    // No recompute follows here: the call to modified must do the rebuild by itself.
    PnOpenedObject<PnDbSectionPipeNetwork> section(sectionId, OxDb::kForWrite);
    PnOpenedObject<PnDbStructure> structure(manhole, OxDb::kForRead);
    section->modified(structure.get());
  }
  EXPECT_TRUE(first.isErased()) << "rebuilt: the earlier outline is gone";
  PnOpenedObject<PnDbTrueSectionPipeNetwork> ts(made, OxDb::kForRead);
  ASSERT_EQ(ts->parts().size(), 1U);
  EXPECT_NE(ts->parts().at(manhole)->segments.begin()->second->outlineIds.at(0), first);
}

}  // namespace
}  // namespace pntest
