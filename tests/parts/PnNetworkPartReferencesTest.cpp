// How network parts follow their reference surface and alignment, and how they are cloned and opened.
#include <gtest/gtest.h>

#include "PnPlacedPartsTestSupport.h"
#include "frame/PnServiceLookup.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbIdMapping.h"
#include "ox/OxDbProxyEntity.h"
#include "ox/OxDbTransactionManager.h"
#include "ox/OxEditor.h"
#include "parts/PnNetworkPartAttributeIds.h"
#include "pnv/PnBaseServices.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"
#include "pnv/PnvReferenceLock.h"
#include "win/WinGuid.h"

namespace {

namespace Attr = PnNetworkPartAttribute;
using Part = PnDbNetworkPart;

// Packs an object id into an attribute, the form in which parts and networks take their
// references.
PnAttribute idAttribute(std::uint32_t id, const OxDbObjectId& value) {
  PnAttribute attribute(id);
  attribute.setObjectIdValue(value);
  return attribute;
}

// Parts and their network each hold a reference to the same land object. A change to that object
// updates the name in the part at once, while work on the network waits in the services' queue
// until a command ends.
class PartReferenceTest : public pntest::PlacedPartsDrawing {
protected:
  void SetUp() override {
    PlacedPartsDrawing::SetUp();
    services = getBaseServices();
    ASSERT_NE(services, nullptr);
    // Empties the queue before each test, because the tests count pending actions and anything
    // left over would spoil those counts.
    services->runQueuedActions();
  }
  // A part of a named network that refers to the land object through the attribute.
  OxDbObjectId addReferringPart(std::uint32_t referenceId, const OxDbObjectId& landObject) {
    // Kept in the member so that networkReference can read the same network later.
    network = addNetwork(L"Storm");
    const OxDbObjectId part = addPart();
    EXPECT_EQ(writeAttribute(part, idAttribute(Attr::kOwningNetwork, network)), 1);
    EXPECT_EQ(writeAttribute(part, idAttribute(referenceId, landObject)), 1);
    PnOpenedObject<OxDbObject> opened(network, OxDb::kForWrite);
    // The part's own reference does not set the network's, so the network gets it by a separate
    // write. Without this the tests on clearing it would have nothing to clear.
    EXPECT_EQ(IPnAttributeBin::of(opened.get())->setAttribute(idAttribute(referenceId, landObject), nullptr), 1);
    return part;
  }
  // Asks the part and not the surface, so the result shows what the part has taken over from its
  // reference.
  static EvRmCString cachedSurfaceName(const OxDbObjectId& part) {
    PnOpenedObject<Part> opened(part, OxDb::kForRead);
    return opened->getReferenceSurfaceName();
  }
  static EvRmCString cachedAlignmentName(const OxDbObjectId& part) {
    PnOpenedObject<Part> opened(part, OxDb::kForRead);
    return opened->getReferenceAlignmentName();
  }
  OxDbObjectId networkReference(std::uint32_t referenceId) const {
    PnOpenedObject<OxDbObject> opened(network, OxDb::kForRead);
    PnAttribute reference(referenceId);
    IPnAttributeBin::of(opened.get())->getAttribute(reference, nullptr);
    return reference.objectIdValue();
  }
  // Plays an empty command through the editor. Its end is what makes the queued actions run.
  static void endCommand() {
    oxedEditor()->commandWillStart(L"TEST");
    oxedEditor()->commandEnded(L"TEST");
  }

  PnBaseServices* services = nullptr;
  OxDbObjectId network;
};

}  // namespace

TEST_F(PartReferenceTest, AnErasedSurfaceEmptiesTheNameAtOnceAndClearsTheNetworksReferenceAtCommandEnd) {
  const OxDbObjectId surface = addSurface(L"Existing Ground");
  const OxDbObjectId part = addReferringPart(Attr::kReferenceSurface, surface);
  EXPECT_EQ(cachedSurfaceName(part), L"Existing Ground");
  {
    // The surface is opened in a scope of its own, so it is closed again before the part is
    // examined.
    PnOpenedObject<OxDbObject> opened(surface, OxDb::kForWrite);
    ASSERT_EQ(opened->erase(), Oxad::eOk);
  }
  EXPECT_EQ(cachedSurfaceName(part), L"");
  // Erasing has two effects at different times: the name is emptied directly, while the network's
  // reference is left to a queued action.
  EXPECT_TRUE(services->isActionQueued(part, Part::kSurfaceErasedAction));
  EXPECT_EQ(networkReference(Attr::kReferenceSurface), surface) << "not before the command ends";
  endCommand();
  EXPECT_EQ(services->pendingActionCount(), 0u);
  EXPECT_TRUE(networkReference(Attr::kReferenceSurface).isNull());
}

