// The pipe database object: opening and collecting pipes, notices from referenced objects, stored values, transforms, styles, class id.
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "PnPipeTestSupport.h"
#include "frame/PnServiceLookup.h"
#include "ox/OxDbArc.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbProxyEntity.h"
#include "ox/OxDbTransactionManager.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePlane.h"
#include "pipe/PnPipeVisitor.h"
#include "pnv/PnBaseServices.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvReferenceLock.h"
#include "structure/PnDbStructure.h"
#include "style/PnDbPipeStyle.h"
#include "win/WinGuid.h"

namespace {

// Checks the pipe object both inside a drawing and as a loose object on the stack. The fixture
// adds structures, proxies and styles to the test drawing and can erase them, which supplies the
// null, foreign, erased and proxy ids that the opening, collecting and style tests feed to the
// pipe. Tests of notices and transforms take the service's event count first and compare it after
// the pipe's scope has ended. Opened objects are held in scoped blocks, because a write opening
// fails while another opening of the same object is alive.
class DbPipeTest : public pntest::PipeDrawing {
protected:
  OxDbObjectId addStructure() {
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, new PnDbStructure, id), Oxad::eOk);
    return id;
  }
  OxDbObjectId addProxy() {
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, new OxDbProxyEntity, id), Oxad::eOk);
    return id;
  }
  // The style is still open after being added, so it is closed here; otherwise a later opening,
  // such as the one in erase, would be refused.
  OxDbObjectId addStyle() {
    OxDbObjectId id;
    auto* style = new PnDbPipeStyle;
    EXPECT_EQ(db.addOxDbObject(id, style), Oxad::eOk);
    style->close();
    return id;
  }
  // The object is opened for write only as long as the erase takes. A failed ASSERT leaves this
  // helper but not the test that called it.
  static void erase(const OxDbObjectId& id) {
    PnOpenedObject<OxDbObject> object(id, OxDb::kForWrite);
    ASSERT_TRUE(object);
    ASSERT_EQ(object->erase(), Oxad::eOk);
  }
  // Whether the object is closed: only then does a write opening succeed.
  static bool isClosed(const OxDbObjectId& id) {
    OxDbObject* object = nullptr;
    if (oxdbOpenObject(object, id, OxDb::kForWrite) != Oxad::eOk) return false;
    object->close();
    return true;
  }
  static PnBaseServices& services() {
    PnBaseServices* found = getBaseServices();
    EXPECT_NE(found, nullptr);
    return *found;
  }
};

}  // namespace

TEST_F(DbPipeTest, OpeningAPipeRefusesNullIdsOtherClassesAndProxies) {
  const OxDbObjectId pipeId = addPipe();
  const OxDbObjectId structure = addStructure();
  const OxDbObjectId proxy = addProxy();
  // A pointer that is not null but never dereferenced: only if openPipe writes null on refusal can
  // the check after the call pass.
  PnDbPipe* pipe = reinterpret_cast<PnDbPipe*>(this);

  EXPECT_EQ(PnDbPipe::openPipe(pipe, OxDbObjectId::kNull, OxDb::kForRead), Oxad::eNullObjectId);
  EXPECT_EQ(pipe, nullptr);
  // Another class is refused without opening: an erased structure would otherwise say so.
  erase(structure);
  // Set again because the call before left the pointer null, and a refusal that did not touch it
  // would go unnoticed.
  pipe = reinterpret_cast<PnDbPipe*>(this);
  EXPECT_EQ(PnDbPipe::openPipe(pipe, structure, OxDb::kForWrite), Oxad::eWrongObjectType);
  EXPECT_EQ(pipe, nullptr);
  // A proxy may stand for a pipe: it is opened, found to be none, and closed again.
  EXPECT_EQ(PnDbPipe::openPipe(pipe, proxy, OxDb::kForWrite), Oxad::eWrongObjectType);
  EXPECT_EQ(pipe, nullptr);
  // The proxy was opened for write inside the call, so an opening left behind would make this one
  // fail.
  EXPECT_TRUE(isClosed(proxy));

  ASSERT_EQ(PnDbPipe::openPipe(pipe, pipeId, OxDb::kForWrite), Oxad::eOk);
  ASSERT_NE(pipe, nullptr);
  pipe->close();
  erase(pipeId);
  // An erased pipe is refused by default and opens only when the last argument asks for erased
  // objects.
  EXPECT_EQ(PnDbPipe::openPipe(pipe, pipeId, OxDb::kForRead), Oxad::eWasErased);
  ASSERT_EQ(PnDbPipe::openPipe(pipe, pipeId, OxDb::kForRead, true), Oxad::eOk);
  pipe->close();
}

