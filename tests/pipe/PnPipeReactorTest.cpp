// The pipe reactor: the base-services event on every second modification not undone, the refresh of connected parts.
#include <gtest/gtest.h>

#include "../structure/PnStructureTestSupport.h"
#include "frame/PnServiceLookup.h"
#include "ox/OxDbTransactionManager.h"
#include "pipe/PnDbPipeReactor.h"
#include "pnv/PnBaseServices.h"
#include "style/PnDbPipeStyle.h"

namespace {

// Each test starts with one pipe in a network and a reactor attached to it. What the reactor does
// is seen from outside, through the count of posted events and the regeneration queue.
class PipeReactorTest : public pntest::StructureDrawing {
protected:
  void SetUp() override {
    // The base class has to be set up first, because the network and the pipe are added to its
    // drawing.
    StructureDrawing::SetUp();
    network = addNetwork(L"Sewer");
    pipe = addPipeTo(network, L"P1", {0, 0, 10}, {10, 0, 9});
    PnOpenedObject<PnDbPipe> opened(pipe, OxDb::kForRead);
    opened->addReactor(new PnDbPipeReactor);
  }
  OxDbObjectId addStyle(bool beyondNullStructures) {
    OxDbObjectId id;
    auto* style = new PnDbPipeStyle;
    PnAttribute option(PnDbPipeReactor::kBeyondNullStructuresOption);
    option.setBoolValue(beyondNullStructures);
    // The option is stored before the style joins the drawing, so the style is complete when a
    // pipe first refers to it.
    style->setAttribute(option, nullptr);
    EXPECT_EQ(db.addOxDbObject(id, style), Oxad::eOk);
    style->close();
    return id;
  }
  void useStyle(const OxDbObjectId& styleId) {
    PnOpenedObject<PnDbPipe> opened(pipe, OxDb::kForWrite);
    ASSERT_EQ(opened->setStyleId(styleId), Oxad::eOk);
  }
  // One modification of the pipe; the number of object events it posted.
  std::size_t modify(double elevation = 8.0) {
    const std::size_t before = services().objectEventPostCount();
    // The queue is shared by the whole process. Clearing it leaves only what this one modification
    // queues.
    OxDbRegenQueue::instance().clear();
    {
      // The inner block closes the pipe before the count is read again. Setting the default
      // elevation a second time still counts as a modification, which the queue tests rely on.
      PnOpenedObject<PnDbPipe> opened(pipe, OxDb::kForWrite);
      EXPECT_EQ(opened->setEndPoint({10, 0, elevation}), Oxad::eOk);
    }
    return services().objectEventPostCount() - before;
  }
  static PnBaseServices& services() { return *getBaseServices(); }
  static const std::vector<OxDbObjectId>& queued() { return OxDbRegenQueue::instance().ids(); }

  OxDbObjectId network;
  OxDbObjectId pipe;
};

}  // namespace

TEST_F(PipeReactorTest, EveryOtherModificationPostsAndAnUndoPostsNothingButCountsInTheAlternation) {
  EXPECT_EQ(modify(8.0), 1u);
  EXPECT_TRUE(services().isObjectEventPending(pipe, PnDbPipeReactor::kModifiedEvent));
  EXPECT_EQ(modify(7.0), 0u);

  // The alternation goes 8 posts, 7 does not, 6 posts, and 5 inside the transaction does not. The
  // undo then flips the flag without posting, so 4 stays silent and 3 posts again.
  EXPECT_EQ(modify(6.0), 1u);
  OxDbTransactionManager* transactions = db.transactionManager();
  transactions->startTransaction();
  {
    PnOpenedObject<PnDbPipe> opened(pipe, OxDb::kForWrite);
    ASSERT_EQ(opened->setEndPoint({10, 0, 5}), Oxad::eOk);
  }
  // The modification inside the transaction is the second in a row; the undo posts nothing.
  const std::size_t before = services().objectEventPostCount();
  ASSERT_EQ(transactions->abortTransaction(), Oxad::eOk);
  EXPECT_EQ(services().objectEventPostCount(), before);
  EXPECT_EQ(modify(4.0), 0u) << "the undo flipped the flag back, so this is a second one";
  EXPECT_EQ(modify(3.0), 1u);
}

