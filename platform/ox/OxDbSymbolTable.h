// OxDbSymbolTable.h — a table of uniquely named records (blocks, layers).
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "ox/OxDbObject.h"

class OxDbSymbolTableRecord;

// Owns its records and finds them by name without case ("*Model_Space" and
// "*MODEL_SPACE" are one record). The name index is rebuilt when the database's
// symbol-name generation moved (a record named, renamed, erased or restored).
class OxDbSymbolTable : public OxDbObject {
  OX_DECLARE_MEMBERS(OxDbSymbolTable)
public:
  // Adds a new record (and puts it into the database); eDuplicateRecordName when the
  // name is taken, eInvalidInput without a name. The record stays open for write.
  Oxad::ErrorStatus add(OxDbObjectId& id, OxDbSymbolTableRecord* record);
  Oxad::ErrorStatus add(OxDbSymbolTableRecord* record);
  // The live record of that name; with getErased an erased one is found too.
  Oxad::ErrorStatus getAt(const std::wstring& name, OxDbObjectId& id, bool getErased = false) const;
  template <class T>
  Oxad::ErrorStatus getAt(const std::wstring& name, T*& record, OxDb::OpenMode mode) const {
    record = nullptr;
    OxDbObjectId id;
    if (const Oxad::ErrorStatus es = getAt(name, id); es != Oxad::eOk) return es;
    return oxdbOpenObject(record, id, mode);
  }
  bool has(const std::wstring& name) const;
  bool has(const OxDbObjectId& id) const;
  // Record ids in the order they were added (erased ones with includeErased).
  std::vector<OxDbObjectId> recordIds(bool includeErased = false) const;

  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;
  Oxad::ErrorStatus dxfOutFields(OxDbDxfFiler* filer) const override;
  Oxad::ErrorStatus addOwnedClone(OxDbObject* clone, const OxDbObject& source, OxDbIdMapping& map) override;

  // The class of record this table holds.
  virtual OxRxClass* recordClass() const = 0;

private:
  void refreshIndex() const;
  std::vector<OxDbObjectId> m_records;
  mutable std::unordered_map<std::wstring, OxDbObjectId> m_index;
  mutable std::uint64_t m_indexGeneration = ~std::uint64_t(0);
};
