// PnvReferenceEvents.cpp — the event table and the source records of reference objects.
#include "pnv/PnvReferenceEvents.h"

#include <map>

#include "pnv/PnvDatabaseRecords.h"

namespace {

struct Table {
  std::map<int, PnvReferenceEvents::OwnerCollector> collectors;
  std::map<int, std::vector<PnvReferenceEvents::Entry>> handlers;
  PnvReferenceEvents::Resolver resolver;
};

Table& table() {
  static Table entries;
  return entries;
}

PnvDatabaseRecords<std::map<std::wstring, OxDbObjectId>>& sources() {
  // Allocated once and never deleted, so the records can still be reached while static objects are
  // being destroyed.
  static auto* records = new PnvDatabaseRecords<std::map<std::wstring, OxDbObjectId>>;  // databases may outlive statics
  return *records;
}

}  // namespace

void PnvReferenceEvents::registerOwnerCollector(int key, OwnerCollector collector) {
  // One collector per key: a later registration replaces the earlier one.
  table().collectors[key] = collector;
}

void PnvReferenceEvents::registerHandlers(int key, const std::vector<Entry>& entries) {
  std::vector<Entry>& list = table().handlers[key];
  // Handlers add up instead: a second registration under a key goes behind the first, and dispatch
  // favours the earlier entries.
  list.insert(list.end(), entries.begin(), entries.end());
}

PnvReferenceEvents::OwnerCollector PnvReferenceEvents::ownerCollector(int key) {
  const auto found = table().collectors.find(key);
  return found != table().collectors.end() ? found->second : nullptr;
}

const std::vector<PnvReferenceEvents::Entry>& PnvReferenceEvents::handlers(int key) {
  // Gives an unknown key an empty list that a reference can be returned to, without adding the key
  // to the table. A reference to a real list does not survive clear().
  static const std::vector<Entry> none;
  const auto found = table().handlers.find(key);
  return found != table().handlers.end() ? found->second : none;
}

bool PnvReferenceEvents::dispatch(int key, std::uint32_t eventId, void* context, void* argument,
                                  const OxDbObjectId* objectId) {
  // The first entry with the event's id and a handler decides, and its result is returned even
  // when false. With entries (5, null), (5, A), (5, B), event 5 runs A and never B.
  for (const Entry& entry : handlers(key))
    if (entry.eventId == eventId && entry.handler != nullptr) return entry.handler(context, argument, objectId);
  return false;
}

void PnvReferenceEvents::clear() {
  // Only the two registration maps are emptied; the resolver and the recorded sources stay.
  table().collectors.clear();
  table().handlers.clear();
}

void PnvReferenceEvents::recordSource(OxDbDatabase* db, const std::wstring& name, const OxDbObjectId& sourceId) {
  // A name recorded again in the same drawing takes the new id; a null drawing is ignored.
  if (db != nullptr) sources().obtain(db)[name] = sourceId;
}

OxDbObjectId PnvReferenceEvents::findSource(OxDbDatabase* db, const std::wstring& name) {
  // Looked up with find rather than obtain, so asking about a drawing does not create a record for
  // it.
  const std::map<std::wstring, OxDbObjectId>* record = sources().find(db);
  if (record == nullptr) return OxDbObjectId::kNull;
  const auto found = record->find(name);
  return found != record->end() ? found->second : OxDbObjectId::kNull;
}

PnvReferenceEvents::Resolver PnvReferenceEvents::setResolver(Resolver resolver) {
  // The previous resolver is handed back, so a caller can install its own for a while and then
  // restore the old one.
  return std::exchange(table().resolver, std::move(resolver));
}

// Refers to the table's own slot, so a reference kept by the caller shows whatever setResolver
// installs next; it may be empty and must be tested before it is called.
const PnvReferenceEvents::Resolver& PnvReferenceEvents::resolver() { return table().resolver; }