TEST_F(DbPipeTest, OpeningInATransactionLeavesTheObjectWithTheTransaction) {
  const OxDbObjectId pipeId = addPipe();
  const OxDbObjectId proxy = addProxy();
  OxDbTransactionManager* transactions = db.transactionManager();
  // Pipes opened from here on belong to the transaction: the test closes none of them itself, and
  // endTransaction does it.
  transactions->startTransaction();
  PnDbPipe* pipe = nullptr;
  ASSERT_EQ(PnDbPipe::openPipeInTransaction(pipe, pipeId, OxDb::kForRead), Oxad::eOk);
  EXPECT_NE(pipe, nullptr);
  // The pointer still holds the pipe from the call before, so the null after this refusal has to
  // be written by the function.
  EXPECT_EQ(PnDbPipe::openPipeInTransaction(pipe, proxy, OxDb::kForRead), Oxad::eWrongObjectType);
  EXPECT_EQ(pipe, nullptr);
  EXPECT_EQ(PnDbPipe::openPipeInTransaction(pipe, OxDbObjectId::kNull, OxDb::kForRead), Oxad::eNullObjectId);
  ASSERT_EQ(transactions->endTransaction(), Oxad::eOk);
}

TEST_F(DbPipeTest, CollectingPipesTakesThoseOfTheDrawingAndDropsErasedAndInvalidIds) {
  std::vector<OxDbObjectId> ids;
  // With no pipe in the drawing the answer is false and the list stays empty.
  EXPECT_FALSE(PnDbPipe::collectPipeIds(ids, &db));
  EXPECT_TRUE(ids.empty());
  const OxDbObjectId a = addPipe();
  const OxDbObjectId b = addPipe();
  const OxDbObjectId c = addPipe();
  addStructure();
  erase(b);
  // Makes an id for a handle that no object has: the id itself is not null, yet nothing can be
  // opened through it.
  OxDbObjectId dangling;
  ASSERT_EQ(db.getOxDbObjectId(dangling, true, OxDbHandle(987654)), Oxad::eOk);
  // The list goes in holding only useless ids. Both must be gone afterwards, as must the erased b
  // and the structure, which leaves a and c in the order they were added.
  ids = {dangling, OxDbObjectId::kNull};
  ASSERT_TRUE(PnDbPipe::collectPipeIds(ids, &db));
  EXPECT_EQ(ids, (std::vector<OxDbObjectId>{a, c}));
}

TEST_F(DbPipeTest, VisitingPipesTellsTheVisitorTheDrawingAndEachPipesName) {
  // Records what the pipe code passes in; the name is copied into a wstring so that it outlives
  // the visit.
  struct Recorder : PnPipeVisitor {
    void begin(OxDbDatabase* db) override { drawing = db; }
    void visit(const EvRmCString& name, const OxDbObjectId& id) override { seen.emplace_back(name, id); }
    OxDbDatabase* drawing = nullptr;
    std::vector<std::pair<std::wstring, OxDbObjectId>> seen;
  };
  const OxDbObjectId a = addPipe();
  {
    // The block closes the pipe again before the visit, which has to read its name.
    PnOpenedObject<PnDbPipe> pipe(a, OxDb::kForWrite);
    ASSERT_EQ(pipe->setName(L"Pipe - (1)"), Oxad::eOk);
  }
  Recorder recorder;
  EXPECT_TRUE(PnDbPipe::visitPipes(recorder, &db));
  EXPECT_EQ(recorder.drawing, &db);
  ASSERT_EQ(recorder.seen.size(), 1u);
  EXPECT_EQ(recorder.seen[0].first, L"Pipe - (1)");
  EXPECT_EQ(recorder.seen[0].second, a);
}

