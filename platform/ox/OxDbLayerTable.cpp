// OxDbLayerTable.cpp — runtime class of the layer table.
#include "ox/OxDbLayerTable.h"

#include "ox/OxDbLayerTableRecord.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS_EX(OxDbLayerTable, OxDbSymbolTable, 0, 0, 0, &OxDbLayerTable::create, L"OX_LAYER_TABLE",
                     L"OxHost")

OxRxClass* OxDbLayerTable::recordClass() const { return OxDbLayerTableRecord::desc(); }
