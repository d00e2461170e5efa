// EvTrueSectionBlock.cpp — finding or making the drawing's true-section block.
#include "ev/EvTrueSectionBlock.h"

#include "ox/OxDbBlockTable.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"

// Looks the name up with the block table open for read and upgrades to write only when the lookup
// fails, so repeated calls find the existing block and change nothing.
OxDbObjectId EvTrueSectionBlock::obtain(OxDbDatabase* db) {
  if (db == nullptr) return OxDbObjectId();
  OxDbBlockTable* table = nullptr;
  if (oxdbOpenObject(table, db->blockTableId(), OxDb::kForRead) != Oxad::eOk) return OxDbObjectId();
  OxDbObjectId id;
  if (table->getAt(kBlockName, id) == Oxad::eOk) {
    table->close();
    return id;
  }
  if (table->upgradeOpen() != Oxad::eOk) {
    table->close();
    return OxDbObjectId();
  }
  auto* block = new OxDbBlockTableRecord;
  block->setName(kBlockName);
  // Until add succeeds the record is still this function's to delete; afterwards it is closed
  // instead.
  if (table->add(id, block) != Oxad::eOk) {
    delete block;
    table->close();
    return OxDbObjectId();
  }
  block->close();
  table->close();
  return id;
}
