// PnvClassRecords.cpp — class blocks and per-drawing records.
#include "pnv/PnvClassRecords.h"

#include <algorithm>
#include <map>
#include <memory>

#include "ox/OxRxClass.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvDatabaseRecords.h"

namespace {

// Lists the attribute ids a class answers, through records held per drawing. Classes first
// register a block or an explicit id list by name, process-wide; obtain then builds a drawing's
// record from that on first request and returns the same one afterwards. A block record filters
// the attribute registry on each call, while a list record carries its own copy of the ids.
constexpr std::uint32_t kBlockMask = 0x00FFFF00;
constexpr int kBlockShift = 8;

std::map<std::wstring, std::uint32_t>& blocks() {
  static std::map<std::wstring, std::uint32_t> byClass;
  return byClass;
}

std::map<std::wstring, std::vector<std::uint32_t>>& idLists() {
  static std::map<std::wstring, std::vector<std::uint32_t>> byClass;
  return byClass;
}

PnvDatabaseRecords<std::map<std::wstring, std::unique_ptr<PnvClassRecord>>>& records() {
  static auto* all = new PnvDatabaseRecords<std::map<std::wstring, std::unique_ptr<PnvClassRecord>>>;
  return *all;
}

}  // namespace

std::vector<std::uint32_t> PnvClassRecord::attributeIds(std::uint32_t kindFilter) const {
  std::vector<std::uint32_t> ids;
  // Block 0 marks a record built from an id list, so 0 cannot serve as a real block number here.
  if (m_block == 0) {
    for (const std::uint32_t id : m_ids)
      if (kindFilter == 0 || PnAttribute::kindOf(id) == kindFilter) ids.push_back(id);
    return ids;
  }
  for (const std::uint32_t id : PnvAttributeRegistry::instance().ids()) {
    // The block is the middle 16 bits of the id: 0x00123405 masks to 0x00123400 and shifts to
    // 0x1234. The top and bottom bytes play no part in the match.
    if (((id & kBlockMask) >> kBlockShift) != m_block) continue;
    if (kindFilter != 0 && PnAttribute::kindOf(id) != kindFilter) continue;
    ids.push_back(id);
  }
  return ids;
}

void PnvClassRecord::appendAttributeIds(std::vector<std::uint32_t>& ids, const PnvClassQuery& query,
                                        const PnvAttributeFilterMap*) const {
  const PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  for (const std::uint32_t id : attributeIds(0)) {
    if (query.listedOnly && !registry.getRegistrationFlag(id)) continue;
    // Ids whose name entry is 2 are dropped unless the query admits them; both flags must let an
    // id through.
    if (!query.withSecondEntry && registry.nameEntry(id) == 2) continue;
    ids.push_back(id);
  }
}

void PnvClassRecords::registerClassBlock(const OxRxClass* cls, std::uint32_t block) {
  if (cls != nullptr) blocks()[cls->name()] = block;
}

void PnvClassRecords::registerClassIds(const OxRxClass* cls, std::vector<std::uint32_t> ids) {
  if (cls == nullptr) return;
  // Sorting must come first, since std::unique removes only adjacent repeats; it also gives the id
  // order attributeIds promises.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  idLists()[cls->name()] = std::move(ids);
}

void PnvClassRecords::unregisterClass(const OxRxClass* cls) {
  if (cls == nullptr) return;
  blocks().erase(cls->name());
  idLists().erase(cls->name());
}

const PnvClassRecord* PnvClassRecords::obtain(OxDbDatabase* db, const OxRxClass* cls) {
  if (db == nullptr || cls == nullptr) return nullptr;
  // A held record wins over the current registrations, so registering the class again does not
  // alter drawings that already have one.
  if (const PnvClassRecord* held = find(db, cls)) return held;
  const auto block = blocks().find(cls->name());
  const auto ids = idLists().find(cls->name());
  // Checked before the slot is created below, so an unregistered class leaves no empty entry in
  // the drawing's map.
  if (block == blocks().end() && ids == idLists().end()) return nullptr;
  std::unique_ptr<PnvClassRecord>& record = records().obtain(db)[cls->name()];
  // When a class has both a block and an id list, the block is used.
  record = block != blocks().end() ? std::make_unique<PnvClassRecord>(cls->name(), block->second)
                                   : std::make_unique<PnvClassRecord>(cls->name(), ids->second);
  return record.get();
}

const PnvClassRecord* PnvClassRecords::find(const OxDbDatabase* db, const OxRxClass* cls) {
  if (db == nullptr || cls == nullptr) return nullptr;
  const auto* held = records().find(db);
  if (held == nullptr) return nullptr;
  const auto record = held->find(cls->name());
  return record != held->end() ? record->second.get() : nullptr;
}
