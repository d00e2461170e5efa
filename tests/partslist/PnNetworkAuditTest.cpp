// Auditing networks and their parts: bad list ids, part definitions of another size, parts that lost their references; view parts across erase and undo.
#include <gtest/gtest.h>

#include "PnNetworkLayoutTestSupport.h"
#include "ev/EvCurveSet.h"
#include "land/PnDbProfileView.h"
#include "land/PnDbSectionView.h"
#include "network/PnImpNetwork.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbUtil.h"
#include "ox/OxGeCircArc3d.h"
#include "parts/PnDbNetworkPartConnector.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnDictNetworkPartDef.h"
#include "parts/PnImpNetworkPart.h"
#include "parts/PnNetworkPartViewDef.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartConnectionGravity.h"
#include "parts/PnPartStatus.h"
#include "partslist/PnNetworkAudit.h"
#include "pipe/PnDbPipe.h"
#include "structure/PnDbStructure.h"
#include "style/PnDbStructureStyle.h"

using namespace laytest;

namespace {

// The size rule alone, for the shapes the catalog here does not have.
TEST(PnNetworkAuditSizeRule, ComparesCircularDiametersAndOtherwiseTheLargerOrTheSmallerSides) {
  // A row pairs a profile's sides with a pipe's inner sides and the expected verdict. The circular
  // rows give the pipe a height of 0.0, so a circular comparison must not look at the pipe's
  // height.
  struct Case {
    const char* what;
    std::int32_t shape;
    double profileWidth, profileHeight, innerWidth, innerHeight;
    bool fits;
  };
  // The first two rows differ from 0.45 by 0.000008 and 0.00003, so the tolerance lies between
  // these. The turned rectangle fits because the larger sides are 1.0 and 1.0. The first egg has
  // 0.9 against 0.8 for the larger sides but 0.5 against 0.5 for the smaller, and one agreeing
  // pair is enough. In the last three rows 9.0 could match neither 0.8 nor 0.5, so a true answer
  // there proves that the shape is let through without a comparison.
  const Case cases[] = {
      {"circular within the tolerance", 2, 0.450008, 0.450008, 0.45, 0.0, true},
      {"circular beyond it", 2, 0.45003, 0.45003, 0.45, 0.0, false},
      {"rectangular turned", 3, 0.5, 1.0, 1.0, 0.5, true},
      {"elliptical turned", 4, 0.4, 0.6, 0.6, 0.4, true},
      {"egg-shaped, smaller sides agree", 5, 0.9, 0.5, 0.8, 0.5, true},
      {"egg-shaped, no side agrees", 5, 0.9, 0.6, 0.8, 0.5, false},
      {"horizontal elliptical never judged", 6, 9.0, 9.0, 0.8, 0.5, true},
      {"arched never judged", 7, 9.0, 9.0, 0.8, 0.5, true},
      {"undefined never judged", 0, 9.0, 9.0, 0.8, 0.5, true},
  };
  // EXPECT lets the remaining rows run after a failing one, and the text of the row tells which
  // shape broke.
  for (const Case& c : cases)
    EXPECT_EQ(PnNetworkAudit::profileFitsPipe(c.shape, c.profileWidth, c.profileHeight, c.innerWidth, c.innerHeight),
              c.fits)
        << c.what;
}

// Fixture with one network that holds a structure and two pipes of one shared definition. Tests
// damage it by hand and then audit it, first without and then with fixing where both answers
// matter.
class NetworkAudit : public LayoutDrawing {
protected:
  // A failed ASSERT in the base set-up returns only from that function, so HasFatalFailure is
  // asked before parts are added to a drawing that may be half built.
  void SetUp() override {
    LayoutDrawing::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(addStructure({0, 0, 10}, structureId), Oxad::eOk);
    ASSERT_EQ(addPipe({0, 0, 10}, {20, 0, 9}, pipeId), Oxad::eOk);
    // This pipe starts at the structure itself and not just at a point, which gives it a
    // connection slot; the connector test damages slot 0 of this pipe.
    ASSERT_EQ(addPipe(PnNetworkPartPlacement::atStructure(structureId, {0, 0, 9}), PnNetworkPartPlacement({-20, 0, 8}),
                      secondPipeId),
              Oxad::eOk);
    commit();
  }
  // The network is opened for writing because a fixing audit changes it. The scope ends with the
  // return, so callers must not hold the network open themselves and can read the result through
  // fresh scopes.
  Oxad::ErrorStatus auditNetwork(OxDbAuditInfo& info) {
    EvWriteScope<PnDbNetwork> network(networkId);
    return network->implementation()->audit(&info);
  }
  // Takes the implementation from the object behind the id without opening the network. Tests use
  // it to make the lists wrong directly, and auditNetwork can then open the network for writing.
  PnImpNetwork& imp() { return *PnImpNetwork::cast(PnDbNetwork::cast(networkId.stub()->object)->implementation()); }
  OxDbObjectId definitionOf(const OxDbObjectId& partId) {
    EvReadScope<PnDbNetworkPart> part(partId);
    return part->getPartDefId();
  }
  double innerDiameter(const OxDbObjectId& pipe) {
    EvReadScope<PnDbPipe> opened(pipe);
    return opened->getInnerDiameterOrWidth();
  }
  // The definition's section profile becomes a circle of the diameter.
  void drawProfile(const OxDbObjectId& definitionId, double diameter) {
    EvWriteScope<PnDbNetworkPartDef> definition(definitionId);
    EvCurveSet shape;
    // The arc takes a radius, hence half the diameter, and runs from 0 to two pi so that the
    // profile is a closed circle.
    shape.addCircle(OxGeCircArc3d(OxGePoint3d::kOrigin, OxGeVector3d::kZAxis, OxGeVector3d::kXAxis, diameter / 2.0, 0.0, 6.283185307179586), 0);
    ASSERT_EQ(definition->getViewDefForWrite()->setShape(&shape), Oxad::eOk);
  }
  // Asks by id, not by name, so a new definition under a similar name would not count as the old
  // one.
  bool dictionaryHolds(const OxDbObjectId& definitionId) {
    EvReadScope<OxDbDictionary> dictionary(PnDictNetworkPartDef::getDictionaryId(&db));
    return dictionary->has(definitionId);
  }

