// PnPartMgrStructureResize.cpp — the part manager re-resolving an existing structure's size, and the structures' resize slot.
#include "catalog/PnDataRecord.h"
#include "partslist/PnPartMgr.h"
#include "structure/PnDbStructure.h"
#include "structure/PnStructureSlots.h"

namespace {

// Structures ask for a new size through this slot after edits that change what they need.
const bool g_resizeSlotFilled = [] {
  pnStructureSlots().resizeStructure = [](PnDbStructure* structure, bool resizeFlag) -> Oxad::ErrorStatus {
    PnPartMgr manager;
    manager.setDatabase(structure->database());
    int status = 0;
    manager.findStructureSizeRecord(status, structure);
    if (status == 0) manager.resizeStructureObject(status, structure, resizeFlag);
    return static_cast<Oxad::ErrorStatus>(status);
  };
  return true;
}();

}  // namespace

void PnPartMgr::findStructureSizeRecord(int& status, PnDbStructure* structure) {
  status = 0;
  if (structure == nullptr) {
    status = eInvalidStructureId;
    return;
  }
  OxDbDatabase* db = m_database;
  setFromStructure(status, structure);
  if (db != nullptr) m_database = db;
  if (status != 0 || isNullStructureFamily()) return;
  PnDataRecord* row = nullptr;
  findStructureSize(status, row);
}

void PnPartMgr::resizeStructureObject(int& status, PnDbStructure* structure, bool) {
  status = 0;
  if (structure == nullptr || !structure->isWriteEnabled()) {
    status = eStructureNotWritable;
    return;
  }
  createStructure(status, m_database, structure);
}
