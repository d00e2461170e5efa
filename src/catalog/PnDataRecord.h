// PnDataRecord.h — an ordered array of catalog fields that owns them.
#pragma once
#include <cstddef>
#include <cstdint>

#include "catalog/PnDataRecordDfExt.h"

// One row of a part-family table, the definitions of the catalog definition, the search
// fields of a query or a parameter list: the fields in order, deleted with the record.
// A field has one owning record; it may also appear in plain arrays.
class PnDataRecord : public PnDataRecordDfExt {
public:
  PnDataRecord() = default;
  ~PnDataRecord() override;

  // A table read makes a record per row: records live in slots of a pool (PnDataSlotPool).
  static void* operator new(std::size_t size);
  static void operator delete(void* memory, std::size_t size) noexcept;
  // Storage for `count` records in one call, each to be made there with placement new and
  // deleted as any record; storage left unused goes back through operator delete.
  static void allocateMany(void** storage, std::size_t count);

  // Deletes every field, frees the storage and resets the tags.
  virtual void clear();

  // The first field (in array order) of the context; false, leaving `field` untouched,
  // when there is none.
  bool findFieldByType(int contextId, PnDataField*& field) const;
  bool findFieldByTypeAndIndex(int contextId, int index, PnDataField*& field) const;
  // Appends to the destination one field per field of this record, each sharing the
  // source's header with a copy of its value and parameter kind; false for null.
  bool copyTo(PnDataRecord* destination) const;

  std::uint32_t getShapeTag() const { return m_shapeTag; }
  void setShapeTag(std::uint32_t tag) { m_shapeTag = tag; }
  bool getTagFlag() const { return m_tagFlag; }
  void setTagFlag(bool flag) { m_tagFlag = flag; }
  int getTagIndex() const { return m_tagIndex; }
  void setTagIndex(int index) { m_tagIndex = index; }

private:
  std::uint32_t m_shapeTag = 0;
  bool m_tagFlag = false;
  int m_tagIndex = -1;
};