  OxDbObjectId structureId;
  OxDbObjectId pipeId;
  OxDbObjectId secondPipeId;
};

TEST_F(NetworkAudit, AnEmptyNetworkAnswersTheBaseAuditAndAStructureInThePipeListIsBadOnlyThere) {
  // This audit may fix, yet it must answer eOk and not eFixedAllErrors when it finds nothing to
  // fix.
  OxDbAuditInfo quiet(true);
  EXPECT_EQ(auditNetwork(quiet), Oxad::eOk) << "nothing wrong: the base audit's answer";
  EXPECT_EQ(quiet.numErrors(), 0);

  for (const bool fix : {false, true}) {
    // The structure's id now stands in both lists, so the audit has to judge an entry by the class
    // of its object; the id itself is valid.
    imp().addPipeId(structureId);
    OxDbAuditInfo info(fix);
    EXPECT_EQ(auditNetwork(info), fix ? Oxad::eFixedAllErrors : Oxad::eLeftErrorsUnfixed) << fix;
    EXPECT_EQ(info.numErrors(), 1) << fix;
    EXPECT_EQ(info.reportLines().size(), 1u) << fix;
    EXPECT_EQ(imp().listsPipe(structureId), !fix) << "dropped only when fixing";
    EXPECT_TRUE(imp().listsStructure(structureId)) << "the structure list is right";
    EXPECT_TRUE(structureId.isValid() && !structureId.isErased()) << "the structure itself is untouched";
    // The audit without fixing leaves the wrong entry in place. It is taken out by hand so that
    // the second round again starts with exactly one.
    if (!fix) imp().removePipeId(structureId);
  }
}

TEST_F(NetworkAudit, AProfileOfAnotherSizeIsPassedOverUnlessFixingThenThePipeIsResizedOncePerDefinition) {
  // Since both pipes use this one definition, a single drawProfile call puts both out of size.
  const OxDbObjectId definition = definitionOf(pipeId);
  ASSERT_EQ(definitionOf(secondPipeId), definition) << "both pipes share the definition of their size";
  const double diameter = innerDiameter(pipeId);
  ASSERT_GT(diameter, 0.0);

  drawProfile(definition, diameter + 0.000008);
  OxDbAuditInfo close(true);
  EXPECT_EQ(auditNetwork(close), Oxad::eOk);
  EXPECT_EQ(close.numFixes(), 0) << "within the tolerance nothing is re-sized";

  // The profile now misses the pipe's diameter by 0.00003, the same distance that fails in the
  // size rule test, while the 0.000008 above passes.
  drawProfile(definition, diameter + 0.00003);
  OxDbAuditInfo counting(false);
  EXPECT_EQ(auditNetwork(counting), Oxad::eOk) << "a mismatch alone is no error found";
  EXPECT_EQ(counting.numErrors(), 0);
  EXPECT_EQ(definitionOf(pipeId), definition) << "not fixing changes nothing";

  // The fix count and the status are separate answers: two pipes are re-sized here although the
  // status stays eOk.
  OxDbAuditInfo fixing(true);
  EXPECT_EQ(auditNetwork(fixing), Oxad::eOk) << "re-sizing alone leaves the base status";
  EXPECT_EQ(fixing.numFixes(), 2) << "both pipes re-sized";
  // The old definition is only taken out of the dictionary, not erased, so an id of it that is
  // still held somewhere can be opened.
  EXPECT_FALSE(dictionaryHolds(definition)) << "the definition left the dictionary";
  EXPECT_TRUE(definition.isValid() && !definition.isErased()) << "but the definition still opens";
  EXPECT_NE(definitionOf(pipeId), definition);
  EXPECT_EQ(definitionOf(secondPipeId), definitionOf(pipeId)) << "the new definition is shared again";
}

class PartAudit : public NetworkAudit {
protected:
  // Audits a single part through its own implementation, so a part can be checked even when its
  // network no longer lists it.
  Oxad::ErrorStatus auditPart(const OxDbObjectId& partId, OxDbAuditInfo& info) {
    EvWriteScope<PnDbNetworkPart> part(partId);
    return part->implementation()->audit(&info);
  }
  // Makes an empty view of the given class in model space. The class is a parameter because
  // profile and section views are built and listed the same way here.
  template <class View>
  OxDbObjectId addView() {
    auto* view = new View;
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, view, id), Oxad::eOk);
    return id;
  }
  template <class View>
  std::vector<OxDbObjectId> shownBy(const OxDbObjectId& viewId) {
    std::vector<OxDbObjectId> ids;
    EvReadScope<View> view(viewId);
    view->getPartIds(ids);
    return ids;
  }
};

