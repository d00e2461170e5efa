// The profile-view part's life in a drawing: audit, erase, notices of its views, clones, transforms, grips and the class's objects.
#include <gtest/gtest.h>

#include <algorithm>

#include "ev/EvReferenceCollector.h"
#include "frame/PnServiceLookup.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbProfileView.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbIdMapping.h"
#include "ox/OxDbUtil.h"
#include "ox/OxEditor.h"
#include "ox/OxGeMatrix3d.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnImpNetworkPartBase.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPlacedPartsTestSupport.h"
#include "pnv/PnBaseServices.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"
#include "profileview/PnProfileNetworkPartEraseToggle.h"

namespace {

using Part = PnDbGraphProfileNetworkPart;

// Three links tie the objects together: the part and its network part know each other, the view
// lists the part, and the network part lists the view. The helpers set them separately, so that a
// test can leave one out and see how the part copes.
class ProfilePartLife : public pntest::PlacedPartsDrawing {
protected:
  // The alignment has to be in the drawing before any view is made, since addView hands its id to
  // the view. Two audit tests also use it as an id that is no profile view.
  void SetUp() override {
    pntest::PlacedPartsDrawing::SetUp();
    auto* alignment = new PnDbAlignment;
    alignment->setGeometry({{0, 0}, {100, 0}}, 0.0);
    ASSERT_EQ(oxdbAppendToModelSpace(&db, alignment, m_alignmentId), Oxad::eOk);
  }
  OxDbObjectId addView() {
    auto* view = new PnDbProfileView;
    view->setAlignment(m_alignmentId);
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, view, id), Oxad::eOk);
    return id;
  }
  // A profile-view part of the network part, known to it as its view part.
  OxDbObjectId addPartFor(const OxDbObjectId& networkPartId) {
    // Sets both directions of the link: the part gets its network part before it is appended, and
    // the network part gets the part's id once there is one. No view is involved yet, so an audit
    // finds the part shown nowhere.
    auto* part = new Part;
    part->setNetworkPartId(networkPartId);
    OxDbObjectId id;
    // EXPECT and not ASSERT, because a function that returns a value cannot use gtest's ASSERT
    // macros.
    EXPECT_EQ(oxdbAppendToModelSpace(&db, part, id), Oxad::eOk);
    PnOpenedObject<PnDbNetworkPartBase> networkPart(networkPartId, OxDb::kForWrite);
    PnImpNetworkPartBase::cast(networkPart->implementation())->setProfileViewPartId(id);
    return id;
  }
  // The view shows the part and the network part lists the view.
  void show(const OxDbObjectId& partId, const OxDbObjectId& networkPartId, const OxDbObjectId& viewId) {
    // addProfileViewId just lists the id on the network part, so the view's side has to be set by
    // hand. The tests that call addProfileView instead need neither this helper nor addPartFor, as
    // that call also gives the network part its view part.
    PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForWrite);
    ASSERT_EQ(view->addPartId(partId), Oxad::eOk);
    PnOpenedObject<PnDbNetworkPart> networkPart(networkPartId, OxDb::kForWrite);
    ASSERT_EQ(networkPart->addProfileViewId(viewId), Oxad::eOk);
  }
  static bool ownsViewPart(const OxDbObjectId& networkPartId) {
    PnOpenedObject<PnDbNetworkPartBase> networkPart(networkPartId, OxDb::kForRead);
    return PnImpNetworkPartBase::cast(networkPart->implementation())->getOwnsProfileViewPart();
  }
  // The part is closed again when this returns, so callers can check isErased() on the id straight
  // away. The counts and report lines stay in info.
  static Oxad::ErrorStatus auditPart(const OxDbObjectId& partId, bool fix, OxDbAuditInfo& info) {
    info.setFixErrors(fix);
    PnOpenedObject<Part> part(partId, OxDb::kForWrite);
    return part->audit(&info);
  }
  // Erasing sets off changes in linked objects, so callers close their own handles on the part,
  // its network part and its views first.
  static void erase(const OxDbObjectId& id) {
    OxDbObject* object = nullptr;
    ASSERT_EQ(oxdbOpenObject(object, id, OxDb::kForWrite), Oxad::eOk);
    ASSERT_EQ(object->erase(), Oxad::eOk);
    object->close();
  }

  OxDbObjectId m_alignmentId;
};