TEST_F(DbPipeTest, ThePipeSettingsIdIsTheDrawingsPipeNodeWhenItHasOne) {
  // Starts as a valid id of something else, so the null found below shows that the lookup also
  // resets its output when there is no node.
  OxDbObjectId id = db.layerZeroId();
  EXPECT_TRUE(PnDbPipe::getPipeSettingsId(id, &db).isNull()) << "a drawing without the node";
  EXPECT_TRUE(id.isNull());
  // Asks with false, which does not create, to prove that the call above left no node behind; the
  // same call with true then makes it.
  EXPECT_TRUE(PnvDrawingSettings::nodeId(&db, L"PnPipe", false).isNull()) << "the lookup makes no node";
  const OxDbObjectId node = PnvDrawingSettings::nodeId(&db, L"PnPipe", true);
  ASSERT_FALSE(node.isNull());
  EXPECT_EQ(PnDbPipe::getPipeSettingsId(id, &db), node);
  EXPECT_EQ(id, node);
  // A second drawing without the node shows that the answer depends on the database passed in.
  OxDbDatabase other;
  EXPECT_TRUE(PnDbPipe::getPipeSettingsId(id, &other).isNull());
  // The member form asks the pipe's own drawing, the working drawing the static one.
  const OxDbObjectId pipeId = addPipe();
  {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
    EXPECT_EQ(pipe->getPipeSettingsId(), node);
  }
  // The working database is process-wide state, so it is remembered here and put back at the end;
  // left on the local drawing, it would point to a destroyed object.
  OxDbDatabase* working = oxdbHostApplicationServices()->workingDatabase();
  oxdbHostApplicationServices()->setWorkingDatabase(&db);
  EXPECT_EQ(PnDbPipe::getPipeSettingsId(id), node);
  oxdbHostApplicationServices()->setWorkingDatabase(&other);
  EXPECT_TRUE(PnDbPipe::getPipeSettingsId(id).isNull());
  oxdbHostApplicationServices()->setWorkingDatabase(working);
}

TEST_F(DbPipeTest, TwoReferencedObjectNoticesPostOneEvent) {
  const OxDbObjectId pipeId = addPipe();
  const OxDbObjectId first = addStructure();
  const OxDbObjectId second = addStructure();
  // Events are counted from here, since adding the objects may already have posted some.
  const std::size_t posted = services().objectEventPostCount();
  {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
    PnOpenedObject<OxDbObject> a(first, OxDb::kForRead);
    PnOpenedObject<OxDbObject> b(second, OxDb::kForRead);
    // An erase notice that is no erase is ignored.
    pipe->onReferencedObjectErased(a.get(), false);
    EXPECT_EQ(services().objectEventPostCount(), posted);
    pipe->onReferencedObjectModified(a.get());
    pipe->onReferencedObjectModified(b.get());
    pipe->onReferencedObjectErased(b.get(), true);
    pipe->onReferencedObjectModified(a.get());
    // Of the notices above, three are modifications, of a, b and a again, and count as 2 because a
    // repeated object counts once; the single real erase of b counts as 1.
    EXPECT_EQ(pipe->modifiedReferenceCount(), 2u);
    EXPECT_EQ(pipe->erasedReferenceCount(), 1u);
  }
  // Four notices that were not ignored still add up to a single event for the pipe.
  EXPECT_EQ(services().objectEventPostCount(), posted + 1);
  EXPECT_TRUE(services().isObjectEventPending(pipeId, PnDbPipe::kReferencedObjectEvent));
}

TEST_F(DbPipeTest, AModifiedObjectThatThePipeDependsOnTellsThePipe) {
  const OxDbObjectId pipeId = addPipe();
  const OxDbObjectId structure = addStructure();
  {
    // Registers the pipe as a persistent reactor of the structure, which is the link the notice
    // travels along. Unlike in the test above, nobody calls the pipe's handlers directly.
    PnOpenedObject<OxDbObject> referenced(structure, OxDb::kForWrite);
    ASSERT_EQ(referenced->addPersistentReactor(pipeId), Oxad::eOk);
  }
  {
    // The structure's scope ends before the pipe is opened below, so the pipe is not held open by
    // the test while the change is reported.
    PnOpenedObject<PnDbStructure> referenced(structure, OxDb::kForWrite);
    ASSERT_EQ(referenced->setRimElevation(12.0), Oxad::eOk);
  }
  PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
  EXPECT_EQ(pipe->modifiedReferenceCount(), 1u);
  EXPECT_TRUE(services().isObjectEventPending(pipeId, PnDbPipe::kReferencedObjectEvent));
}

