// PnSpanWalk.cpp — the depth-first walk of a run on an explicit stack.
#include "labels/PnSpanWalk.h"

#include <algorithm>
#include <bit>
#include <utility>

// Walks a run of joined parts from a reference part and filters lists down to what the walk
// reached. The constructor builds a hash table of the listed ids; run looks neighbours up in it,
// marks the entries it reaches and records them in m_visited, and keepReached relies on those
// marks, so it belongs after run. The buffers come from a per-thread spare and may go back to it
// on destruction. mergeSortedRuns stands apart and uses none of this state.
std::size_t PnSpanWalk::hashOf(const OxDbStub* key) {
  const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
  return static_cast<std::size_t>(((bits >> 3) * 0x9E3779B97F4A7C15ULL) >> 20);
}

PnSpanWalk::PnSpanWalk(const OxDbObjectId& reference, const std::vector<OxDbObjectId>& pipes,
                       const std::vector<OxDbObjectId>& structures)
    : m_reference(reference), m_pipes(pipes), m_structures(structures) {
  // A power of two lets m_mask stand in for a modulo, and having more slots than keys ends each
  // probe at an empty one: 10 pipes and 11 structures give 63 / 2 + 2 = 33, hence 64 slots; two
  // empty lists still give 2.
  const std::size_t capacity = std::bit_ceil((3 * (pipes.size() + structures.size())) / 2 + 2);
  // Leaves empty buffers in the spare, so a walk started inside this one shares nothing with it.
  // m_slots and m_visited refer to members of m_memory, so they stay valid across the swap.
  std::swap(m_memory, spareMemory());
  m_slots.assign(capacity, Slot());
  m_mask = capacity - 1;
  // Each id's first place in each list: later repeats are walked as the first.
  for (std::size_t i = pipes.size(); i-- > 0;) {
    if (i >= kTableAhead) fetchSlotOf(pipes[i - kTableAhead]);
    // Counting down writes the smallest index last: for the list A, B, A the entry of A gets 2 and
    // then 0.
    if (!pipes[i].isNull()) insert(pipes[i]).pipeAt = static_cast<std::uint32_t>(i);
  }
  for (std::size_t i = structures.size(); i-- > 0;) {
    if (i >= kTableAhead) fetchSlotOf(structures[i - kTableAhead]);
    if (!structures[i].isNull()) insert(structures[i]).structureAt = static_cast<std::uint32_t>(i);
  }
}

PnSpanWalk::~PnSpanWalk() {
  Memory& spare = spareMemory();
  // The memory with the larger table stays as the spare; the other is freed with this object.
  if (spare.slots.capacity() < m_slots.capacity()) std::swap(spare, m_memory);
}

PnSpanWalk::Memory& PnSpanWalk::spareMemory() {
  static thread_local Memory spare;
  return spare;
}

PnSpanWalk::Slot* PnSpanWalk::find(const OxDbObjectId& id) {
  return const_cast<Slot*>(std::as_const(*this).find(id));
}

const PnSpanWalk::Slot* PnSpanWalk::find(const OxDbObjectId& id) const {
  const OxDbStub* key = id.stub();
  if (key == nullptr) return nullptr;
  // Keys are not removed one by one, so the first empty slot on the probe path proves the id is
  // absent.
  for (std::size_t at = hashOf(key) & m_mask;; at = (at + 1) & m_mask) {
    const Slot& slot = m_slots[at];
    if (slot.key == key) return &slot;
    if (slot.key == nullptr) return nullptr;
  }
}

// The id must not be null, since a null key is what marks a slot as empty.
PnSpanWalk::Slot& PnSpanWalk::insert(const OxDbObjectId& id) {
  const OxDbStub* key = id.stub();
  for (std::size_t at = hashOf(key) & m_mask;; at = (at + 1) & m_mask) {
    Slot& slot = m_slots[at];
    if (slot.key == nullptr) slot.key = key;
    if (slot.key == key) return slot;
  }
}

