// PnNetworkPartRecord.h — the persistent part data record: fields keyed by context id and index.
#pragma once
#include <memory>

#include "catalog/PnDataRecord.h"
#include "ev/EvImpObjList.h"
#include "ev/PnImpObj.h"
#include "frame/PnRuntimeClass.h"
#include "parts/PnNetworkPartDataField.h"

// An ordered, owned list of part data fields, filed, copied and audited with its
// owner (a part definition, a part, a size filter). It also keeps a catalog record
// with copies of its fields for code that works on catalog records: built on
// request, and counted as in step only while it holds as many fields as the list.
// Adding or removing a field by key keeps a cache in step; the positional edits
// (appendField, setFieldAt, removeFieldAt) leave it to be rebuilt by getDataRecord.
class PnNetworkPartRecord : public PnImpObj {
  PN_DECLARE_MEMBERS(PnNetworkPartRecord)
  PN_DECLARE_OBJECT_VERSION()
public:
  PnNetworkPartRecord();
  ~PnNetworkPartRecord() override;

  static std::int16_t getClassVersion() { return gCurrentVersion; }

  virtual int getFieldCount() const { return m_fields.count(); }
  // The field at a position; null for a negative position or one not below the count.
  virtual PnNetworkPartDataField* fieldAt(int position) const { return m_fields.at(position); }
  virtual PnNetworkPartDataField* getFieldAt(int position) const { return fieldAt(position); }
  // Positions of the first match, -1 when none. A field without header counts as
  // context -1, index -1; names compare without case.
  virtual int findField(int contextId, int index) const;
  virtual int findFieldByContext(int contextId) const;
  virtual int findFieldByName(const EvRmCString& name) const;
  // The highest index of the context's fields; 0 when there is none.
  virtual int getMaxIndex(int contextId) const;
  // The record takes the field over: eKeyNotFound for a null field.
  virtual Oxad::ErrorStatus appendField(PnNetworkPartDataField* field);
  // Replaces (and deletes) the field at a position: eOutOfRange outside the list,
  // eKeyNotFound for a null field. A refused field stays the caller's.
  virtual Oxad::ErrorStatus setFieldAt(int position, PnNetworkPartDataField* field);
  // Deletes the field at a position: eOutOfRange outside the list.
  virtual Oxad::ErrorStatus removeFieldAt(int position);
  virtual void removeAllFields() { m_fields.clear(); }
  // Rebuilds the cached catalog record from the fields and hands it out (the record
  // keeps owning it); eKeyNotFound, with the copies made so far, at a missing field.
  virtual Oxad::ErrorStatus getDataRecord(PnDataRecord*& record);
  // Replaces all fields by copies of the catalog record's; the cache (unless it is the
  // given record) is emptied. eKeyNotFound for a null record or at a null entry.
  virtual Oxad::ErrorStatus setFromDataRecord(const PnDataRecord* record);
  // Appends a field holding a copy; a cache in step gets a copy too.
  virtual Oxad::ErrorStatus addDataField(const PnDataField& field);
  // Removes the field of that key and its copy in a cache in step;
  // PnPartDataStatus::eFieldNotServed when there is none.
  virtual Oxad::ErrorStatus removeField(int contextId, int index);

  // The cached catalog record as it stands (null until first built).
  const PnDataRecord* cachedDataRecord() const { return m_cache.get(); }

  // eInvalidInput for a source that is not a part data record; the cache is dropped.
  Oxad::ErrorStatus copyFrom(const PnImpObj* other) override;
  // The fields are audited when the record belongs to a database object; always eOk.
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override;
  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  // Replaces the fields by the record's; the cache is dropped.
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;

private:
  bool isCacheInStep() const { return m_cache != nullptr && m_cache->getFieldCount() == m_fields.count(); }

  EvImpObjList<PnNetworkPartDataField> m_fields;
  std::unique_ptr<PnDataRecord> m_cache;
};