TEST_F(DbPipeTest, ANewPipeHoldsItsDefaults) {
  PnDbPipe pipe;
  EXPECT_EQ(pipe.getEntityBefore(), 1);
  EXPECT_EQ(pipe.getEntityAfter(), 1);
  EXPECT_EQ(pipe.getFlowDirectionMethod(), 3u);
  EXPECT_EQ(pipe.getHoldOnResize(), 0u);
  EXPECT_EQ(pipe.getEntityType(), 0u);
  EXPECT_TRUE(pipe.getCatalogDescription().empty());
  const PnImpPipe* impl = imp(pipe);
  EXPECT_TRUE(impl->getRuleSetId().isNull());
  EXPECT_EQ(impl->getLegacyItemCount(), 0u);
  EXPECT_FALSE(impl->getReservedFlag());
  EXPECT_EQ(impl->getCrossSectionShape(), 0);
  // Comparing with a default-constructed record checks all that its equality covers, without
  // naming the values here.
  PnFiPipeHydraulics record;
  ASSERT_EQ(pipe.getHydraulicRecord(record), Oxad::eOk);
  EXPECT_EQ(record, PnFiPipeHydraulics());
  EXPECT_EQ(PnDbPipe::getFrameworkKindValue(), 8);
  EXPECT_EQ(PnDbPipe::getFrameworkClassValue(), 1214);
  EXPECT_TRUE(pipe.answerTrue());
  EXPECT_EQ(PnDbPipe::answerZero(), 0);
}

TEST_F(DbPipeTest, StoredValuesNeedTheirAccessOrNone) {
  const OxDbObjectId pipeId = addPipe();
  PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
  // The pipe is open for read only, so each of these setters must refuse with eNotOpenForWrite.
  EXPECT_EQ(pipe->setCatalogDescription(L"x"), Oxad::eNotOpenForWrite);
  EXPECT_EQ(pipe->setDescription(L"x"), Oxad::eNotOpenForWrite);
  EXPECT_EQ(pipe->setEndPoint({1, 1, 1}), Oxad::eNotOpenForWrite);
  // Hold on resize and the entity numbers are plain values, set without access.
  pipe->setHoldOnResize(1);
  pipe->setEntityBefore(4);
  pipe->setEntityAfter(5);
  EXPECT_EQ(pipe->getHoldOnResize(), 1u);
  EXPECT_EQ(pipe->getEntityBefore(), 4);
  EXPECT_EQ(pipe->getEntityAfter(), 5);
  // After the upgrade the setters refused above succeed on the same opened pipe, which shows that
  // access alone was the reason.
  ASSERT_EQ(pipe->upgradeOpen(), Oxad::eOk);
  ASSERT_EQ(pipe->setCatalogDescription(L"Concrete Pipe 600"), Oxad::eOk);
  ASSERT_EQ(pipe->setDescription(L"outfall"), Oxad::eOk);
  EXPECT_EQ(pipe->getCatalogDescription(), L"Concrete Pipe 600");
  EXPECT_EQ(pipe->getDescription(), L"outfall");
}

TEST_F(DbPipeTest, OnlyANewFlowDirectionMethodRaisesTheNetworkFlag) {
  const OxDbObjectId network = addNetwork();
  const OxDbObjectId pipeId = addPipeOfNetwork(network);
  PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
  // 3 is the method a new pipe already has, so this is no change and the flag must stay down.
  pipe->setFlowDirectionMethod(3);
  EXPECT_FALSE(networkFlag(network));
  pipe->setFlowDirectionMethod(1);
  EXPECT_EQ(pipe->getFlowDirectionMethod(), 1u);
  EXPECT_TRUE(networkFlag(network));
  // Lowered by hand, because the flag is still up from the change to 1 and would hide whether
  // setting 1 again raises it.
  setNetworkFlag(network, false);
  pipe->setFlowDirectionMethod(1);
  EXPECT_FALSE(networkFlag(network));
  // The flag is set through the pipe as well.
  ASSERT_EQ(pipe->upgradeOpen(), Oxad::eOk);
  ASSERT_EQ(pipe->setNetworkUpdateFlag(true), Oxad::eOk);
  EXPECT_TRUE(networkFlag(network));
  // A pipe whose network does not open changes nothing.
  const OxDbObjectId loose = addPipe();
  // This pipe was added without a network, so there is nothing to flag and the call reports
  // eInvalidInput even though the pipe is open for write.
  PnOpenedObject<PnDbPipe> other(loose, OxDb::kForWrite);
  EXPECT_EQ(other->setNetworkUpdateFlag(true), Oxad::eInvalidInput);
}

