// OxDbObjectStorage.cpp — size classes cut from runs of kept blocks, one cutting block per thread.
#include "ox/OxDbObjectStorage.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <mutex>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kBlockSize = std::size_t{2} << 20;
// Each size class cuts its slots from a run of this many bytes of the block, so that the
// objects of one class made one after another lie side by side whatever else is made
// between them: walking a drawing's objects of one kind then reads memory in a row (what the
// processor fetches ahead best) instead of stepping over every other object made with them.
constexpr std::size_t kRunSize = std::size_t{64} << 10;
static_assert(kBlockSize % kRunSize == 0 && kRunSize >= 16 * OxDbObjectStorage::kMaxSize);
// Class c holds slots of (c + 1) * kGranule bytes.
constexpr std::size_t kClasses = OxDbObjectStorage::kMaxSize / OxDbObjectStorage::kGranule;

struct FreeSlot {
  FreeSlot* next;
};

std::size_t classOf(std::size_t size) { return (size - 1) / OxDbObjectStorage::kGranule; }
std::size_t slotBytes(std::size_t cls) { return (cls + 1) * OxDbObjectStorage::kGranule; }

// One thread's cutting block, the run each class cuts from and its free slots.
// Zero-initialised thread-local data, so that reaching it costs no guard; what a thread
// must do when it ends is done by ThreadEnd.
struct ThreadStorage {
  char* next;
  char* end;
  char* runNext[kClasses];
  char* runEnd[kClasses];
  FreeSlot* free[kClasses];
  // Bytes this thread gave out less those it took back (a slot given back on another
  // thread counts there): only the sum over the threads means anything.
  std::atomic<std::ptrdiff_t> inUse;
  ThreadStorage* nextThread;
  bool registered;
  // Set once the thread's end was handled: objects deleted later on it (by other
  // thread-local objects) keep their slots here, out of the list of threads.
  bool ended;
};
thread_local ThreadStorage t_storage __attribute__((tls_model("initial-exec")));

// Guards the blocks taken, the slots of ended threads and the list of threads. Plain data
// of static storage, so that it outlives every object that may still be deleted at exit.
std::mutex g_lock;
std::size_t g_reserved = 0;
FreeSlot* g_orphans[kClasses] = {};
std::ptrdiff_t g_endedInUse = 0;
ThreadStorage* g_threads = nullptr;

// Hands a thread's free slots and count over when the thread ends.
struct ThreadEnd {
  ~ThreadEnd() {
    ThreadStorage& mine = t_storage;
    const std::lock_guard<std::mutex> lock(g_lock);
    for (std::size_t c = 0; c < kClasses; ++c) {
      FreeSlot* slot = mine.free[c];
      while (slot != nullptr) {
        FreeSlot* after = slot->next;
        slot->next = g_orphans[c];
        g_orphans[c] = slot;
        slot = after;
      }
      mine.free[c] = nullptr;
    }
    g_endedInUse += mine.inUse.exchange(0, std::memory_order_relaxed);
    for (ThreadStorage** link = &g_threads; *link != nullptr; link = &(*link)->nextThread) {
      if (*link != &mine) continue;
      *link = mine.nextThread;
      break;
    }
    mine.registered = false;
    mine.ended = true;
  }
};

// A new block aligned to its size (so the system can back it with one huge page); null
// when there is no memory.
char* newBlock() {
  const std::size_t span = 2 * kBlockSize;
  void* mapped = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kBlockSize - 1) & ~(std::uintptr_t{kBlockSize} - 1);
  if (aligned > start) ::munmap(mapped, aligned - start);
  const std::uintptr_t tail = aligned + kBlockSize;
  if (tail < start + span) ::munmap(reinterpret_cast<void*>(tail), start + span - tail);
  ::madvise(reinterpret_cast<void*>(aligned), kBlockSize, MADV_HUGEPAGE);  // a hint only
  return reinterpret_cast<char*>(aligned);
}

// Enters the thread in the list of threads (under g_lock).
void registerThread(ThreadStorage& mine) {
  if (mine.registered || mine.ended) return;
  thread_local ThreadEnd end;
  mine.registered = true;
  mine.nextThread = g_threads;
  g_threads = &mine;
}

