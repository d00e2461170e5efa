// EvClassRecord.cpp — the record list: creating a module's classes parents first, deleting them.
#include "ev/EvClassRecord.h"

#include <algorithm>
#include <typeindex>

#include "ox/OxRxClass.h"

namespace {

// Keeps one process-wide list that records join in their constructor and leave in their
// destructor. Creation takes the records whose handle variable now equals the module's handle,
// recurses into a parent before its child, and appends each class made to a second list. Deletion
// picks from that second list by the handle saved at creation and walks it backwards, so children
// go before their parents.
struct RecordList {
  std::vector<EvClassRecord*> records;  // in construction order
  // Classes in the order they were created, per module, for deleting children first.
  std::vector<std::pair<void*, EvClassRecord*>> created;
};

// Never destroyed: records of modules unmapped at process exit unregister from it.
RecordList& recordList() {
  static auto* list = new RecordList;
  return *list;
}

std::vector<EvClassRecord*> moduleRecords(void* moduleHandle) {
  std::vector<EvClassRecord*> out;
  for (EvClassRecord* r : recordList().records)
    if (r->moduleHandle() == moduleHandle) out.push_back(r);
  return out;
}

}  // namespace

EvClassRecord::EvClassRecord(const std::type_info& classType, const std::type_info& parentType,
                             EvClassCreator creator, EvClassCreator descriptor, void* const& moduleHandle,
                             int valueA, int valueB, OxRxClass** cachedClass)
    : m_classType(&classType),
      m_parentType(&parentType),
      m_creator(creator),
      m_descriptor(descriptor),
      m_moduleHandle(&moduleHandle),
      m_valueA(valueA),
      m_valueB(valueB),
      m_cachedClass(cachedClass) {
  // The list is built on first use, so a record made during static initialization finds it ready
  // whatever the order of the translation units.
  recordList().records.push_back(this);
}

EvClassRecord::~EvClassRecord() {
  RecordList& list = recordList();
  list.records.erase(std::remove(list.records.begin(), list.records.end(), this), list.records.end());
  // A created entry left behind would make a later deleteModuleClasses follow a pointer to a
  // destroyed record.
  list.created.erase(std::remove_if(list.created.begin(), list.created.end(),
                                    [this](const auto& entry) { return entry.second == this; }),
                     list.created.end());
}

void EvClassRecord::create(std::vector<EvClassRecord*>& records) {
  // m_created lets a parent already reached through a child be skipped; m_creating ends the
  // recursion should parent types form a loop.
  if (m_created != nullptr || m_creating) return;
  m_creating = true;
  // A parent recorded by the same module is created first; other parents are the
  // host's, the framework's or a sibling module's and exist already.
  const std::type_index parent(*m_parentType);
  for (EvClassRecord* r : records)
    if (r != this && std::type_index(r->classType()) == parent) r->create(records);
  m_created = m_creator ? m_creator() : nullptr;
  m_creating = false;
  // Appending after the recursion puts a parent's entry before its child's, which the backward
  // walk at unload relies on. A creator that answers null leaves no entry and is run again on the
  // next call.
  if (m_created != nullptr) recordList().created.emplace_back(moduleHandle(), this);
}

std::size_t EvClassRecord::createModuleClasses(void* moduleHandle) {
  std::vector<EvClassRecord*> records = moduleRecords(moduleHandle);
  const std::size_t before = recordList().created.size();
  for (EvClassRecord* r : records) r->create(records);
  // Parents created through recursion count too, once each: 4 entries before and 7 after answer 3.
  return recordList().created.size() - before;
}

void EvClassRecord::deleteModuleClasses(void* moduleHandle) {
  RecordList& list = recordList();
  std::vector<EvClassRecord*> mine;
  for (const auto& [handle, record] : list.created)
    if (handle == moduleHandle) mine.push_back(record);
  list.created.erase(std::remove_if(list.created.begin(), list.created.end(),
                                    [moduleHandle](const auto& entry) { return entry.first == moduleHandle; }),
                     list.created.end());
  for (auto it = mine.rbegin(); it != mine.rend(); ++it) {
    EvClassRecord* r = *it;
    if (oxrxIsRegisteredClass(r->m_created)) deleteOxRxClass(r->m_created);
    // Cleared so that create() does not skip this record when the module loads again.
    r->m_created = nullptr;
    if (r->m_cachedClass != nullptr) *r->m_cachedClass = nullptr;
  }
}

std::vector<const EvClassRecord*> EvClassRecord::recordsOf(void* moduleHandle) {
  std::vector<EvClassRecord*> records = moduleRecords(moduleHandle);
  return std::vector<const EvClassRecord*>(records.begin(), records.end());
}

std::size_t EvClassRecord::recordCount() { return recordList().records.size(); }
