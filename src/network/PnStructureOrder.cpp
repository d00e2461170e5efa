// PnStructureOrder.cpp — the blocked list, insertion by running minima, and the stable re-sort.
#include "network/PnStructureOrder.h"

#include <algorithm>
#include <limits>

#include "pnv/PnGeUtils.h"

namespace {

// Stores a list of ids in blocks and keeps three things in step with them: how often each id
// occurs, the total size and a flat copy for reading. Insertion walks the lowest elevations of the
// blocks to find its place, which needs the elevations looked up beforehand; re-sorting looks them
// up anew, and replacing the list drops them. A change to the blocks has to mark the flat copy
// stale and correct the counts, or ids() and contains() would disagree with the blocks. Infinity
// marks an id without an elevation, so it never lowers a minimum.
constexpr double kDidNotOpen = std::numeric_limits<double>::infinity();
// Blocks are split when they reach twice this size.
constexpr std::size_t kBlockSize = 256;

}  // namespace

// The returned reference is to the shared flat copy. The first call after a change refills it in
// place, so a caller that keeps the result across changes needs its own copy.
const std::vector<OxDbObjectId>& PnStructureOrder::ids() const {
  if (!m_flatValid) {
    m_flat.clear();
    m_flat.reserve(m_size);
    for (const Block& block : m_blocks)
      for (const Entry& entry : block.entries) m_flat.push_back(entry.id);
    m_flatValid = true;
  }
  return m_flat;
}

std::vector<OxDbObjectId> PnStructureOrder::validIds() const {
  std::vector<OxDbObjectId> valid;
  valid.reserve(m_size);
  for (const Block& block : m_blocks)
    for (const Entry& entry : block.entries)
      if (entry.id.isValid()) valid.push_back(entry.id);
  return valid;
}

void PnStructureOrder::uncount(const OxDbObjectId& id) {
  const auto it = m_counts.find(id);
  if (it != m_counts.end() && --it->second == 0) m_counts.erase(it);
}

double PnStructureOrder::minimumOf(const Block& block) {
  double minimum = kDidNotOpen;
  for (const Entry& entry : block.entries) minimum = std::min(minimum, entry.elevation);
  return minimum;
}

void PnStructureOrder::rebuild(const std::vector<Entry>& entries) {
  rebuildBlocks(entries);
  m_counts.clear();
  for (const Entry& entry : entries) count(entry.id);
}

// Leaves the counts alone, which lets resort keep them and subtract just the dropped ids. A list
// of 600 entries becomes blocks of 256, 256 and 88; an empty one gives no block.
void PnStructureOrder::rebuildBlocks(const std::vector<Entry>& entries) {
  m_blocks.clear();
  m_size = entries.size();
  for (std::size_t begin = 0; begin < entries.size(); begin += kBlockSize) {
    Block block;
    block.entries.assign(entries.begin() + static_cast<std::ptrdiff_t>(begin),
                         entries.begin() + static_cast<std::ptrdiff_t>(std::min(entries.size(), begin + kBlockSize)));
    block.minimum = minimumOf(block);
    m_blocks.push_back(std::move(block));
  }
  m_flatValid = false;
}

void PnStructureOrder::assign(const std::vector<OxDbObjectId>& ids) {
  std::vector<Entry> entries;
  entries.reserve(ids.size());
  for (const OxDbObjectId& id : ids) entries.push_back({id, kDidNotOpen});
  rebuild(entries);
  m_cacheValid = false;
}

void PnStructureOrder::clear() {
  rebuild({});
  m_cacheValid = false;
}

void PnStructureOrder::buildCache(const ElevationOf& elevationOf) {
  for (Block& block : m_blocks) {
    for (Entry& entry : block.entries) {
      double elevation = 0.0;
      entry.elevation = elevationOf(entry.id, elevation) ? elevation : kDidNotOpen;
    }
    block.minimum = minimumOf(block);
  }
  m_cacheValid = true;
}

