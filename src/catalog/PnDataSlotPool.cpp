// PnDataSlotPool.cpp — slots of one size for the small objects catalog tables hold by the thousand.
#include "catalog/PnDataSlotPool.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
constexpr std::size_t kMaxWords = kBlockSize / PnDataSlotPool::kMinSlotSize / 64;

class SlotStore;

// The start of every block (blocks are aligned to their size, so a slot's block is its
// address with the low bits cleared); the slots follow.
struct Block {
  SlotStore* owner;
  // The owner's blocks with free slots, other than the one it cuts from.
  Block* nextWithRoom;
  std::uint32_t freeCount;
  // No free slot lies in a word of the bitmap below this one.
  std::uint32_t firstWord;
  // In the owner's list, or the one it cuts from: a slot given back needs no listing.
  bool listed;
  std::uint64_t freeBits[kMaxWords];
};
constexpr std::size_t kSlotsStart = (sizeof(Block) + 63) / 64 * 64;
constexpr std::size_t kPrefetchDistance = 512;

Block* blockOf(void* slot) {
  return reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(slot) & ~(std::uintptr_t{kBlockSize} - 1));
}

// Slots given back on a thread other than their block's owner wait here until the owner
// next looks for room.
std::mutex g_remoteLock;

// The slots of one size on one thread.
class SlotStore {
public:
  explicit SlotStore(std::size_t slotSize)
      : m_slotSize(slotSize),
        m_slotsPerBlock(static_cast<std::uint32_t>((kBlockSize - kSlotsStart) / slotSize)),
        m_reciprocal(((std::uint64_t{1} << 32) + slotSize - 1) / slotSize) {}

  void* take() {
    Block* block = m_current;
    if (block == nullptr || block->freeCount == 0) [[unlikely]]
      block = nextBlock();
    std::uint32_t word = block->firstWord;
    while (block->freeBits[word] == 0) ++word;
    const std::uint64_t bits = block->freeBits[word];
    block->freeBits[word] = bits & (bits - 1);
    block->firstWord = word;
    --block->freeCount;
    const std::size_t index = std::size_t{word} * 64 + static_cast<std::size_t>(std::countr_zero(bits));
    char* slot = reinterpret_cast<char*>(block) + kSlotsStart + index * m_slotSize;
    // Slots are mostly taken in address order and written at once: the lines a few slots
    // on are fetched for writing while this one is filled. (A prefetch past the block's
    // end is harmless: prefetches never fault.)
    __builtin_prefetch(slot + kPrefetchDistance, 1);
    __builtin_prefetch(slot + kPrefetchDistance + 64, 1);
    return slot;
  }

  // take, `count` times over; a block's free words are read once. `filled` counts the
  // slots written, for a caller left with some when no new block can be had.
  void takeMany(void** slots, std::size_t count, std::size_t& filled) {
    while (count > 0) {
      Block* block = m_current;
      if (block == nullptr || block->freeCount == 0) block = nextBlock();
      char* const base = reinterpret_cast<char*>(block) + kSlotsStart;
      std::uint32_t word = block->firstWord;
      std::size_t taken = std::min<std::size_t>(count, block->freeCount);
      block->freeCount -= static_cast<std::uint32_t>(taken);
      count -= taken;
      while (taken > 0) {
        while (block->freeBits[word] == 0) ++word;
        std::uint64_t bits = block->freeBits[word];
        for (; bits != 0 && taken > 0; --taken) {
          const std::size_t index = std::size_t{word} * 64 + static_cast<std::size_t>(std::countr_zero(bits));
          bits &= bits - 1;
          slots[filled++] = base + index * m_slotSize;
        }
        block->freeBits[word] = bits;
      }
      block->firstWord = word;
    }
  }

  // A slot of one of this store's blocks, on the owning thread.
  void giveBack(Block* block, void* slot) noexcept {
    // Offsets are below 2^16 and multiples of the slot size: the product gives the exact
    // quotient.
    const std::uint64_t offset = static_cast<std::uint64_t>(static_cast<char*>(slot) -
                                                            (reinterpret_cast<char*>(block) + kSlotsStart));
    const auto index = static_cast<std::uint32_t>((offset * m_reciprocal) >> 32);
    const std::uint32_t word = index / 64;
    const std::uint64_t bit = std::uint64_t{1} << (index % 64);
    if (index >= m_slotsPerBlock || index * m_slotSize != offset || (block->freeBits[word] & bit) != 0) std::abort();
    block->freeBits[word] |= bit;
    if (word < block->firstWord) block->firstWord = word;
    ++block->freeCount;
    if (block->listed) return;
    block->listed = true;
    block->nextWithRoom = m_withRoom;
    m_withRoom = block;
  }

  // A slot of one of this store's blocks, on another thread.
  void queueRemote(void* slot) noexcept {
    const std::lock_guard<std::mutex> lock(g_remoteLock);
    try {
      m_remote.push_back(slot);
    } catch (...) {
      // No memory to queue it: the slot stays unused rather than the process ending.
    }
  }

private:
  // The block to cut from once the current one is full: one with room, one with slots
  // other threads gave back, or a new one. Kept out of line: it runs once per block.
  [[gnu::noinline]] Block* nextBlock() {
    if (m_current != nullptr) m_current->listed = false;
    m_current = nullptr;
    if (m_withRoom == nullptr) takeRemote();
    Block* block = m_withRoom;
    if (block != nullptr) {
      m_withRoom = block->nextWithRoom;
    } else {
      block = newBlock();
    }
    block->listed = true;
    m_current = block;
    return block;
  }

  void takeRemote() {
    std::vector<void*> remote;
    {
      const std::lock_guard<std::mutex> lock(g_remoteLock);
      if (m_remote.empty()) return;
      remote.swap(m_remote);
    }
    for (void* slot : remote) giveBack(blockOf(slot), slot);
  }

