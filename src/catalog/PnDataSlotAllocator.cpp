// PnDataSlotAllocator.cpp — the slot pools behind the small arrays of records.
#include "catalog/PnDataSlotAllocator.h"

#include "catalog/PnDataSlotPool.h"

namespace {

constexpr PnDataSlotPool kSmallArrays(64);
constexpr PnDataSlotPool kMiddleArrays(128);
constexpr PnDataSlotPool kLargeArrays(256);

// The pool of the smallest slots that hold `bytes`; null past the largest.
const PnDataSlotPool* poolFor(std::size_t bytes) {
  if (bytes <= 64) return &kSmallArrays;
  if (bytes <= 128) return &kMiddleArrays;
  if (bytes <= 256) return &kLargeArrays;
  return nullptr;
}

}  // namespace

void* allocateSlotArray(std::size_t bytes) {
  const PnDataSlotPool* pool = poolFor(bytes);
  return pool != nullptr ? pool->allocate(pool->slotSize()) : ::operator new(bytes);
}

void releaseSlotArray(void* storage, std::size_t bytes) noexcept {
  const PnDataSlotPool* pool = poolFor(bytes);
  if (pool != nullptr) {
    pool->release(storage, pool->slotSize());
  } else {
    ::operator delete(storage, bytes);
  }
}