TEST_F(PipeReactorTest, ModificationsQueueTheConnectedPartsOnlyWhenThePipeHasThemAndItsStyleOpens) {
  // The event does not depend on connected parts or a style; only the queue does.
  EXPECT_EQ(modify(), 1u);
  EXPECT_TRUE(queued().empty()) << "no connected parts";
  const OxDbObjectId structure = addStructureTo(network, L"S1", 10.0);
  joinPipe(pipe, 1, structure);
  modify();
  EXPECT_TRUE(queued().empty()) << "no style";
  // A connection and a style are both in place now, so the same modification queues the structure.
  useStyle(addStyle(false));
  modify();
  EXPECT_EQ(queued(), std::vector<OxDbObjectId>{structure});

  // An undone modification queues them too.
  OxDbTransactionManager* transactions = db.transactionManager();
  transactions->startTransaction();
  {
    PnOpenedObject<PnDbPipe> opened(pipe, OxDb::kForWrite);
    ASSERT_EQ(opened->setEndPoint({10, 0, 2}), Oxad::eOk);
  }
  // Drops what the modification itself queued, so that whatever is found afterwards comes from the
  // undo.
  OxDbRegenQueue::instance().clear();
  ASSERT_EQ(transactions->abortTransaction(), Oxad::eOk);
  EXPECT_EQ(queued(), std::vector<OxDbObjectId>{structure});
}

TEST_F(PipeReactorTest, PartsBeyondANullStructureAreQueuedOnlyWithTheStyleOption) {
  const OxDbObjectId nullDefinition = addDefinitionOf(L"Null", L"Structure_Domain", L"Struct_Null", {});
  // This structure stands between the two pipes: end 2 of the first and end 1 of the second are
  // joined to it.
  const OxDbObjectId nullStructure = addStructure({10, 0, 9}, 0.0, 9.0, 9.0, nullDefinition);
  const OxDbObjectId next = addPipeTo(network, L"P2", {10, 0, 9}, {20, 0, 8});
  joinPipe(pipe, 2, nullStructure);
  joinPipe(next, 1, nullStructure);
  useStyle(addStyle(false));
  modify();
  EXPECT_EQ(queued(), std::vector<OxDbObjectId>{nullStructure});
  useStyle(addStyle(true));
  modify();
  // With the option the search goes on through the null structure and also queues the pipes joined
  // to it, the modified pipe included. The comparison fixes the order too.
  EXPECT_EQ(queued(), (std::vector<OxDbObjectId>{nullStructure, pipe, next}));
}

TEST_F(PipeReactorTest, GoodbyeDetachesAndDeletesAndWithoutAnObjectDoesNothing) {
  auto* reactor = new PnDbPipeReactor;
  // Without an object the call must leave the reactor intact, since the same one is attached next.
  reactor->goodbye(nullptr);
  PnOpenedObject<PnDbPipe> opened(pipe, OxDb::kForRead);
  opened->addReactor(reactor);
  // The count includes the reactor attached in SetUp, so the test compares the difference and not
  // a fixed number. The local pointer is not used after goodbye.
  const std::size_t attached = opened->reactors().size();
  reactor->goodbye(opened.get());
  EXPECT_EQ(opened->reactors().size(), attached - 1);
}

TEST_F(PipeReactorTest, AStyleChangeAsksTheConnectedStructuresToUpdate) {
  const OxDbObjectId structure = addStructureTo(network, L"S1", 10.0);
  joinPipe(pipe, 1, structure);
  const OxDbObjectId styleId = addStyle(false);
  // Reads the structure's own counter through a fresh opening each time, so each call sees the
  // current value.
  const auto requests = [&] {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
    return s->updateRequestCount();
  };
  const std::uint32_t before = requests();
  PnOpenedObject<OxDbObject> style(styleId, OxDb::kForRead);
  {
    PnOpenedObject<PnDbPipe> opened(pipe, OxDb::kForRead);
    // The reason is the second argument. With 2 the structure is not asked to update, while
    // kStyleChanged with the same style raises its counter by exactly one.
    opened->handleRelatedObject(style.get(), 2, 0, nullptr);
  }
  EXPECT_EQ(requests(), before) << "another reason";
  {
    PnOpenedObject<PnDbPipe> opened(pipe, OxDb::kForRead);
    opened->handleRelatedObject(style.get(), PnDbPipe::kStyleChanged, 0, nullptr);
  }
  EXPECT_EQ(requests(), before + 1);
}
