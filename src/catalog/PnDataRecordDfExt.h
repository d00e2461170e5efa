// PnDataRecordDfExt.h — a plain ordered array of catalog fields that owns none of them.
#pragma once
#include <cstddef>
#include <span>
#include <vector>

#include "catalog/PnDataSlotAllocator.h"

class PnDataField;

// The array records are built on. Sorted size tables use it for rows that only point at
// fields owned elsewhere, so its destructor and removeAll free the storage only.
// Every edit of the array moves the catalog edit epoch on.
class PnDataRecordDfExt {
public:
  // Row arrays are small and made by the thousand: they live in pooled slots.
  using FieldArray = std::vector<PnDataField*, PnDataSlotAllocator<PnDataField*>>;

  PnDataRecordDfExt() = default;
  PnDataRecordDfExt(const PnDataRecordDfExt&) = delete;
  PnDataRecordDfExt& operator=(const PnDataRecordDfExt&) = delete;
  virtual ~PnDataRecordDfExt() = default;

  // Frees the array storage; the fields stay alive.
  virtual void removeAll();

  int getFieldCount() const { return static_cast<int>(m_fields.size()); }
  // The field at an index (may be null); an index outside raises the invalid-argument exception.
  PnDataField* getFieldAt(int index) const;
  void setFieldAt(int index, PnDataField* field);
  // Stores the pointer at the end (an owning record takes ownership).
  void appendField(PnDataField* field);
  // appendField for each pointer in turn, as one edit (a builder filling whole rows).
  void appendFields(std::span<PnDataField* const> fields);
  // Room for `count` fields in all, for a builder that knows how many will come (the array
  // otherwise grows in steps of many fields).
  void reserveFields(int count);
  // Inserts before the index; an index at or past the end appends.
  void insertFieldAt(int index, PnDataField* field);
  // Takes the pointer out of the array and hands it back; the caller owns it then.
  PnDataField* detachFieldAt(int index);
  const FieldArray& fields() const { return m_fields; }

protected:
  FieldArray& mutableFields() { return m_fields; }

private:
  std::size_t checked(int index) const;
  void reserveStep();

  FieldArray m_fields;
};

// The first field of the array whose header has the context id; null when none.
PnDataField* findFieldByContextId(const PnDataRecordDfExt& record, int contextId);
