// PnSpanWalk.h — the walk that keeps a spanning label's run joined: from its reference part along listed parts.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "ox/OxDbObjectId.h"

// Starting from the reference part the walk follows the network's connections depth
// first, from a pipe only to listed structures and from any other part only to listed
// pipes (each part's listed neighbours taken in list order), and notes the parts it
// reached in the order it reached them. The reference part itself is not among them: it
// may be reached again once from each neighbour, which is then already visited. A part
// that cannot be read adds no neighbours (it stays among the reached ones).
//
// The walk keeps an explicit stack, so a run of any length walks on the default stack.
// "Is it listed, where" and "was it reached" are answered by one flat table of the listed
// ids, and the stack's neighbour lists share one buffer, so a walk allocates a handful of
// times whatever the run's length.
class PnSpanWalk {
public:
  // Reads a part: the ids of the parts joined to it (appended to `connected`, which comes
  // empty) and whether it is a pipe; false when it cannot be read (no neighbours).
  using PartReader = std::function<bool(const OxDbObjectId& id, std::vector<OxDbObjectId>& connected, bool& isPipe)>;
  // Told of listed entries the walk may read soon, so that their memory can be fetched
  // early (a run larger than the caches otherwise stalls on every part): when the walk
  // enters the entry at place p of a list, `advance` is called for the entry at place
  // p + (stages - k) * kPrefetchStep with stage k, for each k below `stages`, so each
  // entry goes through the stages in order as the walk comes nearer. It must not change
  // anything the reader reads.
  struct Prefetch {
    std::function<void(const OxDbObjectId& id, int stage)> advance;
    int stages = 0;
  };
  static constexpr std::size_t kPrefetchStep = 3;

  PnSpanWalk(const OxDbObjectId& reference, const std::vector<OxDbObjectId>& pipes,
             const std::vector<OxDbObjectId>& structures);

  // Walks from the reference part; true when it reached any part besides it.
  bool run(const PartReader& read);
  bool run(const PartReader& read, const Prefetch& prefetch);
  // The ids reached, in the order reached (the reference part not among them).
  const std::vector<OxDbObjectId>& visited() const { return m_visited; }
  // The entries of `list` that were reached or are the reference part, in list order
  // (repeats kept).
  std::vector<OxDbObjectId> keepReached(const std::vector<OxDbObjectId>& list) const;

  // The label index sorts a label's dependencies by handle. A label's lists made in run
  // order mostly are in that order already: when each run of `ids` from `first` on (they
  // end at `runEnds`, in order, the last at the end) is, the runs are merged, so that the
  // index's sort meets them in order and walks a long run's ids in memory order. Other
  // lists are left as they are.
  static void mergeSortedRuns(std::vector<OxDbObjectId>& ids, std::size_t first, const std::vector<std::size_t>& runEnds);

  PnSpanWalk(const PnSpanWalk&) = delete;
  PnSpanWalk& operator=(const PnSpanWalk&) = delete;
  ~PnSpanWalk();

private:
  static constexpr std::uint32_t kReached = 0x80000000U;
  static constexpr std::uint32_t kUnlisted = kReached - 1;
  // One listed id: its first place in each list, and (kReached in structureAt) whether the
  // walk reached it. Sixteen bytes, so that the table of a long run stays in the caches.
  struct Slot {
    const OxDbStub* key = nullptr;
    std::uint32_t pipeAt = kUnlisted;
    std::uint32_t structureAt = kUnlisted;
    std::uint32_t structurePlace() const { return structureAt & ~kReached; }
    bool reached() const { return (structureAt & kReached) != 0; }
  };

  Slot* find(const OxDbObjectId& id);
  const Slot* find(const OxDbObjectId& id) const;
  Slot& insert(const OxDbObjectId& id);
  // Asks the processor for the table line where the id's lookup starts; the loops over a
  // list do so a few entries ahead, so that a long run's table lookups overlap.
  static constexpr std::size_t kTableAhead = 8;
  void fetchSlotOf(const OxDbObjectId& id) const {
    if (id.stub() != nullptr) __builtin_prefetch(&m_slots[hashOf(id.stub()) & m_mask]);
  }
  static std::size_t hashOf(const OxDbStub* key);
  // Advances the entries ahead of the slot's list places (and fetches their table slots,
  // which the walk looks up when it gets there).
  void prefetchAhead(const Slot* slot, const Prefetch& prefetch) const;

  OxDbObjectId m_reference;
  const std::vector<OxDbObjectId>& m_pipes;
  const std::vector<OxDbObjectId>& m_structures;
  // Each frame of the stack is a part being walked and how far through its listed
  // neighbours, which lie in `pending` from `first` on (above its parent's).
  struct Frame {
    std::size_t first = 0;
    std::size_t next = 0;
  };
  // The walk's working memory. It is the thread's spare one when that is free (walks run
  // one after the other; one inside another makes its own), so a walk of a long run does
  // not fault in fresh pages every time.
  struct Memory {
    // Open addressing over the ids' stubs (the null id is never a key), under two thirds
    // full.
    std::vector<Slot> slots;
    std::vector<OxDbObjectId> visited;
    std::vector<Frame> stack;
    std::vector<OxDbObjectId> pending;
    std::vector<OxDbObjectId> connected;
    std::vector<std::pair<std::uint32_t, OxDbObjectId>> found;
  };
  static Memory& spareMemory();

  Memory m_memory;
  std::vector<Slot>& m_slots = m_memory.slots;
  std::size_t m_mask = 0;
  std::vector<OxDbObjectId>& m_visited = m_memory.visited;
};
