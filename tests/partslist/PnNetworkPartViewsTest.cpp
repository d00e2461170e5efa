// Network parts in profile and section views: view parts made once, shared, erased with the last view; adding parts to views.
#include <gtest/gtest.h>

#include "PnNetworkLayoutTestSupport.h"
#include "land/PnDbProfileView.h"
#include "land/PnDbSectionView.h"
#include "ox/OxDbLine.h"
#include "ox/OxDbRegenQueue.h"
#include "ox/OxDbUtil.h"
#include "parts/PnNetworkPartEditSet.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartModelSlots.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeClone.h"
#include "pnv/PnvViewPartFlag.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"
#include "sectionview/PnDbSectionProjectionNetworkPart.h"

using namespace laytest;

namespace {

// Fixture with one pipe and one structure that do not touch: the pipe ends at x = 20 and the
// structure stands at x = 40. The helpers open a part or view for a single call and close it
// again. A test that holds a part open itself calls the part's methods directly.
class NetworkPartViews : public LayoutDrawing {
protected:
  void SetUp() override {
    LayoutDrawing::SetUp();
    if (HasFatalFailure()) return;
    // The queue is one object for the whole process. Entries left by an earlier test could
    // otherwise satisfy, or spoil, the contains() checks.
    OxRegen().clear();
    ASSERT_EQ(addPipe({0, 0, 10}, {20, 0, 9}, pipeId), Oxad::eOk);
    ASSERT_EQ(addStructure({40, 0, 10}, structureId), Oxad::eOk);
    commit();  // the new parts are closed
  }
  static OxDbRegenQueue& OxRegen() { return OxDbRegenQueue::instance(); }

  template <class View>
  OxDbObjectId addView() {
    auto* view = new View;
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, view, id), Oxad::eOk);
    return id;
  }
  // A line is neither a network part nor a view, so the tests use it as the object of the wrong
  // class.
  OxDbObjectId addLine() {
    auto* line = new OxDbLine(OxGePoint3d(0, 0, 0), OxGePoint3d(1, 0, 0));
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, line, id), Oxad::eOk);
    return id;
  }
  template <class View>
  std::vector<OxDbObjectId> viewParts(const OxDbObjectId& viewId) {
    std::vector<OxDbObjectId> ids;
    const PnOpenedObject<View> view(viewId, OxDb::kForRead);
    view->getPartIds(ids);
    return ids;
  }
  // Returns a copy of the view's record, which stays readable after the view is closed but does
  // not follow later changes. Ask again after each step that should alter it.
  template <class View>
  PnLandViewPartList viewRecord(const OxDbObjectId& viewId) {
    const PnOpenedObject<View> view(viewId, OxDb::kForRead);
    // The two view classes name their accessor differently. The branch is chosen at compile time
    // because the other one would not compile for the given class.
    if constexpr (std::is_same_v<View, PnDbProfileView>) return view->viewPartRecord();
    else return view->viewParts();
  }
  // The part is opened for write just for this call, so the view code and the next helper find it
  // closed. The status comes from the part unchanged.
  Oxad::ErrorStatus addProfileView(const OxDbObjectId& partId, const OxDbObjectId& viewId) {
    const PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForWrite);
    return part->addProfileView(viewId);
  }
  Oxad::ErrorStatus removeProfileView(const OxDbObjectId& partId, const OxDbObjectId& viewId) {
    const PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForWrite);
    return part->removeProfileView(viewId);
  }
  // The id is null while the part has no profile view part, both before the first view is added
  // and after the last one is removed.
  OxDbObjectId profileViewPartOf(const OxDbObjectId& partId) {
    const PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForRead);
    return part->getProfileViewPartId();
  }
  std::vector<OxDbObjectId> profileViewsOf(const OxDbObjectId& partId) {
    const PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForRead);
    return part->getProfileViewIds();
  }
  OxDbObjectId projectionPartOf(const OxDbObjectId& partId) {
    const PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForRead);
    return part->getSectionProjectionPartId();
  }

  OxDbObjectId pipeId;
  OxDbObjectId structureId;
};

// --- Membership of one part. -----------------------------------------------------------------