TEST_F(DbPipeTest, ATransformPostsItsEventInADrawingAndMovesThePipe) {
  const OxDbObjectId pipeId = addPipe({0, 0, 1}, {10, 0, 0});
  const std::size_t posted = services().objectEventPostCount();
  {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
    // The identity changes nothing and tells nobody.
    ASSERT_EQ(pipe->transformBy(OxGeMatrix3d()), Oxad::eOk);
    EXPECT_EQ(services().objectEventPostCount(), posted);
    ASSERT_EQ(pipe->transformBy(OxGeMatrix3d::translation({5, 5, 2})), Oxad::eOk);
    OxGePoint3d start;
    pipe->getStartPoint(start);
    // The start (0, 0, 1) moved by (5, 5, 2) gives (5, 5, 3).
    EXPECT_EQ(start, OxGePoint3d(5, 5, 3));
  }
  // Only the translation counts; the identity before it posted nothing.
  EXPECT_EQ(services().objectEventPostCount(), posted + 1);
  EXPECT_TRUE(services().isObjectEventPending(pipeId, PnDbPipe::kTransformEvent));

  // Outside a drawing nothing is posted, and the pipe still moves.
  PnDbPipe loose;
  // The pipe is made curved first, so that the points and the bulge of 0.4 describe an arc.
  loose.setEntityType(PnPipeBaseHelper::kCurvedPipe);
  ASSERT_EQ(loose.setCurvePt1Pt2Bulge({10, 0, 0}, {0, 10, 0}, 0.4), Oxad::eOk);
  ASSERT_EQ(loose.transformBy(OxGeMatrix3d::translation({1, 0, 0})), Oxad::eOk);
  EXPECT_EQ(services().objectEventPostCount(), posted + 1);
  OxGePoint3d start;
  loose.getStartPoint(start);
  EXPECT_EQ(start, OxGePoint3d(11, 0, 0));
  // A mirroring turns the bulge, a rotation keeps it.
  double bulge = 0;
  ASSERT_EQ(loose.transformBy(OxGeMatrix3d::rotation(std::numbers::pi / 3, OxGeVector3d::kZAxis)), Oxad::eOk);
  ASSERT_TRUE(loose.getBulge(bulge));
  EXPECT_EQ(bulge, 0.4);
  // Mirroring in the plane x = 0 reverses the sense of the arc seen from above, so 0.4 becomes
  // -0.4 while its size stays.
  ASSERT_EQ(loose.transformBy(OxGeMatrix3d::mirroring(OxGePlane(OxGePoint3d::kOrigin, OxGeVector3d::kXAxis))),
            Oxad::eOk);
  ASSERT_TRUE(loose.getBulge(bulge));
  EXPECT_EQ(bulge, -0.4);
}

TEST_F(DbPipeTest, ALockedReferenceCopyIsNotTransformed) {
  const OxDbObjectId pipeId = addPipe({0, 0, 1}, {10, 0, 0});
  ASSERT_TRUE(PnvReferenceLock::setLocked(pipeId, true));
  const std::size_t posted = services().objectEventPostCount();
  PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
  // The lock does not show in the status: the call still answers eOk, and only the unchanged start
  // point and event count reveal that nothing was done.
  ASSERT_EQ(pipe->transformBy(OxGeMatrix3d::translation({5, 5, 2})), Oxad::eOk);
  OxGePoint3d start;
  pipe->getStartPoint(start);
  EXPECT_EQ(start, OxGePoint3d(0, 0, 1));
  EXPECT_EQ(services().objectEventPostCount(), posted);
  PnvReferenceLock::setLocked(pipeId, false);
}

TEST_F(DbPipeTest, OnlyAPipeStyleThatOpensBecomesThePipesStyle) {
  const OxDbObjectId pipeId = addPipe();
  const OxDbObjectId style = addStyle();
  const OxDbObjectId other = addStyle();
  const OxDbObjectId structure = addStructure();
  const OxDbObjectId proxy = addProxy();
  // Erased while it is still a proper pipe style, so its refusal below is due to the erasure and
  // not to its class.
  erase(other);
  PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
  ASSERT_EQ(pipe->setStyleId(style), Oxad::eOk);
  EXPECT_EQ(pipe->getStyleId(), style);
  // A null id, an object of another class and an erased style are all refused, and the style set
  // before has to survive each refusal.
  for (const OxDbObjectId& refused : {OxDbObjectId::kNull, structure, other}) {
    EXPECT_EQ(pipe->setStyleId(refused), Oxad::eInvalidInput);
    EXPECT_EQ(pipe->getStyleId(), style);
  }
  // A proxy may be a pipe style of a module that is not loaded.
  EXPECT_EQ(pipe->setStyleId(proxy), Oxad::eOk);
}

