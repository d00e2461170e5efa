// PnvBlockMaker.cpp — anonymous block definitions for part bodies.
#include "pnv/PnvBlockMaker.h"

#include <string>

#include "ox/OxDbBlockTable.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"

Oxad::ErrorStatus PnvBlockMaker::createBlock(OxDbDatabase* db, OxDbBlockTableRecord*& block, OxDbObjectId& id) {
  block = nullptr;
  if (db == nullptr) return Oxad::eNoDatabase;
  OxDbBlockTable* table = nullptr;
  if (const Oxad::ErrorStatus es = oxdbOpenObject(table, db->blockTableId(), OxDb::kForWrite); es != Oxad::eOk)
    return es;
  // Numbers are handed out once per process, so the first try is free in the usual case.
  static std::size_t number = 1;
  std::wstring name;
  do {
    name = L"*U" + std::to_wstring(number++);
  } while (table->has(name));
  auto* record = new OxDbBlockTableRecord;
  record->setName(name);
  const Oxad::ErrorStatus es = table->add(id, record);
  table->close();
  if (es != Oxad::eOk) {
    delete record;
    return es;
  }
  block = record;
  return Oxad::eOk;
}