TEST_F(PartAudit, APartItsNetworkDoesNotListIsReportedOnceAndErasedWhenFixing) {
  for (const bool fix : {false, true}) {
    // The pipe still exists and still names its network; just the network's list lacks it. That
    // one-sided link is the error under test.
    imp().removePipeId(pipeId);
    OxDbAuditInfo info(fix);
    EXPECT_EQ(auditPart(pipeId, info), fix ? Oxad::eFixedAllErrors : Oxad::eLeftErrorsUnfixed) << fix;
    EXPECT_EQ(info.numErrors(), 1) << fix;
    ASSERT_EQ(info.reportLines().size(), 1u) << fix;
    EXPECT_EQ(pipeId.isErased(), fix);
    // Listing the pipe again gives the fixing round the same starting state as the first.
    if (!fix) imp().addPipeId(pipeId);
  }
}

TEST_F(PartAudit, ASlotWhoseConnectorIdNamesAPipeGetsANewConnectorWhenFixing) {
  {
    // The block closes the write scope before auditPart opens the same pipe for writing.
    EvWriteScope<PnDbNetworkPart> part(secondPipeId);
    auto* slots = PnImpNetworkPart::cast(part->implementation());
    ASSERT_GE(slots->getConnectionCount(), 1);
    // The id put into the slot is valid and opens, so the audit can find the error only by
    // checking the class. Slots count from 0 here, while getConnectorId below counts from 1: index
    // 0 and number 1 are the same slot.
    ASSERT_EQ(PnPartConnectionGravity::replaceAt(slots->connectionSlots(), 0,
                                                 std::make_unique<PnPartConnectionGravity>(pipeId)),
              Oxad::eOk);
  }
  OxDbAuditInfo counting(false);
  EXPECT_EQ(auditPart(secondPipeId, counting), Oxad::eLeftErrorsUnfixed);
  EXPECT_EQ(counting.numErrors(), 1);

  OxDbAuditInfo fixing(true);
  EXPECT_EQ(auditPart(secondPipeId, fixing), Oxad::eFixedAllErrors);
  EvReadScope<PnDbNetworkPart> part(secondPipeId);
  const OxDbObjectId connector = part->getConnectorId(1);
  EXPECT_NE(connector, pipeId);
  // The class is tested for null before it is used, and a class derived from the connector would
  // be accepted too.
  EXPECT_TRUE(connector.objectClass() != nullptr && connector.objectClass()->isDerivedFrom(PnDbNetworkPartConnector::desc()));
}

