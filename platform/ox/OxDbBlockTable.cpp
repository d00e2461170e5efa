// OxDbBlockTable.cpp — runtime class of the block table.
#include "ox/OxDbBlockTable.h"

#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxRxClass.h"

// Ties the block table to its record class and adds an audit step for the two space records: each
// name is looked up and then opened for read, and a failure at either step counts as one unfixed
// error.
OX_DEFINE_MEMBERS_EX(OxDbBlockTable, OxDbSymbolTable, 0, 0, 0, &OxDbBlockTable::create, L"OX_BLOCK_TABLE",
                     L"OxHost")

OxRxClass* OxDbBlockTable::recordClass() const { return OxDbBlockTableRecord::desc(); }

Oxad::ErrorStatus OxDbBlockTable::audit(OxDbAuditInfo* info) {
  if (const Oxad::ErrorStatus es = OxDbSymbolTable::audit(info); es != Oxad::eOk) return es;
  // The database audits in two passes, so looking in the first alone keeps a lost space from being
  // counted twice.
  if (info->auditPass() != OxDb::kAuditPass1) return Oxad::eOk;
  for (const wchar_t* name : {OXDB_MODEL_SPACE, OXDB_PAPER_SPACE}) {
    OxDbObjectId id;
    OxDbBlockTableRecord* space = nullptr;
    const Oxad::ErrorStatus found = getAt(name, id);
    const Oxad::ErrorStatus opened = found == Oxad::eOk ? oxdbOpenObject(space, id, OxDb::kForRead) : found;
    if (opened == Oxad::eOk) {
      space->close();
      continue;
    }
    info->errorsFound(1);
    info->printError(this, name, found == Oxad::eOk ? L"does not open" : L"is missing", L"left");
  }
  return Oxad::eOk;
}
