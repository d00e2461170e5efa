// EvObjectVersions.h — what the framework records of the object versions a drawing's records were read at.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ox/OxDbObjectId.h"

class OxDbDatabase;
class OxRxObject;

// Per drawing, kept while the drawing lives: every version a file read met (by object),
// the objects read from an older version (to be written at the current one) and those of
// a newer version (refused; a save must not drop what this release cannot read), and how
// many companion objects readers handed on. Records go when the drawing is destroyed.
class EvObjectVersions {
public:
  enum class Age { kRead, kOlder, kNewer };
  struct Entry {
    OxDbObjectId id;
    std::wstring className;
    std::int16_t version = 0;
    Age age = Age::kRead;
  };

  static void recordRead(OxDbDatabase* db, const OxDbObjectId& id, const std::wstring& className,
                         std::int16_t version);
  static void recordOlder(OxDbDatabase* db, const OxDbObjectId& id, const std::wstring& className,
                          std::int16_t version);
  static void recordNewer(OxDbDatabase* db, const OxDbObjectId& id, const std::wstring& className,
                          std::int16_t version);
  // A reader's companion object for the drawing; the framework counts them (it keeps no
  // pointer: the host owns the companion and may end it after the read).
  static void recordCompanion(OxDbDatabase* db, const OxRxObject* companion);

  // The entries of the drawing, in the order they were recorded (empty for none).
  static std::vector<Entry> entries(const OxDbDatabase* db);
  static std::size_t count(const OxDbDatabase* db, Age age);
  static std::size_t companionCount(const OxDbDatabase* db);
};