TEST_F(NetworkPartViews, TwoProfileViewsShareOneViewPartAndRemovingBothErasesIt) {
  // Both views exist before the part joins either, so the single view part that appears can be
  // followed through two additions and two removals.
  const OxDbObjectId first = addView<PnDbProfileView>();
  const OxDbObjectId second = addView<PnDbProfileView>();
  ASSERT_EQ(addProfileView(pipeId, first), Oxad::eOk);
  const OxDbObjectId viewPart = profileViewPartOf(pipeId);
  ASSERT_TRUE(viewPart.isValid());
  ASSERT_EQ(addProfileView(pipeId, second), Oxad::eOk);
  EXPECT_EQ(profileViewPartOf(pipeId), viewPart) << "the second view reuses the view part";
  EXPECT_EQ(addProfileView(pipeId, first), Oxad::eOk) << "adding a listed view again changes nothing";
  // The repeated add above returned eOk, so the status alone would not show a duplicate entry. The
  // list does: still two ids, in the order they were added.
  EXPECT_EQ(profileViewsOf(pipeId), (std::vector<OxDbObjectId>{first, second}));
  for (const OxDbObjectId& view : {first, second}) {
    EXPECT_EQ(viewParts<PnDbProfileView>(view), std::vector<OxDbObjectId>{viewPart});
    const PnLandViewPartList record = viewRecord<PnDbProfileView>(view);
    ASSERT_NE(record.findEntry(viewPart), nullptr);
    EXPECT_TRUE(record.findEntry(viewPart)->first);
    EXPECT_GE(record.changeCount(), 1u);
  }
  {
    // The link also runs back from the view part to the pipe.
    const PnOpenedObject<PnDbGraphProfileNetworkPart> part(viewPart, OxDb::kForRead);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->getNetworkPartId(), pipeId);
  }

  ASSERT_EQ(removeProfileView(pipeId, first), Oxad::eOk);
  // After the first removal one of the two views is left, so the view part has to survive. It is
  // erased when that last view goes.
  EXPECT_FALSE(viewPart.isErased()) << "the second view still shows it";
  EXPECT_TRUE(viewParts<PnDbProfileView>(first).empty());
  ASSERT_EQ(removeProfileView(pipeId, second), Oxad::eOk);
  EXPECT_TRUE(viewPart.isErased());
  EXPECT_TRUE(profileViewPartOf(pipeId).isNull());
  EXPECT_TRUE(profileViewsOf(pipeId).empty());
}

TEST_F(NetworkPartViews, RefusalsOfViewMembershipChangeNothing) {
  const OxDbObjectId view = addView<PnDbProfileView>();
  const OxDbObjectId sectionView = addView<PnDbSectionView>();
  // The pipe stays open for write through the whole test, so the calls go straight to it and not
  // through the fixture's helpers, which would open it a second time.
  const PnOpenedObject<PnDbNetworkPart> pipe(pipeId, OxDb::kForWrite);
  // Another class where a view is asked for: 3, and no view part made.
  EXPECT_EQ(pipe->addProfileView(sectionView), Oxad::eInvalidInput);
  EXPECT_EQ(pipe->addProfileView(addLine()), Oxad::eInvalidInput);
  EXPECT_EQ(pipe->addSectionView(view), Oxad::eInvalidInput);
  // Both ids are still null, so the class of the view is checked before a view part is made.
  EXPECT_TRUE(pipe->getProfileViewPartId().isNull());
  EXPECT_TRUE(pipe->getSectionProjectionPartId().isNull());
  // Removing views the part is not in: 3.
  EXPECT_EQ(pipe->removeProfileView(view), Oxad::eInvalidInput);
  EXPECT_EQ(pipe->removeSectionView(sectionView), Oxad::eInvalidInput);
  // Listing an id twice: 3 the second time.
  EXPECT_EQ(pipe->addProfileViewId(view), Oxad::eOk);
  EXPECT_EQ(pipe->addProfileViewId(view), Oxad::eInvalidInput);
  EXPECT_EQ(pipe->getProfileViewIds().size(), 1u);
}

TEST_F(NetworkPartViews, RemovingAViewThatNoLongerOpensStillDropsItAndTheViewPart) {
  const OxDbObjectId view = addView<PnDbProfileView>();
  ASSERT_EQ(addProfileView(structureId, view), Oxad::eOk);
  const OxDbObjectId viewPart = profileViewPartOf(structureId);
  // The view is held open elsewhere, so the removal cannot open it (an erased view would
  // have told its parts already that it goes).
  const PnOpenedObject<PnDbProfileView> opened(view, OxDb::kForWrite);
  // Success here means that the part's own side was cleaned up: its list is empty and its view
  // part erased, although the view could not be opened.
  EXPECT_EQ(removeProfileView(structureId, view), Oxad::eOk);
  EXPECT_TRUE(profileViewsOf(structureId).empty());
  EXPECT_TRUE(viewPart.isErased());
}

