// PnDataSlotPool.h — slots of one size for the small objects catalog tables hold by the thousand.
#pragma once
#include <cstddef>
#include <cstdint>
#include <new>

// Where fields and records live: a table read makes one field per cell, and taking a slot
// costs a few instructions where the heap, asked for tens of thousands of small blocks in
// a row, costs many more. Slots are cut from 64 KB blocks owned by the thread that made
// them; each block keeps a bitmap of its free slots and hands out the lowest free one, so
// a table read after another was dropped writes its objects in address order, as into
// fresh memory, whatever order the old ones were deleted in. A slot given back on another
// thread is queued for its owner, and the stores of a thread that ends pass to the next
// thread that needs slots of their size. Blocks are kept for reuse, never handed back to the
// system, so an object may be deleted at any time, from any thread, even while the
// process ends.
//
// allocate and release serve operator new and delete: a request of another size (an
// object of a derived class) goes to the heap, and so does every request of a sanitizer
// build, so that the sanitizer sees each object as a block of its own. takeSlot and
// giveSlot always use the slots.
class PnDataSlotPool {
public:
  explicit constexpr PnDataSlotPool(std::size_t slotSize) : m_slotSize(slotSize) {}
  PnDataSlotPool(const PnDataSlotPool&) = delete;
  PnDataSlotPool& operator=(const PnDataSlotPool&) = delete;

  // Storage for an object of `size` bytes; raises std::bad_alloc as operator new does.
  void* allocate(std::size_t size) const {
    if (usesSlotsFor(size)) return takeSlot();
    return ::operator new(size);
  }
  // Gives back what allocate(size) gave; null does nothing.
  void release(void* memory, std::size_t size) const noexcept {
    if (usesSlotsFor(size)) {
      giveSlot(memory);
      return;
    }
    ::operator delete(memory, size);
  }

  // Storage for `count` objects of `size` bytes, what `count` calls of allocate(size)
  // would give (a reader making thousands of objects takes them in batches). On failure
  // nothing is kept and std::bad_alloc is raised.
  void allocateMany(std::size_t size, void** storage, std::size_t count) const;

  std::size_t slotSize() const { return m_slotSize; }

  // A slot of the pool's size, aligned for any object of that size.
  void* takeSlot() const;
  // `count` slots at once, lowest free first as takeSlot takes them.
  void takeSlots(void** slots, std::size_t count) const;
  // Gives back a slot takeSlot gave; null does nothing. A slot given back twice ends the
  // process (as the heap does when it sees a block freed twice).
  void giveSlot(void* slot) const noexcept;

  // The slot sizes served: a block holds at least a few dozen slots, and a slot a pointer.
  static constexpr std::size_t kMinSlotSize = 16;
  static constexpr std::size_t kMaxSlotSize = 1024;

private:
#if defined(__SANITIZE_ADDRESS__)
  static constexpr bool kObjectsInSlots = false;
#else
  static constexpr bool kObjectsInSlots = true;
#endif

  bool usesSlotsFor(std::size_t size) const {
    return kObjectsInSlots && size == m_slotSize && size >= kMinSlotSize && size <= kMaxSlotSize;
  }

  std::size_t m_slotSize;
};