void PnStructureOrder::insertByElevation(const OxDbObjectId& id, const ElevationOf& elevationOf) {
  // An empty list has no last block to fall back on below. The id is stored without its elevation,
  // and the cleared cache flag makes the next insertion look it up.
  if (m_size == 0) {
    rebuild({{id, kDidNotOpen}});
    m_cacheValid = false;
    return;
  }
  if (contains(id)) return;
  double elevation = 0.0;
  if (!elevationOf(id, elevation)) return;
  if (!m_cacheValid) buildCache(elevationOf);
  // The first position whose running minimum the new elevation is fuzzily above: the
  // entries after it keep their running minimum, since the new one is above each.
  auto above = [elevation](double minimum) { return PnGeUtils::fuzzyGreaterThan(elevation, minimum); };
  // When no running minimum is low enough, the id goes to the end of the last block. For 30, 20,
  // 10 a new 15 is first above the running minimum at 10 and gives 30, 20, 15, 10; a new 20 lands
  // behind the old 20.
  std::size_t blockIndex = m_blocks.size() - 1;
  std::size_t offset = m_blocks.back().entries.size();
  double running = kDidNotOpen;
  for (std::size_t b = 0; b < m_blocks.size(); ++b) {
    if (!above(std::min(running, m_blocks[b].minimum))) {
      running = std::min(running, m_blocks[b].minimum);
      continue;
    }
    // The block's own minimum passed the test, so the walk meets a fitting entry before the block
    // ends.
    const std::vector<Entry>& entries = m_blocks[b].entries;
    std::size_t e = 0;
    while (e < entries.size() && !above(running = std::min(running, entries[e].elevation))) ++e;
    blockIndex = b;
    offset = e;
    break;
  }
  Block& block = m_blocks[blockIndex];
  block.entries.insert(block.entries.begin() + static_cast<std::ptrdiff_t>(offset), Entry{id, elevation});
  block.minimum = std::min(block.minimum, elevation);
  if (block.entries.size() >= 2 * kBlockSize) {
    Block second;
    second.entries.assign(block.entries.begin() + static_cast<std::ptrdiff_t>(kBlockSize), block.entries.end());
    block.entries.resize(kBlockSize);
    block.minimum = minimumOf(block);
    second.minimum = minimumOf(second);
    // Inserting can move the blocks in memory, so the reference to the first half is not used
    // after this point.
    m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(blockIndex + 1), std::move(second));
  }
  count(id);
  ++m_size;
  m_flatValid = false;
}

bool PnStructureOrder::remove(const OxDbObjectId& id) {
  if (!contains(id)) return false;
  for (std::size_t b = 0; b < m_blocks.size(); ++b) {
    std::vector<Entry>& entries = m_blocks[b].entries;
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.id == id; });
    if (it == entries.end()) continue;
    entries.erase(it);
    // Empty blocks are dropped, so the last block of a list that has entries is never an empty
    // one.
    if (entries.empty()) m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(b));
    else m_blocks[b].minimum = minimumOf(m_blocks[b]);
    uncount(id);
    --m_size;
    m_flatValid = false;
    return true;
  }
  return false;
}

void PnStructureOrder::resort(const ElevationOf& elevationOf) {
  struct Sorted {
    Entry entry;
    std::size_t listPosition;
  };
  std::vector<Sorted> sorted;
  sorted.reserve(m_size);
  std::vector<OxDbObjectId> dropped;
  for (const Block& block : m_blocks)
    for (const Entry& entry : block.entries) {
      double elevation = 0.0;
      if (elevationOf(entry.id, elevation)) sorted.push_back({{entry.id, elevation}, sorted.size()});
      else dropped.push_back(entry.id);
    }
  // Highest first; then every run of neighbours within the tolerance of each other goes
  // back to list order, so fuzzily equal elevations keep the order they had.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Sorted& a, const Sorted& b) { return a.entry.elevation > b.entry.elevation; });
  // Runs are chained from neighbour to neighbour: if the tolerance were 0.1, then 10.00, 9.95 and
  // 9.88 would form one run although its ends differ by 0.12.
  for (std::size_t begin = 0; begin < sorted.size();) {
    std::size_t end = begin + 1;
    while (end < sorted.size() && PnGeUtils::fuzzyEqual(sorted[end - 1].entry.elevation, sorted[end].entry.elevation))
      ++end;
    if (end - begin > 1)
      std::sort(sorted.begin() + static_cast<std::ptrdiff_t>(begin), sorted.begin() + static_cast<std::ptrdiff_t>(end),
                [](const Sorted& a, const Sorted& b) { return a.listPosition < b.listPosition; });
    begin = end;
  }
  std::vector<Entry> entries;
  entries.reserve(sorted.size());
  for (const Sorted& item : sorted) entries.push_back(item.entry);
  rebuildBlocks(entries);
  // The counts fall by one per lost entry, so an id that was listed twice and no longer opens
  // leaves the counts altogether.
  for (const OxDbObjectId& id : dropped) uncount(id);
  m_cacheValid = true;
}
