// OxDbLayerTable.h — the table of layers; every drawing has layer "0".
#pragma once
#include "ox/OxDbSymbolTable.h"

inline constexpr const wchar_t* OXDB_LAYER_ZERO = L"0";

// Holds OxDbLayerTableRecord records.
class OxDbLayerTable : public OxDbSymbolTable {
  OX_DECLARE_MEMBERS(OxDbLayerTable)
public:
  static OxRxObject* create() { return new OxDbLayerTable; }
  OxRxClass* recordClass() const override;
};