TEST_F(DbPipeTest, TheClassIdComesFromItsResourceTextOncePerProcess) {
  PnDbPipe pipe;
  WinGuid first;
  ASSERT_EQ(pipe.subGetClassID(first), Oxad::eOk);
  EXPECT_FALSE(first.isNull());
  // A second call must give the same id as the first; the parsed text below then fixes the value
  // itself.
  WinGuid again;
  ASSERT_EQ(pipe.subGetClassID(again), Oxad::eOk);
  EXPECT_EQ(again, first);
  WinGuid parsed;
  ASSERT_TRUE(WinGuid::parse(std::wstring(L"{3F2A7C61-9B4E-4D15-A8C2-6E1F0B9D5A37}"), parsed));
  EXPECT_EQ(first, parsed);
}

TEST_F(DbPipeTest, ARequestIsAnsweredOnlyForItsKindsFlagAndType) {
  PnDbPipe pipe;
  struct Case {
    std::int32_t type;
    std::uint8_t flag;
    std::uint8_t kind;
    std::int64_t answer;
  };
  // The request's value comes back only for type 42 with the flag set and kind 1 or 10. Each of
  // the last three cases breaks one of these conditions and gets 0.
  for (const Case& c : {Case{42, 1, 1, 77}, Case{42, 1, 10, 77}, Case{42, 0, 1, 0}, Case{41, 1, 1, 0},
                        Case{42, 1, 2, 0}}) {
    EvRequestRecord request;
    // Any value but 0 would do, since 0 is the answer to a request that does not fit.
    request.value = 77;
    request.type = c.type;
    request.flag = c.flag;
    request.kind = c.kind;
    EXPECT_EQ(pipe.getRequestValue(request), c.answer);
  }
}

TEST_F(DbPipeTest, CentrelineForwardersCheckAccessAndKeepTheEntityType) {
  const OxDbObjectId pipeId = addPipe();
  PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
  ASSERT_EQ(pipe->setEntityType(PnPipeBaseHelper::kCurvedPipe), Oxad::eOk);
  // In plan the points lie on a circle of radius 10 about the origin at 0, 30 and 60 degrees.
  // Their heights differ, which must not influence the bulge or the radius.
  ASSERT_EQ(pipe->setCurveThreePts({10, 0, 5}, {8.660254, 5, 0}, {5, 8.660254, 4}), Oxad::eOk);
  EXPECT_EQ(pipe->getEntityType(), PnPipeBaseHelper::kCurvedPipe);
  double bulge = 0;
  ASSERT_TRUE(pipe->getBulge(bulge));
  // A bulge is the tangent of a quarter of the swept angle: 60 degrees give tan(15 degrees), about
  // 0.268.
  EXPECT_NEAR(bulge, std::tan(std::numbers::pi / 12), 1e-6);
  OxDbArc arc;
  ASSERT_EQ(pipe->getDbArc(arc), Oxad::eOk);
  // The tolerance is wider than elsewhere because the points are given to six decimals only.
  EXPECT_NEAR(arc.radius(), 10.0, 1e-5);
  EXPECT_EQ(pipe->numSegments(), 1);
  // The two points differ only in height and coincide in plan, so no arc can pass through them.
  // The refusal must leave the curve alone, as the start point read at the end confirms.
  EXPECT_EQ(pipe->setCurvePt1Pt2Bulge({0, 0, 0}, {0, 0, 1}, 0.3), Oxad::eInvalidInput);
  ASSERT_EQ(pipe->setEndElevation(2.0), Oxad::eOk);
  OxGePoint3d end;
  pipe->getEndPoint(end);
  // The end was at height 4, so 2 can only come from setEndElevation.
  EXPECT_NEAR(end.z, 2.0, 1e-12);
  OxGePoint3d point;
  ASSERT_EQ(pipe->getPointAtParam(0.0, point, PnImpPipe::kCentrelineSection, {}), Oxad::eOk);
  // Parameter 0 is the start of the centreline, with its height of 5 untouched by the change at
  // the other end.
  EXPECT_EQ(point, OxGePoint3d(10, 0, 5));
}
