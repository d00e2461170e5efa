// EvDelegate.h — per-application delegate objects the framework makes from a supplied class.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ox/OxDbObjectId.h"
#include "ox/OxRxObject.h"
#include "ox/OxadErrorStatus.h"

class OxDbDatabase;

// What a module's objects leave behind while a drawing is read: each object's id and the
// object version it was read at, in reading order.
class EvDrawingRecord {
public:
  struct Entry {
    OxDbObjectId id;
    std::int16_t version = 0;
  };
  void add(const OxDbObjectId& id, std::int16_t version) { m_entries.push_back(Entry{id, version}); }
  const std::vector<Entry>& entries() const { return m_entries; }
  void clear() { m_entries.clear(); }

private:
  std::vector<Entry> m_entries;
};

// A delegate serves one application: its first operation hands out the record of a
// drawing, its second tells it that a drawing's record has been dealt with.
class EvDelegate : public OxRxObject {
  OX_DECLARE_MEMBERS(EvDelegate)
public:
  ~EvDelegate() override = default;
  virtual EvDrawingRecord* drawingRecord(OxDbDatabase* db) = 0;
  virtual void notify(OxDbDatabase* db) = 0;
};

// The class a sibling module supplies for delegates: makes one.
using EvDelegateClass = EvDelegate* (*)();

// The framework's delegates, one per application name (compared without case).
class EvDelegates {
public:
  // Makes the application's delegate from `delegateClass`. eInvalidInput without a class
  // or name, eDuplicateRecordName when the application has one already.
  static Oxad::ErrorStatus registerApplication(const std::wstring& appName, EvDelegateClass delegateClass);
  // The application's delegate, null when it has none.
  static EvDelegate* delegateFor(const std::wstring& appName);
  // Deletes the application's delegate; nothing when it has none.
  static void release(const std::wstring& appName);
};

// The framework's status report: a status a module could not act on, kept and shown on
// the host's command line.
class EvStatusReport {
public:
  static void report(Oxad::ErrorStatus status);
  static Oxad::ErrorStatus lastReported();
  static std::size_t reportCount();
};