TEST_F(PartAudit, ADanglingSectionViewIdGoesWhenFixingAndAnErasedStyleBecomesTheStandardOne) {
  const OxDbObjectId view = addView<PnDbSectionView>();
  {
    EvWriteScope<PnDbNetworkPart> part(pipeId);
    ASSERT_EQ(part->addSectionViewId(view), Oxad::eOk);
  }
  {
    // Erasing the view does not clear the pipe's list; the id that stays behind is what the audit
    // has to remove.
    EvWriteScope<OxDbObject> erased(view);
    ASSERT_EQ(erased->erase(), Oxad::eOk);
  }
  OxDbAuditInfo fixing(true);
  EXPECT_EQ(auditPart(pipeId, fixing), Oxad::eFixedAllErrors);
  {
    EvReadScope<PnDbNetworkPart> part(pipeId);
    EXPECT_TRUE(part->getSectionViewIds().empty());
  }

  // The style check reports without counting: alone it gives the check's code.
  OxDbObjectId style;
  {
    EvReadScope<PnDbNetworkPart> part(structureId);
    style = part->getStyleId();
  }
  {
    EvWriteScope<OxDbObject> erased(style);
    ASSERT_EQ(erased->erase(), Oxad::eOk);
  }
  OxDbAuditInfo styleFix(true);
  // With this check alone the status is eWasErased even though the style is replaced, so a caller
  // can't take eFixedAllErrors as the one sign of a repair.
  EXPECT_EQ(auditPart(structureId, styleFix), Oxad::eWasErased);
  EXPECT_EQ(styleFix.numErrors(), 0);
  EXPECT_EQ(styleFix.reportLines().size(), 1u);
  EvReadScope<PnDbNetworkPart> part(structureId);
  EXPECT_EQ(part->getStyleId(), PnDbStructureStyle::getDefaultStyleId(&db, false));
  EXPECT_NE(part->getStyleId(), style);
}

TEST_F(PartAudit, ErasingAPartTakesItsViewPartsOutOfTheirViewsAndUndoBringsThemBack) {
  const OxDbObjectId first = addView<PnDbProfileView>();
  const OxDbObjectId second = addView<PnDbProfileView>();
  const OxDbObjectId section = addView<PnDbSectionView>();
  OxDbObjectId profilePart;
  OxDbObjectId projectionPart;
  {
    EvWriteScope<PnDbNetworkPart> part(pipeId);
    // Both profile views show the same single view part, as the expectations after the undo
    // confirm. The section view gets a projection part of its own.
    ASSERT_EQ(part->addProfileView(first), Oxad::eOk);
    ASSERT_EQ(part->addProfileView(second), Oxad::eOk);
    ASSERT_EQ(part->addSectionView(section), Oxad::eOk);
    profilePart = part->getProfileViewPartId();
    projectionPart = part->getSectionProjectionPartId();
  }
  ASSERT_FALSE(profilePart.isNull());
  ASSERT_FALSE(projectionPart.isNull());
  // Ends the changes made so far, so that the abort below takes back the erase and not the adding
  // of the views.
  commit();

  {
    EvWriteScope<PnDbNetworkPart> part(pipeId);
    ASSERT_EQ(part->erase(), Oxad::eOk);
  }
  EXPECT_TRUE(shownBy<PnDbProfileView>(first).empty());
  EXPECT_TRUE(shownBy<PnDbProfileView>(second).empty());
  EXPECT_TRUE(shownBy<PnDbSectionView>(section).empty());
  EXPECT_TRUE(profilePart.isErased());
  EXPECT_TRUE(projectionPart.isErased());

  // The abort rolls back the erase, and a new transaction is started at once so that the drawing
  // has one open again.
  db.transactionManager()->abortTransaction();
  db.transactionManager()->startTransaction();
  EXPECT_FALSE(pipeId.isErased());
  EXPECT_FALSE(profilePart.isErased());
  EXPECT_FALSE(projectionPart.isErased());
  // The lists are compared whole, so a view that got its part back twice would fail as well as one
  // that lost it.
  EXPECT_EQ(shownBy<PnDbProfileView>(first), std::vector<OxDbObjectId>{profilePart});
  EXPECT_EQ(shownBy<PnDbProfileView>(second), std::vector<OxDbObjectId>{profilePart});
  EXPECT_EQ(shownBy<PnDbSectionView>(section), std::vector<OxDbObjectId>{projectionPart});
}

}  // namespace