TEST_F(ProfilePartLife, TheEraseToggleSetsTheFlagForItsScopeOnly) {
  const OxDbObjectId pipeId = addPipe({0, 0, 0}, {10, 0, 0});
  ASSERT_TRUE(ownsViewPart(pipeId));
  {
    PnOpenedObject<PnDbNetworkPartBase> pipe(pipeId, OxDb::kForWrite);
    // Declared after the pipe and therefore destroyed before it: the flag is put back while the
    // pipe is still open. Swapping the two lines would break that.
    const PnProfileNetworkPartEraseToggle keep(pipe.get(), false);
    EXPECT_TRUE(keep.previousValue());
    EXPECT_FALSE(PnImpNetworkPartBase::cast(pipe->implementation())->getOwnsProfileViewPart());
  }
  EXPECT_TRUE(ownsViewPart(pipeId));
  // Without a network part there is no flag to change, and the previous value is reported as true.
  const PnProfileNetworkPartEraseToggle none(nullptr, false);
  EXPECT_TRUE(none.previousValue());
}

TEST_F(ProfilePartLife, TheAuditErasesAPartWithoutNetworkPartOrViews) {
  // Network part erased: 120 when fixing (the part is erased), else 122 and kept.
  for (const bool fix : {false, true}) {
    // Each round needs a new pipe and part, because the pipe is erased in both rounds and the part
    // in the fixing one.
    const OxDbObjectId pipeId = addPipe({0, 0, 0}, {10, 0, 0});
    const OxDbObjectId partId = addPartFor(pipeId);
    // Erasing a network part erases the view part it knows; one it forgot stays behind.
    {
      PnOpenedObject<PnDbNetworkPartBase> networkPart(pipeId, OxDb::kForWrite);
      PnImpNetworkPartBase::cast(networkPart->implementation())->setProfileViewPartId(OxDbObjectId::kNull);
    }
    erase(pipeId);
    OxDbAuditInfo info;
    EXPECT_EQ(auditPart(partId, fix, info), fix ? Oxad::eFixedAllErrors : Oxad::eLeftErrorsUnfixed);
    EXPECT_EQ(info.numErrors(), 1);
    EXPECT_EQ(info.numFixes(), fix ? 1 : 0);
    EXPECT_EQ(partId.isErased(), fix);
  }
  // Shown in no view: erased when fixing.
  const OxDbObjectId pipeId = addPipe({0, 0, 0}, {10, 0, 0});
  const OxDbObjectId partId = addPartFor(pipeId);
  OxDbAuditInfo info;
  // The network part is alive here; the empty view list alone is reason enough to erase the part.
  EXPECT_EQ(auditPart(partId, true, info), Oxad::eFixedAllErrors);
  EXPECT_TRUE(partId.isErased());
  // In a view and nothing wrong: the base's answer.
  const OxDbObjectId shownPipe = addPipe({0, 0, 0}, {10, 0, 0});
  const OxDbObjectId shownPart = addPartFor(shownPipe);
  show(shownPart, shownPipe, addView());
  OxDbAuditInfo clean;
  EXPECT_EQ(auditPart(shownPart, true, clean), Oxad::eOk);
  EXPECT_EQ(clean.numErrors(), 0);
  EXPECT_FALSE(shownPart.isErased());
}

