// OxDbSymbolTableRecord.h — a named record of a symbol table (a block, a layer).
#pragma once
#include <string>

#include "ox/OxDbObject.h"

// Records are owned by their table; the name is unique in it without case. A
// clone into another drawing merges by name: a record the target already has
// takes the source's place and nothing is copied.
class OxDbSymbolTableRecord : public OxDbObject {
  OX_DECLARE_MEMBERS(OxDbSymbolTableRecord)
public:
  const std::wstring& getName() const { return m_name; }
  // eDuplicateRecordName when another record of the owning table has the name.
  Oxad::ErrorStatus setName(const std::wstring& name);

  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;
  Oxad::ErrorStatus dxfInFields(OxDbDxfFiler* filer) override;
  Oxad::ErrorStatus dxfOutFields(OxDbDxfFiler* filer) const override;
  Oxad::ErrorStatus wblockClone(OxDbObject* owner, OxDbObject*& clone, OxDbIdMapping& map,
                                bool isPrimary = true) const override;

  // The table of this record's kind in `db` (the block table for blocks, ...).
  virtual OxDbObjectId tableIdIn(const OxDbDatabase* db) const = 0;

protected:
  Oxad::ErrorStatus subErase(bool erasing) override;

private:
  std::wstring m_name;
};