TEST_F(PartReferenceTest, AChangedSurfaceQueuesRevalidationAndARenamedOneOnlyUpdatesTheName) {
  const OxDbObjectId surface = addSurface(L"Existing Ground");
  const OxDbObjectId part = addReferringPart(Attr::kReferenceSurface, surface);
  {
    PnOpenedObject<PnDbSurface> opened(surface, OxDb::kForWrite);
    // The renaming reaches the part without a queued action, which is why the count below is still
    // 0.
    ASSERT_EQ(opened->setName(L"EG 2024"), Oxad::eOk);
  }
  EXPECT_EQ(cachedSurfaceName(part), L"EG 2024");
  EXPECT_EQ(services->pendingActionCount(), 0u);
  {
    PnOpenedObject<PnDbSurface> opened(surface, OxDb::kForWrite);
    // A change of data, unlike a new name, queues exactly one action for the part.
    ASSERT_EQ(opened->markDataChanged(), Oxad::eOk);
  }
  EXPECT_TRUE(services->isActionQueued(part, Part::kSurfaceChangedAction));
  EXPECT_EQ(services->pendingActionCount(), 1u);
  endCommand();
  EXPECT_EQ(networkReference(Attr::kReferenceSurface), surface) << "a change keeps the reference";
}

TEST_F(PartReferenceTest, AlignmentChangesAreSortedByTheirDescription) {
  const OxDbObjectId alignment = addAlignment(L"Main Street");
  const OxDbObjectId part = addReferringPart(Attr::kReferenceAlignment, alignment);
  EXPECT_EQ(cachedAlignmentName(part), L"Main Street");
  {
    PnOpenedObject<PnDbAlignment> opened(alignment, OxDb::kForWrite);
    ASSERT_EQ(opened->setName(L"Main St"), Oxad::eOk);
  }
  EXPECT_EQ(cachedAlignmentName(part), L"Main St");
  EXPECT_EQ(services->pendingActionCount(), 0u) << "a name change queues nothing";
  {
    PnOpenedObject<PnDbAlignment> opened(alignment, OxDb::kForWrite);
    ASSERT_EQ(opened->markDataChanged(), Oxad::eOk);  // the land module's geometry mask
  }
  // No command is ended after this change, so the erasing that follows happens before the end of a
  // command could handle it.
  EXPECT_TRUE(services->isActionQueued(part, Part::kAlignmentChangedAction));
  {
    PnOpenedObject<OxDbObject> opened(alignment, OxDb::kForWrite);
    ASSERT_EQ(opened->erase(), Oxad::eOk);
  }
  // Erasing queues an action of its own kind, apart from the one for a change, and only an erased
  // alignment costs the network its reference.
  EXPECT_TRUE(services->isActionQueued(part, Part::kAlignmentErasedAction));
  EXPECT_EQ(cachedAlignmentName(part), L"");
  endCommand();
  EXPECT_TRUE(networkReference(Attr::kReferenceAlignment).isNull());
}

TEST_F(PartReferenceTest, ReplacingAReferenceEndsTheDependencyOnTheOldObject) {
  const OxDbObjectId first = addSurface(L"First");
  const OxDbObjectId second = addSurface(L"Second");
  const OxDbObjectId part = addPart();
  ASSERT_EQ(writeAttribute(part, idAttribute(Attr::kReferenceSurface, first)), 1);
  // The second write replaces the first reference and must also detach the part from the first
  // surface.
  ASSERT_EQ(writeAttribute(part, idAttribute(Attr::kReferenceSurface, second)), 1);
  {
    PnOpenedObject<PnDbSurface> opened(first, OxDb::kForWrite);
    EXPECT_FALSE(opened->hasPersistentReactor(part));
    // Were the part still attached to the first surface, this renaming could overwrite the name it
    // holds from the second.
    ASSERT_EQ(opened->setName(L"First renamed"), Oxad::eOk);
  }
  EXPECT_EQ(cachedSurfaceName(part), L"Second");
}

TEST_F(PartReferenceTest, ALockedPartIsNotClonedAndAnotherGetsANewGuid) {
  const OxDbObjectId locked = addPart();
  const OxDbObjectId plain = addPart();
  ASSERT_TRUE(PnvReferenceLock::setLocked(locked, true));
  {
    PnOpenedObject<Part> part(locked, OxDb::kForRead);
    OxDbIdMapping map;
    map.setDestDb(&db);
    OxDbObject* clone = nullptr;
    const auto objects = db.numObjects();
    // A locked part answers eOk although nothing is cloned, so a caller has to look at the clone
    // pointer and not at the status alone.
    EXPECT_EQ(part->deepClone(nullptr, clone, map), Oxad::eOk);
    EXPECT_EQ(clone, nullptr);
    EXPECT_EQ(db.numObjects(), objects);
  }
  OxDbIdMapping map;
  ASSERT_EQ(db.deepCloneObjects({plain}, db.modelSpaceId(), map), Oxad::eOk);
  // The pair starts with the source id, and compute fills in the id of the clone from the map.
  OxDbIdPair pair(plain);
  ASSERT_TRUE(map.compute(pair));
  PnOpenedObject<Part> source(plain, OxDb::kForRead);
  PnOpenedObject<Part> copy(pair.value(), OxDb::kForRead);
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy->getGuid()->isNull());
  // The GUID is the one thing a clone must not share with its source, or two parts could not be
  // told apart by it.
  EXPECT_NE(*copy->getGuid(), *source->getGuid());
}