TEST_F(ProfilePartLife, TheAuditReportsAListedIdThatIsNoProfileView) {
  const OxDbObjectId pipeId = addPipe({0, 0, 0}, {10, 0, 0});
  const OxDbObjectId partId = addPartFor(pipeId);
  // One real view keeps the part from counting as shown nowhere, so the bad id added next is the
  // only error.
  show(partId, pipeId, addView());
  {
    PnOpenedObject<PnDbNetworkPart> pipe(pipeId, OxDb::kForWrite);
    // The id is listed without a check of its class, which gives the pipe the list of one view and
    // one alignment that the audit has to sort out.
    ASSERT_EQ(pipe->addProfileViewId(m_alignmentId), Oxad::eOk);
  }
  OxDbAuditInfo info;
  EXPECT_EQ(auditPart(partId, false, info), Oxad::eLeftErrorsUnfixed);
  EXPECT_EQ(info.numErrors(), 1);
  ASSERT_EQ(info.reportLines().size(), 1u);
  // The report line names the class that was expected, and find() gives npos when the name is
  // missing.
  EXPECT_NE(info.reportLines()[0].find(L"PnDbProfileView"), std::wstring::npos);
  EXPECT_FALSE(partId.isErased());
}

TEST_F(ProfilePartLife, ErasingThePartTakesThePipeOutOfEveryViewAndLeavesThePipe) {
  const OxDbObjectId pipeId = addPipe({0, 0, 0}, {10, 0, 0});
  // With three views, a loop that skipped the next entry after each removal would be caught: it
  // would take out the first and the third and leave the second.
  const std::vector<OxDbObjectId> views{addView(), addView(), addView()};
  for (const OxDbObjectId& viewId : views) {
    PnOpenedObject<PnDbNetworkPart> pipe(pipeId, OxDb::kForWrite);
    ASSERT_EQ(pipe->addProfileView(viewId), Oxad::eOk);
  }
  OxDbObjectId partId;
  {
    PnOpenedObject<PnDbNetworkPartBase> pipe(pipeId, OxDb::kForRead);
    partId = pipe->getProfileViewPartId();
    ASSERT_EQ(pipe->getProfileViewIds().size(), 3u);
  }
  ASSERT_FALSE(partId.isNull());
  // The pipe's handle above is closed by now, which matters because erasing the part has to change
  // the pipe and each view.
  erase(partId);
  PnOpenedObject<PnDbNetworkPartBase> pipe(pipeId, OxDb::kForRead);
  EXPECT_TRUE(pipe->getProfileViewIds().empty());
  EXPECT_TRUE(pipe->getProfileViewPartId().isNull());
  EXPECT_FALSE(pipe->isErased());
  // The ownership flag must read true afterwards. If it stayed off, the pipe would no longer count
  // as the owner of a view part it is given later.
  EXPECT_TRUE(PnImpNetworkPartBase::cast(pipe->implementation())->getOwnsProfileViewPart());
  for (const OxDbObjectId& viewId : views) {
    PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForRead);
    std::vector<OxDbObjectId> shown;
    view->getPartIds(shown);
    EXPECT_TRUE(shown.empty());
  }
}

TEST_F(ProfilePartLife, AViewThatGoesAwayIsDroppedAndTheLastOneTakesThePartWithIt) {
  const OxDbObjectId structureId = addStructure({25, 0, 100}, 0.0, 100, 98);
  const OxDbObjectId first = addView();
  const OxDbObjectId second = addView();
  for (const OxDbObjectId& viewId : {first, second}) {
    PnOpenedObject<PnDbNetworkPart> structure(structureId, OxDb::kForWrite);
    ASSERT_EQ(structure->addProfileView(viewId), Oxad::eOk);
  }
  OxDbObjectId partId;
  {
    PnOpenedObject<PnDbNetworkPartBase> structure(structureId, OxDb::kForRead);
    partId = structure->getProfileViewPartId();
  }
  {
    PnOpenedObject<Part> part(partId, OxDb::kForWrite);
    // Placements are kept per view, so with two views there are two entries, and erasing a view
    // must remove its own entry and not the other.
    ASSERT_EQ(part->setPlacement(first, {1, 2, 0}, nullptr), Oxad::eOk);
    ASSERT_EQ(part->setPlacement(second, {3, 4, 0}, nullptr), Oxad::eOk);
  }
  // One of two views goes: the part lives on, and both its view list and its placements shrink to
  // the second view.
  erase(first);
  EXPECT_FALSE(partId.isErased());
  {
    PnOpenedObject<Part> part(partId, OxDb::kForRead);
    std::vector<OxDbObjectId> views;
    ASSERT_EQ(part->queryNetworkPart(views), Oxad::eOk);
    EXPECT_EQ(views, std::vector<OxDbObjectId>{second});
    const auto& placements = PnImpGraphProfileNetworkPart::cast(part->implementation())->placements();
    ASSERT_EQ(placements.size(), 1u);
    EXPECT_EQ(placements.begin()->first, second);
  }
  // No view is left now, so the part is erased as well. The structure stays, with an empty view
  // list.
  erase(second);
  EXPECT_TRUE(partId.isErased());
  PnOpenedObject<PnDbNetworkPartBase> structure(structureId, OxDb::kForRead);
  EXPECT_TRUE(structure->getProfileViewIds().empty());
  EXPECT_FALSE(structure->isErased());
}

