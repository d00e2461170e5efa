// PnvSettingsNodeRecord.cpp — the live node records of every module.
#include "pnv/PnvSettingsNodeRecord.h"

#include <algorithm>

namespace {

// Keeps a process-wide list of the records now alive, in construction order, beside a change
// counter. Each record adds itself when constructed and removes itself when destroyed, and both
// steps raise the counter so that a tree built from the list can tell it is stale. The list does
// not own the records.
struct Records {
  std::vector<const PnvSettingsNodeRecord*> live;
  unsigned long generation = 0;
};

// Never destroyed: records of modules unmapped at exit leave it from their destructors.
Records& records() {
  static auto* r = new Records;
  return *r;
}

// Null becomes an empty string, because building a std::wstring from a null pointer is undefined.
std::wstring text(const wchar_t* s) { return s ? std::wstring(s) : std::wstring(); }

}  // namespace

PnvSettingsNodeRecord::PnvSettingsNodeRecord(const wchar_t* categoryClass, const wchar_t* path,
                                             const wchar_t* commandName, PnvSettingsEntryGetter entryGetter,
                                             PnvSettingsInitializer initializer)
    : m_categoryClass(text(categoryClass)),
      m_path(text(path)),
      m_commandName(text(commandName)),
      m_entryGetter(entryGetter),
      m_initializer(initializer) {
  records().live.push_back(this);
  ++records().generation;
}

PnvSettingsNodeRecord::~PnvSettingsNodeRecord() {
  auto& live = records().live;
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  ++records().generation;
}

// This is the live list itself, so making or destroying a record during iteration invalidates the
// iterators.
const std::vector<const PnvSettingsNodeRecord*>& PnvSettingsNodeRecord::all() { return records().live; }

unsigned long PnvSettingsNodeRecord::generation() { return records().generation; }
