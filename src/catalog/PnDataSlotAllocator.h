// PnDataSlotAllocator.h — an allocator that keeps the small arrays of records in pooled slots.
#pragma once
#include <cstddef>
#include <new>
#include <type_traits>

// Storage for an array of up to 256 bytes; larger arrays come from the heap. For the
// allocator below; `bytes` on release is the size asked for.
void* allocateSlotArray(std::size_t bytes);
void releaseSlotArray(void* storage, std::size_t bytes) noexcept;

// Arrays of up to 256 bytes (a row's field array: a row id and a few dozen columns) live
// in slots of 64, 128 or 256 bytes (PnDataSlotPool), larger ones on the heap. Every such
// allocator equals every other: storage may be given back through any of them.
template <typename T>
class PnDataSlotAllocator {
public:
  using value_type = T;
  using is_always_equal = std::true_type;

  PnDataSlotAllocator() noexcept = default;
  template <typename U>
  PnDataSlotAllocator(const PnDataSlotAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(allocateSlotArray(count * sizeof(T)));
  }
  void deallocate(T* storage, std::size_t count) noexcept { releaseSlotArray(storage, count * sizeof(T)); }

  template <typename U>
  friend bool operator==(const PnDataSlotAllocator&, const PnDataSlotAllocator<U>&) noexcept {
    return true;
  }
};