TEST_F(NetworkPartViews, ANewViewPartGoesOnTheNetworksLayerTemplateWithTheViewsFlag) {
  {
    EvWriteScope<PnDbNetwork> network(networkId);
    // The layer setting is spread over three attributes with consecutive ids: the base name, an
    // integer, and a text template. All three are set before the view part exists, because its
    // layer is chosen when it is made.
    setText(*network.get(), PnNetworkAttribute::kProfilePipeLayer, L"PROFILE");
    PnAttribute kind(PnNetworkAttribute::kProfilePipeLayer + 1);
    kind.setIntValue(2);
    network->setAttribute(kind, nullptr);
    setText(*network.get(), PnNetworkAttribute::kProfilePipeLayer + 2, L"-*");
  }
  const OxDbObjectId view = addView<PnDbProfileView>();
  {
    const PnOpenedObject<PnDbProfileView> opened(view, OxDb::kForWrite);
    // The flag has to be on the view before the pipe is added, as the new view part takes it from
    // there.
    ASSERT_TRUE(PnvViewPartFlag::set(opened.get(), true));
  }
  ASSERT_EQ(addProfileView(pipeId, view), Oxad::eOk);
  const PnOpenedObject<OxDbEntity> viewPart(profileViewPartOf(pipeId), OxDb::kForRead);
  ASSERT_TRUE(viewPart);
  // The base name "PROFILE" is followed by the template "-*", in which the star stands for the
  // network's name "Storm", giving "PROFILE-Storm".
  EXPECT_EQ(viewPart->layer(), L"PROFILE-Storm");
  EXPECT_TRUE(PnvViewPartFlag::get(viewPart.get()));
}

TEST_F(NetworkPartViews, LeavingTheOnlySectionViewErasesTheProjectionPartAndReturningMakesANewOne) {
  const OxDbObjectId view = addView<PnDbSectionView>();
  // Held open for write to the end of the test, so adding, removing and adding again all act on
  // the same opened pipe.
  const PnOpenedObject<PnDbNetworkPart> pipe(pipeId, OxDb::kForWrite);
  ASSERT_EQ(pipe->addSectionView(view), Oxad::eOk);
  const OxDbObjectId first = pipe->getSectionProjectionPartId();
  ASSERT_TRUE(first.isValid());
  {
    const PnOpenedObject<PnDbSectionProjectionNetworkPart> projection(first, OxDb::kForRead);
    ASSERT_TRUE(projection);
    EXPECT_EQ(projection->getNetworkPartId(), pipeId);
  }
  EXPECT_EQ(viewParts<PnDbSectionView>(view), std::vector<OxDbObjectId>{first});
  EXPECT_EQ(pipe->getSectionViewIds(), std::vector<OxDbObjectId>{view});

  ASSERT_EQ(pipe->removeAllSectionViews(), Oxad::eOk);
  // Leaving the last view clears three places: the projection part is erased, the pipe forgets its
  // id, and the view no longer lists it.
  EXPECT_TRUE(first.isErased());
  EXPECT_TRUE(pipe->getSectionProjectionPartId().isNull());
  EXPECT_TRUE(viewParts<PnDbSectionView>(view).empty());

  ASSERT_EQ(pipe->addSectionView(view), Oxad::eOk);
  EXPECT_TRUE(pipe->getSectionProjectionPartId().isValid());
  // The pipe had dropped the old id, so there was nothing to bring back and a new object was made.
  // Compare the unerase test further down, where the pipe still has the id.
  EXPECT_NE(pipe->getSectionProjectionPartId(), first);
}

TEST_F(NetworkPartViews, WithoutAViewPartMakerAddingToAViewIsNotImplementedAndListsNothing) {
  const OxDbObjectId view = addView<PnDbProfileView>();
  // This slot is in a different table from the one LayoutDrawing saves, so the test keeps its own
  // copy. It is put back before the results are checked.
  const auto saved = pnPartModelSlots().newProfileViewPart;
  pnPartModelSlots().newProfileViewPart = nullptr;
  const Oxad::ErrorStatus status = addProfileView(pipeId, view);
  pnPartModelSlots().newProfileViewPart = saved;
  EXPECT_EQ(status, Oxad::eNotImplemented);
  // Neither side was changed: the pipe does not list the view and the view does not list a part,
  // so a missing maker leaves no half-made membership.
  EXPECT_TRUE(profileViewsOf(pipeId).empty());
  EXPECT_TRUE(viewParts<PnDbProfileView>(view).empty());
}

