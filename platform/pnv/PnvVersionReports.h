// PnvVersionReports.h — what the base module is told about the record versions read from a drawing.
#pragma once
#include <cstdint>
#include <string>

class OxDbDatabase;

// Classes that file a record version of their own tell the base module, per drawing, the
// version they read, and whether it was older or newer than the one they write; the base
// module warns once per drawing about newer records. Kept per drawing in memory.
class PnvVersionReports {
public:
  struct Counts {
    std::int16_t lastRead = 0;
    int older = 0;
    int newer = 0;
    int auxiliary = 0;  // auxiliary objects handed over
  };

  static void reportRead(OxDbDatabase* db, std::int16_t version);
  static void reportOlder(OxDbDatabase* db, const std::wstring& className, std::int16_t version);
  static void reportNewer(OxDbDatabase* db, const std::wstring& className, std::int16_t version);
  // An auxiliary object a filer handed over with the record (counted; not kept).
  static void reportAuxiliaryObject(OxDbDatabase* db);
  static void reportAuxiliaryObject(OxDbDatabase* db, const void* object);
  // The drawing's counts (all zero for a drawing without reports).
  static Counts countsOf(const OxDbDatabase* db);
};