[[gnu::noinline]] void registerThreadLocked(ThreadStorage& mine) {
  const std::lock_guard<std::mutex> lock(g_lock);
  registerThread(mine);
}

// A slot of the class when the thread has no free one and the class's run too little
// room: the free slots of ended threads, or a new run cut from the thread's block (a new
// block when that is used up). The rest of the old run (less than one slot of the class)
// is left unused. Null when there is no memory.
[[gnu::noinline]] void* refill(ThreadStorage& mine, std::size_t cls) {
  const std::lock_guard<std::mutex> lock(g_lock);
  registerThread(mine);
  if (FreeSlot* adopted = g_orphans[cls]) {
    g_orphans[cls] = nullptr;
    mine.free[cls] = adopted->next;
    return adopted;
  }
  if (mine.next == mine.end) {
    char* block = newBlock();
    if (block == nullptr) return nullptr;
    g_reserved += kBlockSize;
    mine.next = block;
    mine.end = block + kBlockSize;
  }
  char* run = mine.next;
  mine.next += kRunSize;
  mine.runNext[cls] = run + slotBytes(cls);
  mine.runEnd[cls] = run + kRunSize;
  return run;
}

void* take(std::size_t size) noexcept {
  const std::size_t cls = classOf(size);
  ThreadStorage& mine = t_storage;
  void* slot = mine.free[cls];
  if (slot != nullptr) {
    mine.free[cls] = mine.free[cls]->next;
  } else if (static_cast<std::size_t>(mine.runEnd[cls] - mine.runNext[cls]) >= slotBytes(cls)) {
    slot = mine.runNext[cls];
    mine.runNext[cls] += slotBytes(cls);
  } else {
    slot = refill(mine, cls);
    if (slot == nullptr) return nullptr;
  }
  mine.inUse.store(mine.inUse.load(std::memory_order_relaxed) + static_cast<std::ptrdiff_t>(slotBytes(cls)),
                   std::memory_order_relaxed);
  return slot;
}

bool pooled(std::size_t size) { return kPooled && size != 0 && size <= OxDbObjectStorage::kMaxSize; }

}  // namespace

void* OxDbObjectStorage::allocate(std::size_t size) {
  if (!pooled(size)) return ::operator new(size);
  void* slot = take(size);
  if (slot == nullptr) throw std::bad_alloc();
  return slot;
}

void* OxDbObjectStorage::allocate(std::size_t size, const std::nothrow_t&) noexcept {
  if (!pooled(size)) return ::operator new(size, std::nothrow);
  return take(size);
}

void OxDbObjectStorage::release(void* memory, std::size_t size) noexcept {
  if (memory == nullptr) return;
  if (!pooled(size)) {
    ::operator delete(memory, size);
    return;
  }
  const std::size_t cls = classOf(size);
  ThreadStorage& mine = t_storage;
  if (!mine.registered && !mine.ended) [[unlikely]]
    registerThreadLocked(mine);
  auto* slot = static_cast<FreeSlot*>(memory);
  slot->next = mine.free[cls];
  mine.free[cls] = slot;
  mine.inUse.store(mine.inUse.load(std::memory_order_relaxed) - static_cast<std::ptrdiff_t>(slotBytes(cls)),
                   std::memory_order_relaxed);
}

bool OxDbObjectStorage::cutsFromBlocks() { return kPooled; }

std::size_t OxDbObjectStorage::bytesInUse() {
  const std::lock_guard<std::mutex> lock(g_lock);
  std::ptrdiff_t sum = g_endedInUse;
  for (const ThreadStorage* thread = g_threads; thread != nullptr; thread = thread->nextThread)
    sum += thread->inUse.load(std::memory_order_relaxed);
  return sum > 0 ? static_cast<std::size_t>(sum) : 0;
}

std::size_t OxDbObjectStorage::bytesReserved() {
  const std::lock_guard<std::mutex> lock(g_lock);
  return g_reserved;
}