void PnSpanWalk::prefetchAhead(const Slot* slot, const Prefetch& prefetch) const {
  const auto ahead = [&](const std::vector<OxDbObjectId>& list, std::uint32_t place) {
    if (place == kUnlisted) return;
    for (int stage = 0; stage < prefetch.stages; ++stage) {
      // With two stages and the walk at place 10, stage 0 goes to the entry at 16 and stage 1 to
      // the one at 13; entry 16 gets its stage 1 when the walk is at 13.
      const std::size_t at = place + static_cast<std::size_t>(prefetch.stages - stage) * kPrefetchStep;
      if (at >= list.size()) continue;
      if (stage == 0) fetchSlotOf(list[at]);
      prefetch.advance(list[at], stage);
    }
  };
  ahead(m_pipes, slot->pipeAt);
  ahead(m_structures, slot->structurePlace());
}

bool PnSpanWalk::run(const PartReader& read) { return run(read, Prefetch()); }

bool PnSpanWalk::run(const PartReader& read, const Prefetch& prefetch) {
  m_visited.clear();
  std::vector<Frame>& stack = m_memory.stack;
  std::vector<OxDbObjectId>& pending = m_memory.pending;
  std::vector<OxDbObjectId>& connected = m_memory.connected;
  std::vector<std::pair<std::uint32_t, OxDbObjectId>>& found = m_memory.found;
  stack.clear();
  pending.clear();
  const auto enter = [&](const OxDbObjectId& id) {
    Slot* slot = find(id);
    if (slot != nullptr && slot->reached()) return;
    if (id != m_reference) {
      m_visited.push_back(id);
      slot->structureAt |= kReached;  // only listed ids are entered besides the reference part
    }
    if (prefetch.stages > 0 && slot != nullptr) prefetchAhead(slot, prefetch);
    const std::size_t first = pending.size();
    // The frame goes on before the part is read, so an unreadable part leaves an empty frame that
    // the loop below simply pops.
    stack.push_back({first, first});
    connected.clear();
    bool isPipe = false;
    if (!read(id, connected, isPipe)) return;
    // The listed neighbours in list order, each once.
    found.clear();
    for (const OxDbObjectId& joined : connected)
      if (const Slot* candidate = find(joined)) {
        const std::uint32_t place = isPipe ? candidate->structurePlace() : candidate->pipeAt;
        if (place != kUnlisted) found.emplace_back(place, joined);
      }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    found.erase(std::unique(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                found.end());
    for (const auto& entry : found) pending.push_back(entry.second);
  };
  enter(m_reference);
  while (!stack.empty()) {
    Frame& top = stack.back();
    // Finished children have already cut their entries off, so the top frame's neighbours end
    // exactly where the buffer ends.
    if (top.next == pending.size()) {
      pending.resize(top.first);
      stack.pop_back();
      continue;
    }
    // Copied, and the index advanced first, because enter may reallocate both pending and the
    // stack, leaving top dangling.
    const OxDbObjectId next = pending[top.next++];
    enter(next);
  }
  return !m_visited.empty();
}

std::vector<OxDbObjectId> PnSpanWalk::keepReached(const std::vector<OxDbObjectId>& list) const {
  std::vector<OxDbObjectId> kept;
  kept.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i + kTableAhead < list.size()) fetchSlotOf(list[i + kTableAhead]);
    const OxDbObjectId& id = list[i];
    const Slot* slot = find(id);
    // The reference part carries no reached mark, so it is matched by id, and kept only if the
    // walk got beyond it.
    if ((slot != nullptr && slot->reached()) || (id == m_reference && !m_visited.empty())) kept.push_back(id);
  }
  return kept;
}

void PnSpanWalk::mergeSortedRuns(std::vector<OxDbObjectId>& ids, std::size_t first,
                                 const std::vector<std::size_t>& runEnds) {
  const auto at = [&](std::size_t place) { return ids.begin() + static_cast<std::ptrdiff_t>(place); };
  std::size_t start = first;
  for (const std::size_t end : runEnds) {
    // Every run is checked before anything moves, so one unsorted run leaves the whole list
    // untouched.
    if (!std::is_sorted(at(start), at(end))) return;
    start = end;
  }
  std::size_t merged = first;  // [first, merged) is in order
  for (const std::size_t end : runEnds) {
    std::inplace_merge(at(first), at(merged), at(end));
    merged = end;
  }
}
