// OxDbObjectStorage.h — storage for database objects and their implementation objects, cut from large blocks.
#pragma once
#include <cstddef>
#include <new>

// A drawing holds its objects by the hundred thousand, and opening one makes them all in
// a row. Asked for each on its own, the heap spends more on them than the reading does,
// and gives memory back when a drawing closes, so the next one touches fresh pages again.
// Here objects of up to kMaxSize bytes are cut, in size classes of kGranule bytes, from
// blocks of 2 MB taken once (on huge pages where the system gives them) and kept for reuse;
// each class cuts from a run of its own, so objects of one kind made in turn lie in a row.
// A slot given back serves the next object of its class. Each thread cuts from its own
// block and keeps its own free slots; a slot may be given back on any thread, and the free
// slots of a thread that ends pass to the next thread that needs a slot of their class.
//
// A sanitizer build takes every object from the heap, so that the sanitizer sees each one
// as a block of its own.
class OxDbObjectStorage {
public:
  static constexpr std::size_t kGranule = 16;
  static constexpr std::size_t kMaxSize = 2048;

  // Storage for an object of `size` bytes; raises std::bad_alloc as operator new does.
  static void* allocate(std::size_t size);
  // The same, null when there is no memory.
  static void* allocate(std::size_t size, const std::nothrow_t&) noexcept;
  // Gives back what allocate(size) gave; null does nothing.
  static void release(void* memory, std::size_t size) noexcept;

  // False in a sanitizer build, where every object comes from the heap.
  static bool cutsFromBlocks();
  // Bytes of the slots given out and not given back (objects of kMaxSize bytes or less),
  // and of the blocks taken from the system.
  static std::size_t bytesInUse();
  static std::size_t bytesReserved();

  // The base of the classes whose objects are stored here: database objects and their
  // implementation objects. Objects of more than the usual alignment come from the heap.
  class Stored {
  public:
    static void* operator new(std::size_t size) { return allocate(size); }
    static void* operator new(std::size_t size, const std::nothrow_t& tag) noexcept { return allocate(size, tag); }
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* memory, std::size_t size) noexcept { release(memory, size); }
    static void operator delete(void* memory, std::size_t size, std::align_val_t align) noexcept {
      ::operator delete(memory, size, align);
    }
    // Only when a constructor throws after a nothrow new: the slot's size is not known
    // here, and the slot is not used again.
    static void operator delete(void*, const std::nothrow_t&) noexcept {}
  };
};
