// OxDbBlockTable.h — the table of block definitions, with model space and paper space.
#pragma once
#include "ox/OxDbSymbolTable.h"

inline constexpr const wchar_t* OXDB_MODEL_SPACE = L"*Model_Space";
inline constexpr const wchar_t* OXDB_PAPER_SPACE = L"*Paper_Space";

// Holds OxDbBlockTableRecord records; every drawing has "*Model_Space" and "*Paper_Space".
class OxDbBlockTable : public OxDbSymbolTable {
  OX_DECLARE_MEMBERS(OxDbBlockTable)
public:
  static OxRxObject* create() { return new OxDbBlockTable; }
  OxRxClass* recordClass() const override;
  // Reports (and leaves) a model or paper space that the table does not hold or that does
  // not open as a block table record: a drawing read from a damaged file may have lost it,
  // and everything that lists or draws the drawing's entities starts from it.
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override;
};