TEST_F(PartReferenceTest, DuringDropGeometryThePartIsNotWrittenOutAndMarksItself) {
  const OxDbObjectId part = addPart();
  OxDbDatabase target;
  // The part reacts to the running command, so the command has to be started before the clone is
  // asked for and ended before the second attempt.
  oxedEditor()->commandWillStart(L"DROPGEOM");
  {
    PnOpenedObject<Part> opened(part, OxDb::kForRead);
    OxDbIdMapping map;
    map.setDestDb(&target);
    OxDbObject* clone = nullptr;
    // As with a locked part, the answer is eOk with a null clone. The source is marked with user
    // flag 1, although it is open only for reading.
    EXPECT_EQ(opened->wblockClone(nullptr, clone, map), Oxad::eOk);
    EXPECT_EQ(clone, nullptr);
    EXPECT_EQ(opened->getUserFlag(), 1);
  }
  oxedEditor()->commandEnded(L"DROPGEOM");
  // Outside the command the part is written out.
  OxDbIdMapping map;
  // The same part and the same target now give a clone, so the refusal depended on the command
  // alone.
  ASSERT_EQ(db.wblockCloneObjects({part}, target.modelSpaceId(), map), Oxad::eOk);
  OxDbIdPair pair(part);
  ASSERT_TRUE(map.compute(pair));
  EXPECT_FALSE(pair.value().isNull());
}

TEST_F(PartReferenceTest, OpeningAsAPartRefusesOtherObjectsAndLeavesNothingOpen) {
  PnDbNetworkPartBase* part = nullptr;
  EXPECT_EQ(PnDbNetworkPartBase::open(part, OxDbObjectId::kNull, OxDb::kForRead), Oxad::eNullObjectId);
  OxDbObjectId proxyId;
  // A proxy entity stands for an object whose class is not loaded, so it can be no part even if it
  // was saved as one.
  auto* proxy = new OxDbProxyEntity;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, proxy, proxyId), Oxad::eOk);
  EXPECT_EQ(PnDbNetworkPartBase::open(part, proxyId, OxDb::kForRead), Oxad::eWrongObjectType);
  EXPECT_EQ(part, nullptr);
  // The object has to be opened before its type can be checked, so the refusal must close it
  // again. Otherwise it would stay open with no one holding a pointer to close it.
  EXPECT_FALSE(proxy->isReadEnabled());
  const OxDbObjectId surface = addSurface(L"Not a part");
  EXPECT_EQ(PnDbNetworkPartBase::open(part, surface, OxDb::kForRead), Oxad::eWrongObjectType);

  const OxDbObjectId pipe = addPipe({0, 0, 0}, {1, 0, 0});
  ASSERT_EQ(PnDbNetworkPartBase::open(part, pipe, OxDb::kForWrite), Oxad::eOk);
  EXPECT_TRUE(part->isWriteEnabled());
  // After a successful plain open the caller must close the part itself; within a transaction that
  // falls to the transaction.
  part->close();
  // Without a running transaction the call fails and does not fall back to a plain open.
  EXPECT_EQ(PnDbNetworkPartBase::openInTransaction(part, pipe, OxDb::kForRead), Oxad::eNoActiveTransactions);
  db.transactionManager()->startTransaction();
  EXPECT_EQ(PnDbNetworkPartBase::openInTransaction(part, pipe, OxDb::kForRead), Oxad::eOk);
  EXPECT_EQ(PnDbNetworkPartBase::openInTransaction(part, surface, OxDb::kForRead), Oxad::eWrongObjectType);
  db.transactionManager()->endTransaction();
}

TEST_F(PartReferenceTest, AChangedOrCopiedProfileViewPartIsToldToRedraw) {
  const OxDbObjectId part = addPart();
  OxDbObjectId viewPart;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, new PnDbGraphProfileNetworkPart, viewPart), Oxad::eOk);
  // Reads the change count straight from the object behind the id, without opening it, so that the
  // measuring does not disturb the count.
  const auto changes = [&viewPart] {
    return PnDbEntity::cast(viewPart.stub()->object)->implementation()->changeCount();
  };
  const OxDbObject* related = viewPart.stub()->object;
  // Kinds 1 and 3 each raise the view part's change count by one, and kind 2 leaves it as it is.
  // The count is taken anew in each round, so the rounds do not depend on each other.
  for (const auto& [kind, redraws] : {std::pair{1, true}, std::pair{2, false}, std::pair{3, true}}) {
    const std::uint32_t before = changes();
    PnOpenedObject<Part> opened(part, OxDb::kForRead);
    opened->handleRelatedObjectEx(related, kind, 0);
    EXPECT_EQ(changes(), before + (redraws ? 1 : 0)) << kind;
  }
  // The redraw is requested directly and leaves nothing for the end of the command.
  EXPECT_EQ(services->pendingActionCount(), 0u);
}