TEST_F(ProfilePartLife, AChangedViewThatShowsThePartIsListedOnce) {
  const OxDbObjectId pipeId = addPipe({0, 0, 0}, {10, 0, 0});
  const OxDbObjectId listed = addView();
  {
    PnOpenedObject<PnDbNetworkPart> pipe(pipeId, OxDb::kForWrite);
    ASSERT_EQ(pipe->addProfileView(listed), Oxad::eOk);
  }
  OxDbObjectId partId;
  {
    PnOpenedObject<PnDbNetworkPartBase> pipe(pipeId, OxDb::kForRead);
    partId = pipe->getProfileViewPartId();
  }
  // A second view shows the part without the pipe listing it; an unrelated view neither.
  const OxDbObjectId showing = addView();
  const OxDbObjectId unrelated = addView();
  {
    PnOpenedObject<PnDbProfileView> view(showing, OxDb::kForWrite);
    // Sets the view's side only. The pipe does not know of this view until the view reports a
    // change.
    ASSERT_EQ(view->addPartId(partId), Oxad::eOk);
  }
  // The first round adds the showing view to the pipe's list; the second finds it there and must
  // not add it again. The unrelated view reports too, but does not show the part and stays out.
  for (int i = 0; i < 2; ++i)
    for (const OxDbObjectId& viewId : {showing, unrelated}) {
      PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForWrite);
      ASSERT_EQ(view->reportChange(), Oxad::eOk);
    }
  PnOpenedObject<PnDbNetworkPartBase> pipe(pipeId, OxDb::kForRead);
  // The comparison covers order as well: the new view goes behind the one already listed.
  EXPECT_EQ(pipe->getProfileViewIds(), (std::vector<OxDbObjectId>{listed, showing}));
}

TEST_F(ProfilePartLife, TheFixingAuditDropsAListedIdThatIsNoProfileView) {
  const OxDbObjectId pipeId = addPipe({0, 0, 0}, {10, 0, 0});
  const OxDbObjectId viewId = addView();
  {
    PnOpenedObject<PnDbNetworkPart> pipe(pipeId, OxDb::kForWrite);
    ASSERT_EQ(pipe->addProfileView(viewId), Oxad::eOk);
    // The list is now the view followed by the alignment. The fixing audit takes out just the
    // alignment, and since a real view remains, the part is not erased.
    ASSERT_EQ(pipe->addProfileViewId(m_alignmentId), Oxad::eOk);
  }
  OxDbObjectId partId;
  {
    PnOpenedObject<PnDbNetworkPartBase> pipe(pipeId, OxDb::kForRead);
    partId = pipe->getProfileViewPartId();
  }
  OxDbAuditInfo info;
  EXPECT_EQ(auditPart(partId, true, info), Oxad::eFixedAllErrors);
  EXPECT_EQ(info.numFixes(), 1);
  EXPECT_FALSE(partId.isErased());
  PnOpenedObject<PnDbNetworkPartBase> pipe(pipeId, OxDb::kForRead);
  EXPECT_EQ(pipe->getProfileViewIds(), std::vector<OxDbObjectId>{viewId});
}