  Block* newBlock() {
    auto* block = static_cast<Block*>(::operator new(kBlockSize, std::align_val_t{kBlockSize}));
    block->owner = this;
    block->nextWithRoom = nullptr;
    block->freeCount = m_slotsPerBlock;
    block->firstWord = 0;
    block->listed = false;
    for (std::size_t w = 0; w < kMaxWords; ++w) {
      const std::size_t first = w * 64;
      const std::size_t count = first >= m_slotsPerBlock ? 0 : std::min<std::size_t>(64, m_slotsPerBlock - first);
      block->freeBits[w] = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    }
    return block;
  }

  std::size_t m_slotSize;
  std::uint32_t m_slotsPerBlock;
  std::uint64_t m_reciprocal;
  Block* m_current = nullptr;
  Block* m_withRoom = nullptr;
  std::vector<void*> m_remote;

public:
  std::size_t slotSize() const { return m_slotSize; }
  // The next store in the list of stores whose thread ended.
  SlotStore* nextOrphan = nullptr;
};

// The stores of threads that ended, for the next thread that needs a store of their size:
// their blocks serve again instead of lying unused for good. Guarded by g_remoteLock;
// a plain pointer, so that it outlives every static object.
SlotStore* g_orphans = nullptr;

// This thread's stores, one per slot size in use; made (or taken over from an ended
// thread) on first use and never destroyed, since objects of static storage or of other
// threads may still give slots back to them. Read on every take and give-back, so kept in
// the thread's static block (a few words).
struct ThreadStores {
  // The program's pools use five sizes (records, fields, three array sizes); room is left
  // for a few more.
  static constexpr std::size_t kMaxSizes = 8;
  std::size_t sizes[kMaxSizes];
  SlotStore* stores[kMaxSizes];
};
thread_local ThreadStores t_stores __attribute__((tls_model("initial-exec")));

// When a thread that has stores ends, they join the orphans. Slots given back to them
// afterwards (by objects of other threads, or destroyed later in this one) are queued as
// for any store of another thread, and taken in by the thread that takes the store over.
struct StoreHandover {
  ~StoreHandover() {
    ThreadStores& mine = t_stores;
    const std::lock_guard<std::mutex> lock(g_remoteLock);
    for (std::size_t i = 0; i < ThreadStores::kMaxSizes; ++i) {
      if (mine.sizes[i] == 0) continue;
      mine.stores[i]->nextOrphan = g_orphans;
      g_orphans = mine.stores[i];
      mine.sizes[i] = 0;
      mine.stores[i] = nullptr;
    }
  }
};

// An ended thread's store of the size, taken out of the orphans; null when there is none.
SlotStore* adoptOrphan(std::size_t slotSize) {
  const std::lock_guard<std::mutex> lock(g_remoteLock);
  for (SlotStore** link = &g_orphans; *link != nullptr; link = &(*link)->nextOrphan) {
    SlotStore* store = *link;
    if (store->slotSize() != slotSize) continue;
    *link = store->nextOrphan;
    store->nextOrphan = nullptr;
    return store;
  }
  return nullptr;
}

// This thread's store of the size, found or made now when it has none and `make` is true
// (else null).
[[gnu::noinline]] SlotStore* newThreadStore(std::size_t slotSize, bool make) {
  ThreadStores& mine = t_stores;
  for (std::size_t i = 0; i < ThreadStores::kMaxSizes; ++i) {
    if (mine.sizes[i] != 0) continue;
    if (!make) return nullptr;
    thread_local StoreHandover handover;
    SlotStore* store = adoptOrphan(slotSize);
    mine.stores[i] = store != nullptr ? store : new SlotStore(slotSize);
    mine.sizes[i] = slotSize;
    return mine.stores[i];
  }
  if (make) throw std::bad_alloc();
  return nullptr;
}

SlotStore* threadStore(std::size_t slotSize, bool make) {
  const ThreadStores& mine = t_stores;
  for (std::size_t i = 0; i < ThreadStores::kMaxSizes; ++i)
    if (mine.sizes[i] == slotSize) return mine.stores[i];
  return newThreadStore(slotSize, make);
}

bool fitsSlots(std::size_t slotSize) {
  return slotSize >= PnDataSlotPool::kMinSlotSize && slotSize <= PnDataSlotPool::kMaxSlotSize;
}

}  // namespace

void* PnDataSlotPool::takeSlot() const {
  if (!fitsSlots(m_slotSize)) throw std::bad_alloc();
  return threadStore(m_slotSize, true)->take();
}

void PnDataSlotPool::takeSlots(void** slots, std::size_t count) const {
  if (!fitsSlots(m_slotSize)) throw std::bad_alloc();
  std::size_t filled = 0;
  try {
    threadStore(m_slotSize, true)->takeMany(slots, count, filled);
  } catch (...) {
    while (filled > 0) giveSlot(slots[--filled]);
    throw;
  }
}

void PnDataSlotPool::allocateMany(std::size_t size, void** storage, std::size_t count) const {
  if (usesSlotsFor(size)) {
    takeSlots(storage, count);
    return;
  }
  std::size_t made = 0;
  try {
    for (; made < count; ++made) storage[made] = ::operator new(size);
  } catch (...) {
    while (made > 0) ::operator delete(storage[--made], size);
    throw;
  }
}

void PnDataSlotPool::giveSlot(void* slot) const noexcept {
  if (slot == nullptr) return;
  Block* block = blockOf(slot);
  SlotStore* mine = threadStore(m_slotSize, false);
  if (block->owner == mine) {
    mine->giveBack(block, slot);
  } else {
    block->owner->queueRemote(slot);
  }
}