// --- Adding parts to a view. ---------------------------------------------------------------------

TEST_F(NetworkPartViews, AddingPartsToAProfileViewHandsTheViewTheirViewPartsInOrder) {
  const OxDbObjectId view = addView<PnDbProfileView>();
  const OxDbObjectId line = addLine();
  // The list mixes in a line, a null id and a repeated pipe. The call still returns eOk, so
  // unusable entries are skipped and do not stop the batch.
  ASSERT_EQ(PnDbNetworkPart::addPartsToProfileView(view, {pipeId, line, OxDbObjectId::kNull, structureId, pipeId}),
            Oxad::eOk);
  const OxDbObjectId pipePart = profileViewPartOf(pipeId);
  const OxDbObjectId structurePart = profileViewPartOf(structureId);
  ASSERT_TRUE(pipePart.isValid());
  ASSERT_TRUE(structurePart.isValid());
  const PnLandViewPartList record = viewRecord<PnDbProfileView>(view);
  // The view is told once for the whole batch, not once per part.
  EXPECT_EQ(record.attachCount(), 1u);
  // A part listed twice is handed over twice; the line and the null id are left out.
  EXPECT_EQ(record.lastAttached(), (std::vector<OxDbObjectId>{pipePart, structurePart, pipePart}));
  // The pipe was given twice but lists the view once; the repeat shows up only in what was handed
  // to the view.
  EXPECT_EQ(profileViewsOf(pipeId), std::vector<OxDbObjectId>{view});
  EXPECT_EQ(profileViewsOf(structureId), std::vector<OxDbObjectId>{view});
  // New profile view parts are queued for regeneration. The section view test below expects the
  // opposite for projection parts.
  EXPECT_TRUE(OxRegen().contains(pipePart));
  EXPECT_TRUE(OxRegen().contains(structurePart));
}

TEST_F(NetworkPartViews, AddingPartsToAProfileViewUnerasesAnErasedViewPart) {
  const OxDbObjectId first = addView<PnDbProfileView>();
  const OxDbObjectId second = addView<PnDbProfileView>();
  ASSERT_EQ(addProfileView(pipeId, first), Oxad::eOk);
  const OxDbObjectId viewPart = profileViewPartOf(pipeId);
  {
    // With the pipe held open the erased view part cannot detach the pipe from its views,
    // so the pipe keeps its id.
    const PnOpenedObject<PnDbNetworkPart> pipe(pipeId, OxDb::kForWrite);
    // This is declared after the pipe and so closes before it. The erased view part is therefore
    // closed while the pipe is still held open, which is the state the test needs.
    const PnOpenedObject<OxDbEntity> opened(viewPart, OxDb::kForWrite);
    ASSERT_EQ(opened->erase(), Oxad::eOk);
  }
  // Both objects are closed by now, so the call can open the pipe, find the id of the erased view
  // part and bring that object back.
  ASSERT_EQ(PnDbNetworkPart::addPartsToProfileView(second, {pipeId}), Oxad::eOk);
  EXPECT_EQ(profileViewPartOf(pipeId), viewPart) << "the same object comes back";
  EXPECT_FALSE(viewPart.isErased());
  EXPECT_EQ(viewRecord<PnDbProfileView>(second).lastAttached(), std::vector<OxDbObjectId>{viewPart});
}

TEST_F(NetworkPartViews, AddingPartsToAViewOfTheWrongKindIs3AndAnEmptyListIsStillHandedOver) {
  const OxDbObjectId profileView = addView<PnDbProfileView>();
  const OxDbObjectId sectionView = addView<PnDbSectionView>();
  EXPECT_EQ(PnDbNetworkPart::addPartsToProfileView(sectionView, {pipeId}), Oxad::eInvalidInput);
  EXPECT_EQ(PnDbNetworkPart::addPartsToSectionView(profileView, {pipeId}), Oxad::eInvalidInput);
  EXPECT_EQ(PnDbNetworkPart::addPartsToProfileView(addLine(), {pipeId}), Oxad::eInvalidInput);
  // The refusals above come before any work on the parts: the pipe has neither a profile view part
  // nor a projection part.
  EXPECT_TRUE(profileViewPartOf(pipeId).isNull());
  EXPECT_TRUE(projectionPartOf(pipeId).isNull());

  ASSERT_EQ(PnDbNetworkPart::addPartsToProfileView(profileView, {}), Oxad::eOk);
  // An empty list still counts as one hand-over, with nothing in it.
  EXPECT_EQ(viewRecord<PnDbProfileView>(profileView).attachCount(), 1u);
  EXPECT_TRUE(viewRecord<PnDbProfileView>(profileView).lastAttached().empty());
}