TEST_F(ProfilePartLife, ClonesFollowOnlyTheHostsExplodeInsertAndBlockWrite) {
  const OxDbObjectId pipeId = addPipe({0, 0, 0}, {10, 0, 0});
  const OxDbObjectId partId = addPartFor(pipeId);
  PnOpenedObject<Part> part(partId, OxDb::kForRead);
  // For a deep clone the host's context alone decides: explode, insert and insert-copy make a
  // clone, the other three do not.
  const struct {
    int context;
    bool clones;
  } deep[] = {{OxDbIdMapping::kHostCloneNone, false}, {OxDbIdMapping::kHostCloneExplode, true},
              {OxDbIdMapping::kHostCloneXrefBind, false}, {OxDbIdMapping::kHostCloneInsert, true},
              {OxDbIdMapping::kHostCloneXrefInsert, false}, {OxDbIdMapping::kHostCloneInsertCopy, true}};
  OxDbObject* space = nullptr;
  ASSERT_EQ(oxdbOpenObject(space, db.modelSpaceId(), OxDb::kForWrite), Oxad::eOk);
  for (const auto& c : deep) {
    OxDbIdMapping map;
    map.setDestDb(&db);
    map.setOrigDb(&db);
    map.setHostCloneContext(c.context);
    // The pointer starts as a non-null dummy that is never dereferenced. A refusal that forgot to
    // write null would otherwise go unnoticed.
    OxDbObject* clone = reinterpret_cast<OxDbObject*>(&map);  // must be reset
    // A refusal is no error: the status is eOk either way, and a caller has to look at the clone
    // pointer to learn whether there is one.
    EXPECT_EQ(part->deepClone(space, clone, map), Oxad::eOk) << c.context;
    EXPECT_EQ(clone != nullptr, c.clones) << c.context;
  }
  space->close();
  // A block write clones if the running command is WBLOCK or -WBLOCK, matched with its case, or if
  // the context is an xref bind or xref insert. EXPORT shows the two apart: refused with context
  // 0, cloned with the bind context. The contexts work the other way round from deepClone, where
  // insert clones and the xref ones do not.
  const struct {
    const wchar_t* command;
    int context;
    bool clones;
  } blockWrites[] = {{L"WBLOCK", 0, true},     {L"-WBLOCK", 0, true}, {L"wblock", 0, false},
                     {L"EXPORT", 0, false},  {L"EXPORT", OxDbIdMapping::kHostCloneXrefBind, true},
                     {L"", OxDbIdMapping::kHostCloneXrefInsert, true}, {L"", OxDbIdMapping::kHostCloneInsert, false}};
  for (const auto& c : blockWrites) {
    // Each row writes into a new drawing, so nothing from an earlier row is in the way. Its model
    // space is closed before the drawing goes out of scope.
    OxDbDatabase target;
    OxDbObject* targetSpace = nullptr;
    ASSERT_EQ(oxdbOpenObject(targetSpace, target.modelSpaceId(), OxDb::kForWrite), Oxad::eOk);
    OxDbIdMapping map;
    map.setDestDb(&target);
    map.setOrigDb(&db);
    map.setHostCloneContext(c.context);
    // The part learns of the command through the editor's notices, so the test sends them itself.
    // An empty name means that no command is running.
    if (*c.command != L'\0') oxedEditor()->commandWillStart(c.command);
    OxDbObject* clone = reinterpret_cast<OxDbObject*>(&map);
    EXPECT_EQ(part->wblockClone(targetSpace, clone, map), Oxad::eOk) << c.command;
    EXPECT_EQ(clone != nullptr, c.clones) << c.command << " " << c.context;
    // Ends the command, or the next row would still run under this one and could clone for the
    // wrong reason.
    if (*c.command != L'\0') oxedEditor()->commandEnded(c.command);
    targetSpace->close();
  }
}

