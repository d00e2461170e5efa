// Pooled slots of catalog fields, records and row arrays: taking one or many, giving back,
// every slot size of the program on one thread, slots given back on another thread, the
// slots of a thread that ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "catalog/PnDataField.h"
#include "catalog/PnDataFieldHeader.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnDataSlotPool.h"

namespace {

// Each test runs its pools on threads of their own (which take over the stores of threads
// that ended before them, all slots given back).
template <typename Body>
void onFreshThread(Body body) {
  std::thread thread(body);
  thread.join();
}

bool overlaps(const std::vector<void*>& slots, std::size_t size) {
  std::vector<std::uintptr_t> starts;
  for (void* slot : slots) starts.push_back(reinterpret_cast<std::uintptr_t>(slot));
  std::sort(starts.begin(), starts.end());
  for (std::size_t i = 1; i < starts.size(); ++i)
    if (starts[i] - starts[i - 1] < size) return true;
  return false;
}

TEST(PnDataSlotPool, TakingManyGivesTheSlotsTakingOneByOneGives) {
  // Past a block's end, after slots were given back out of order and with one batch ending
  // inside a bitmap word: the slots and their order are those of single takes.
  for (const std::size_t size : {std::size_t{48}, std::size_t{72}, std::size_t{200}}) {
    SCOPED_TRACE(size);
    std::vector<void*> single;
    std::vector<void*> many;
    for (const bool inBatches : {false, true}) {
      onFreshThread([&] {
        const PnDataSlotPool pool(size);
        std::vector<void*> first(3000);
        for (void*& slot : first) slot = pool.takeSlot();
        auto givenFirst = [](std::size_t i) { return i % 3 == 0 || i % 7 == 1; };
        for (std::size_t i = 0; i < first.size(); i += 3) pool.giveSlot(first[i]);
        for (std::size_t i = 1; i < first.size(); i += 7)
          if (i % 3 != 0) pool.giveSlot(first[i]);
        std::vector<void*>& taken = inBatches ? many : single;
        taken.assign(4100, nullptr);
        if (inBatches) {
          std::size_t at = 0;
          for (const std::size_t count : {std::size_t{1}, std::size_t{37}, std::size_t{700}, std::size_t{3362}}) {
            pool.takeSlots(taken.data() + at, count);
            at += count;
          }
        } else {
          for (void*& slot : taken) slot = pool.takeSlot();
        }
        for (std::size_t i = 0; i < first.size(); ++i)
          if (!givenFirst(i)) pool.giveSlot(first[i]);
        for (void* slot : taken) pool.giveSlot(slot);
      });
    }
    EXPECT_FALSE(overlaps(many, size));
    EXPECT_EQ(std::set<void*>(many.begin(), many.end()).size(), many.size());
    // The two threads' blocks lie at different addresses: compare places within blocks.
    ASSERT_EQ(single.size(), many.size());
    std::size_t same = 0;
    for (std::size_t i = 0; i < single.size(); ++i)
      same += (reinterpret_cast<std::uintptr_t>(single[i]) & 0xffff) == (reinterpret_cast<std::uintptr_t>(many[i]) & 0xffff);
    EXPECT_EQ(same, single.size());
  }
}

TEST(PnDataSlotPool, EverySlotSizeOfTheProgramServesOneThread) {
  // Records, fields and row arrays of 64, 128 and 256 bytes: a thread that reads tables of
  // a few, a dozen and a score of columns uses them all, and a few more besides.
  onFreshThread([] {
    std::vector<std::size_t> sizes = {sizeof(PnDataRecord), sizeof(PnDataField), 64, 128, 256, 32, 96, 512};
    std::vector<std::pair<const PnDataSlotPool*, void*>> taken;
    std::vector<std::unique_ptr<PnDataSlotPool>> pools;
    for (const std::size_t size : sizes) {
      pools.push_back(std::make_unique<PnDataSlotPool>(size));
      void* slot = nullptr;
      EXPECT_NO_THROW(slot = pools.back()->takeSlot()) << size;
      taken.emplace_back(pools.back().get(), slot);
    }
    for (auto& [pool, slot] : taken) pool->giveSlot(slot);
  });
  onFreshThread([] {
    auto record = std::make_unique<PnDataRecord>();
    for (const int fields : {5, 12, 30}) {
      PnDataRecord row;
      EXPECT_NO_THROW(row.reserveFields(fields)) << fields;
      row.appendField(new PnDataField);
      EXPECT_EQ(row.getFieldCount(), 1);
    }
  });
}

TEST(PnDataSlotPool, ObjectsMadeInBatchesAreDeletedAsAnyOther) {
  onFreshThread([] {
    std::vector<void*> storage(150);
    PnDataField::allocateMany(storage.data(), storage.size());
    PnDataFieldHeader* header = new PnDataFieldHeader;
    std::vector<PnDataField*> fields;
    for (std::size_t i = 0; i < 100; ++i) fields.push_back(::new (storage[i]) PnDataField(header));
    EXPECT_EQ(header->getRefCount(), 100u);
    for (std::size_t i = 100; i < storage.size(); ++i) PnDataField::operator delete(storage[i], sizeof(PnDataField));
    for (PnDataField* field : fields) delete field;
    std::vector<void*> records(3);
    PnDataRecord::allocateMany(records.data(), records.size());
    for (void* slot : records) {
      auto* record = ::new (slot) PnDataRecord;
      record->appendField(new PnDataField);
      delete record;
    }
  });
}

TEST(PnDataSlotPool, SlotsGivenBackOnAnotherThreadAreTakenAgainByTheirOwner) {
  // Once the block it cuts from is full, the owner takes back what other threads returned
  // before it asks for a new block.
  const PnDataSlotPool pool(88);
  std::vector<void*> slots(500);
  std::vector<void*> again(1500);
  onFreshThread([&] {
    pool.takeSlots(slots.data(), slots.size());
    onFreshThread([&] {
      for (void* slot : slots) pool.giveSlot(slot);
    });
    pool.takeSlots(again.data(), again.size());
    for (void* slot : again) pool.giveSlot(slot);
  });
  const std::set<void*> retaken(again.begin(), again.end());
  EXPECT_EQ(retaken.size(), again.size());
  for (void* slot : slots) EXPECT_EQ(retaken.count(slot), 1u);
}

TEST(PnDataSlotPool, AThreadThatEndsLeavesItsBlocksToTheNext) {
  const PnDataSlotPool pool(136);
  std::vector<void*> first(2000);
  std::vector<void*> later(2000);
  onFreshThread([&] {
    pool.takeSlots(first.data(), first.size());
    for (void* slot : first) pool.giveSlot(slot);
  });
  // One slot is still out when its thread ends and comes back from another thread.
  void* kept = nullptr;
  onFreshThread([&] { kept = pool.takeSlot(); });
  onFreshThread([&] {
    pool.giveSlot(kept);
    pool.takeSlots(later.data(), later.size());
    for (void* slot : later) pool.giveSlot(slot);
  });
  // Slots are cut from 64 KB blocks: the later thread made no block of its own.
  auto blocks = [](const std::vector<void*>& slots) {
    std::set<std::uintptr_t> found;
    for (void* slot : slots) found.insert(reinterpret_cast<std::uintptr_t>(slot) >> 16);
    return found;
  };
  EXPECT_EQ(blocks(later), blocks(first));
  EXPECT_EQ(std::set<void*>(later.begin(), later.end()).size(), later.size());
}

}  // namespace