TEST_F(NetworkPartViews, AddingPartsToASectionViewMakesTheirProjectionPartsWithoutRegeneration) {
  const OxDbObjectId view = addView<PnDbSectionView>();
  // The structure is given first, unlike in the profile view test, so the order checked below is
  // that of the argument and not the order in which the parts were drawn.
  ASSERT_EQ(PnDbNetworkPart::addPartsToSectionView(view, {structureId, pipeId}), Oxad::eOk);
  const OxDbObjectId structurePart = projectionPartOf(structureId);
  const OxDbObjectId pipePart = projectionPartOf(pipeId);
  ASSERT_TRUE(structurePart.isValid());
  ASSERT_TRUE(pipePart.isValid());
  EXPECT_EQ(viewRecord<PnDbSectionView>(view).lastAttached(), (std::vector<OxDbObjectId>{structurePart, pipePart}));
  EXPECT_FALSE(OxRegen().contains(pipePart));
  const PnOpenedObject<PnDbNetworkPart> pipe(pipeId, OxDb::kForRead);
  EXPECT_EQ(pipe->getSectionViewIds(), std::vector<OxDbObjectId>{view});
}

// --- The pipe clone and edit sets. -----------------------------------------------------------------

TEST_F(NetworkPartViews, APipeCloneJoinsTheSourcesTwoProfileViewsWithItsViewPartRefreshedOnce) {
  const OxDbObjectId first = addView<PnDbProfileView>();
  const OxDbObjectId second = addView<PnDbProfileView>();
  ASSERT_EQ(addProfileView(pipeId, first), Oxad::eOk);
  ASSERT_EQ(addProfileView(pipeId, second), Oxad::eOk);
  commit();
  OxDbObjectId cloneId;
  ASSERT_EQ(clonePipeIntoModelSpace(pipeId, cloneId), Oxad::eOk);
  ASSERT_TRUE(cloneId.isValid());
  // The clone takes over the view list in the source's order.
  EXPECT_EQ(profileViewsOf(cloneId), (std::vector<OxDbObjectId>{first, second}));
  const OxDbObjectId cloneViewPart = profileViewPartOf(cloneId);
  ASSERT_TRUE(cloneViewPart.isValid());
  EXPECT_NE(cloneViewPart, profileViewPartOf(pipeId)) << "the clone shows itself through a view part of its own";
  for (const OxDbObjectId& view : {first, second}) {
    const std::vector<OxDbObjectId> shown = viewParts<PnDbProfileView>(view);
    // The views also show the source pipe's view part, so the clone's part is searched for among
    // the others.
    EXPECT_NE(std::find(shown.begin(), shown.end(), cloneViewPart), shown.end());
  }
  const PnOpenedObject<PnDbGraphProfileNetworkPart> viewPart(cloneViewPart, OxDb::kForRead);
  ASSERT_TRUE(viewPart);
  EXPECT_EQ(viewPart->getNetworkPartId(), cloneId);
  // The clone joined two views, yet its view part was asked to update once. A refresh for each
  // view joined would give 2 here.
  EXPECT_EQ(viewPart->updateRequestCount(), 1u);
}

TEST_F(NetworkPartViews, AnEditSetCollectsANetworkPartOnceAndRefusesOtherObjects) {
  PnNetworkPartEditSet set;
  // With no members there is none that is unmodified, so the answer is true. The same question
  // gives false at the end, once the pipe is collected but not changed.
  EXPECT_TRUE(set.isAllModified()) << "an empty set";
  EXPECT_EQ(set.collect(pipeId), Oxad::eOk);
  // A repeat has a status of its own, which lets a caller tell it from the refusal of an object of
  // the wrong class.
  EXPECT_EQ(set.collect(pipeId), PnNetworkPartEditSet::eAlreadyAMember);
  EXPECT_EQ(set.collect(addLine()), Oxad::eNotThatKindOfClass);
  // The repeated pipe and the line left no trace in the set.
  EXPECT_EQ(set.members().size(), 1u);
  EXPECT_FALSE(set.isAllModified());
}

}  // namespace