TEST_F(ProfilePartLife, TheHostNeverMovesThePartAndItHasNoGripsOrSnaps) {
  const OxDbObjectId partId = addPartFor(addPipe({0, 0, 0}, {10, 0, 0}));
  PnOpenedObject<Part> part(partId, OxDb::kForWrite);
  const OxGeMatrix3d move = OxGeMatrix3d::translation(OxGeVector3d(5, 0, 0));
  // Two different refusals: eInvalidInput normally, and eNoResult while the drawing state says
  // that the base module moves its objects.
  EXPECT_EQ(part->transformBy(move), Oxad::eInvalidInput);
  PnBaseServices* services = getBaseServices();
  ASSERT_NE(services, nullptr);
  services->setDrawingState(&db, Part::kBaseModuleMovesItsObjects);
  EXPECT_EQ(part->transformBy(move), Oxad::eNoResult);
  services->setDrawingState(&db, 0);
  // Starts with one point in the list, so that the empty result proves the call clears what it is
  // given and does not just add nothing.
  std::vector<OxGePoint3d> points{{1, 1, 1}};
  EXPECT_EQ(part->getGripPoints(points), Oxad::eOk);
  EXPECT_TRUE(points.empty());
  EXPECT_EQ(part->moveGripPointsAt({0}, OxGeVector3d(1, 0, 0)), Oxad::eNotImplemented);
  EXPECT_EQ(part->getOsnapPoints(points), Oxad::eNoResult);
}

TEST_F(ProfilePartLife, TheClassListsItsLiveObjectsAndReportsItsReferences) {
  const OxDbObjectId pipeId = addPipe({0, 0, 0}, {10, 0, 0});
  const OxDbObjectId first = addPartFor(pipeId);
  const OxDbObjectId second = addPartFor(addPipe({0, 5, 0}, {10, 5, 0}));
  const OxDbObjectId viewId = addView();
  show(first, pipeId, viewId);
  std::vector<OxDbObjectId> ids;
  ASSERT_TRUE(Part::getAllIds(ids, &db));
  EXPECT_EQ(ids, (std::vector<OxDbObjectId>{first, second}));
  // The same vector is used again below. The result is the first part alone, so the call replaces
  // the old content and leaves out erased objects.
  erase(second);
  ASSERT_TRUE(Part::getAllIds(ids, &db));
  EXPECT_EQ(ids, std::vector<OxDbObjectId>{first});
  OxDbDatabase empty;
  // A drawing without such parts gives false, so the answer tells whether there are any.
  EXPECT_FALSE(Part::getAllIds(ids, &empty));

  PnOpenedObject<Part> part(first, OxDb::kForRead);
  EvReferenceCollector collector;
  part->collectReferences(collector);
  // References are reported by kind: the network part goes under the first, the views under the
  // fourth.
  EXPECT_EQ(collector.idsOf(EvReferenceCollector::kFirst), std::vector<OxDbObjectId>{pipeId});
  EXPECT_EQ(collector.idsOf(EvReferenceCollector::kFourth), std::vector<OxDbObjectId>{viewId});
  std::vector<OxDbObjectId> views;
  EXPECT_EQ(part->queryNetworkPart(views), Oxad::eOk);
  EXPECT_EQ(views, std::vector<OxDbObjectId>{viewId});
  // The part is still open for read here, and the call must succeed all the same. An object of
  // another class is refused by its type.
  EXPECT_EQ(Part::openAndNotify(first), Oxad::eOk);
  EXPECT_EQ(Part::openAndNotify(pipeId), Oxad::eWrongObjectType);
}

TEST_F(ProfilePartLife, AChangeOfAViewShowingThePartAsksForADrawing) {
  const OxDbObjectId pipeId = addPipe({0, 0, 0}, {10, 0, 0});
  const OxDbObjectId partId = addPartFor(pipeId);
  const OxDbObjectId viewId = addView();
  show(partId, pipeId, viewId);
  std::uint32_t before = 0;
  {
    PnOpenedObject<Part> part(partId, OxDb::kForRead);
    // The counter is read before the change and the part closed again, so the notice finds it
    // free. Only growth is checked below, since the exact number of requests is not part of the
    // rule.
    before = part->updateRequestCount();
  }
  {
    PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForWrite);
    ASSERT_EQ(view->reportChange(), Oxad::eOk);
  }
  PnOpenedObject<Part> part(partId, OxDb::kForRead);
  EXPECT_GT(part->updateRequestCount(), before);
}

}  // namespace
