// OxDbBlockTable.cpp — runtime class of the block table.
#include "ox/OxDbBlockTable.h"

#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS_EX(OxDbBlockTable, OxDbSymbolTable, 0, 0, 0, &OxDbBlockTable::create, L"OX_BLOCK_TABLE",
                     L"OxHost")

OxRxClass* OxDbBlockTable::recordClass() const { return OxDbBlockTableRecord::desc(); }
