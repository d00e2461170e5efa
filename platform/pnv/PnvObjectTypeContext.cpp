// PnvObjectTypeContext.cpp — per-drawing object-type contexts.
#include "pnv/PnvObjectTypeContext.h"

#include <map>
#include <memory>

#include "pnv/PnvDatabaseRecords.h"

namespace {

// Contexts are handed out by pointer, so each lives in its own allocation.
struct ContextRecord {
  std::map<std::wstring, std::unique_ptr<PnvObjectTypeContext>> contexts;
};

PnvDatabaseRecords<ContextRecord>& records() {
  static auto* all = new PnvDatabaseRecords<ContextRecord>;
  return *all;
}

}  // namespace

const PnvObjectTypeContext* PnvObjectTypeContext::get(OxDbDatabase* db, const std::wstring& name, bool create) {
  if (db == nullptr || name.empty()) return nullptr;
  if (const ContextRecord* record = records().find(db)) {
    const auto it = record->contexts.find(name);
    if (it != record->contexts.end()) return it->second.get();
  }
  if (!create) return nullptr;
  auto& slot = records().obtain(db).contexts[name];
  slot = std::make_unique<PnvObjectTypeContext>(db, name);
  return slot.get();
}
