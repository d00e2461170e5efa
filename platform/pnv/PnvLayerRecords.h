// PnvLayerRecords.h — the base module's layer records: on which layer new objects of a class go.
#pragma once
#include <cstdint>
#include <string>

class OxDbDatabase;

// Each drawing may hold one layer record per object class (by class name): a base layer
// name, a modifier kind (0 none, 1 prefix, 2 suffix) and a modifier text. Records are
// kept per drawing in memory; a drawing without records answers none.
// The record's three values are its attributes 0x04028000 (text), 0x01028001 (integer)
// and 0x04028002 (text).
struct PnvLayerRecord {
  std::wstring baseLayer;
  int modifierKind = 0;
  std::wstring modifierText;
};

class PnvLayerRecords {
public:
  // The drawing's record of the class; null when it has none.
  static const PnvLayerRecord* find(const OxDbDatabase* db, const std::wstring& className);
  static void set(OxDbDatabase* db, const std::wstring& className, const PnvLayerRecord& record);
};
