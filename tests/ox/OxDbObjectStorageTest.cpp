// Object storage: slots by size class, reuse, counts, objects of other threads and of ended ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "OxDbTestClasses.h"
#include "ox/OxDbObjectStorage.h"

namespace {

bool aligned16(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % 16 == 0; }

}  // namespace

TEST(OxDbObjectStorage, ASlotGivenBackServesTheNextObjectOfItsClassAndTheCountsFollow) {
  if (!OxDbObjectStorage::cutsFromBlocks()) {
    GTEST_SKIP() << "a sanitizer build takes every object from the heap";
  }
  const std::size_t inUse = OxDbObjectStorage::bytesInUse();
  void* a = OxDbObjectStorage::allocate(40);
  EXPECT_EQ(OxDbObjectStorage::bytesInUse(), inUse + 48) << "40 bytes take a slot of 48";
  OxDbObjectStorage::release(a, 40);
  EXPECT_EQ(OxDbObjectStorage::bytesInUse(), inUse);
  // Another class does not take the slot given back; any size of its class (33 to 48
  // bytes) does.
  void* b = OxDbObjectStorage::allocate(64);
  EXPECT_NE(b, a);
  void* c = OxDbObjectStorage::allocate(33);
  EXPECT_EQ(c, a);
  void* d = OxDbObjectStorage::allocate(48);
  EXPECT_NE(d, c);
  for (void* p : {b, c, d}) EXPECT_TRUE(aligned16(p));
  OxDbObjectStorage::release(b, 64);
  OxDbObjectStorage::release(c, 33);
  OxDbObjectStorage::release(d, 48);
  // Past the largest class the heap serves, and the count does not move.
  void* big = OxDbObjectStorage::allocate(OxDbObjectStorage::kMaxSize + 1);
  EXPECT_EQ(OxDbObjectStorage::bytesInUse(), inUse);
  OxDbObjectStorage::release(big, OxDbObjectStorage::kMaxSize + 1);
  OxDbObjectStorage::release(nullptr, 40);
  EXPECT_EQ(OxDbObjectStorage::bytesInUse(), inUse);
}

TEST(OxDbObjectStorage, SlotsOfSeveralBlocksAreDistinctAlignedAndWritable) {
  // More slots of the largest class than one block holds, each filled with its own byte.
  std::vector<void*> slots;
  for (int i = 0; i < 2000; ++i) {
    void* p = OxDbObjectStorage::allocate(OxDbObjectStorage::kMaxSize);
    ASSERT_TRUE(aligned16(p));
    std::memset(p, i & 0xFF, OxDbObjectStorage::kMaxSize);
    slots.push_back(p);
  }
  EXPECT_EQ(std::set<void*>(slots.begin(), slots.end()).size(), slots.size());
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const auto* bytes = static_cast<const unsigned char*>(slots[i]);
    EXPECT_EQ(bytes[0], i & 0xFF);
    EXPECT_EQ(bytes[OxDbObjectStorage::kMaxSize - 1], i & 0xFF);
  }
  for (void* p : slots) OxDbObjectStorage::release(p, OxDbObjectStorage::kMaxSize);
}

TEST(OxDbObjectStorage, ObjectsOfOneClassMadeInTurnLieInARowWhateverIsMadeBetweenThem) {
  if (!OxDbObjectStorage::cutsFromBlocks()) {
    GTEST_SKIP() << "a sanitizer build takes every object from the heap";
  }
  // Two classes made in turn, as a drawing makes a part and then its labels, on a thread
  // of their own (no free slots of theirs waiting). Each class's next slot follows its
  // last one, but where a run of the class ends (every 64 KB).
  constexpr std::size_t kOne = 1776;
  constexpr std::size_t kOther = 1504;
  std::vector<char*> ones;
  std::vector<char*> others;
  std::thread([&] {
    for (int i = 0; i < 200; ++i) {
      ones.push_back(static_cast<char*>(OxDbObjectStorage::allocate(kOne)));
      others.push_back(static_cast<char*>(OxDbObjectStorage::allocate(kOther)));
    }
  }).join();
  const auto inARow = [](const std::vector<char*>& slots, std::size_t slot) {
    int steps = 0;
    for (std::size_t i = 1; i < slots.size(); ++i) steps += slots[i] - slots[i - 1] == static_cast<std::ptrdiff_t>(slot);
    return steps;
  };
  // 200 slots of 1,776 bytes span six runs, of 1,504 bytes five: at most that many breaks.
  EXPECT_GE(inARow(ones, kOne), 199 - 6);
  EXPECT_GE(inARow(others, kOther), 199 - 5);
  for (char* p : ones) OxDbObjectStorage::release(p, kOne);
  for (char* p : others) OxDbObjectStorage::release(p, kOther);
}

TEST(OxDbObjectStorage, SlotsGivenBackOnAnotherThreadOrLeftByAnEndedOneServeAgain) {
  const std::size_t inUse = OxDbObjectStorage::bytesInUse();
  // Made on one thread, given back on this one: the count is the sum over the threads.
  std::vector<void*> made;
  std::thread([&] {
    for (int i = 0; i < 100; ++i) made.push_back(OxDbObjectStorage::allocate(200));
  }).join();
  if (OxDbObjectStorage::cutsFromBlocks()) {
    EXPECT_EQ(OxDbObjectStorage::bytesInUse(), inUse + 100 * 208);
  }
  for (void* p : made) OxDbObjectStorage::release(p, 200);
  EXPECT_EQ(OxDbObjectStorage::bytesInUse(), inUse);

  // A slot left free by a thread that ended serves the next thread that needs its class.
  void* left = nullptr;
  std::thread([&] {
    left = OxDbObjectStorage::allocate(1000);
    OxDbObjectStorage::release(left, 1000);
  }).join();
  void* taken = nullptr;
  std::thread([&] { taken = OxDbObjectStorage::allocate(1000); }).join();
  if (OxDbObjectStorage::cutsFromBlocks()) {
    EXPECT_EQ(taken, left);
  }
  OxDbObjectStorage::release(taken, 1000);
  EXPECT_EQ(OxDbObjectStorage::bytesInUse(), inUse);
}

TEST(OxDbObjectStorage, DatabaseObjectsAreStoredThereAndGiveTheirSlotsBack) {
  const std::size_t inUse = OxDbObjectStorage::bytesInUse();
  {
    OxDbDatabase db;
    for (int i = 0; i < 10; ++i) addClosed(db, new TestNode);
    if (OxDbObjectStorage::cutsFromBlocks()) {
      EXPECT_GE(OxDbObjectStorage::bytesInUse(), inUse + 10 * sizeof(TestNode));
    }
    auto* nothrow = new (std::nothrow) TestNode;
    ASSERT_NE(nothrow, nullptr);
    delete nothrow;
  }
  EXPECT_EQ(OxDbObjectStorage::bytesInUse(), inUse) << "the drawing's objects went with it";
}
