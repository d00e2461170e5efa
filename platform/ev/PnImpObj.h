// PnImpObj.h — the implementation object behind a framework database object.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "ev/EvAttributeStore.h"
#include "ev/EvObjectVersion.h"
#include "ev/EvStringItem.h"
#include "ox/OxDbObjectStorage.h"
#include "ox/OxRxObject.h"
#include "ox/OxadErrorStatus.h"

class EvReferencePass;
class OxDbAuditInfo;
class OxDbDatabase;
class OxDbDwgFiler;
class OxDbDxfFiler;
class OxDbObject;

// Holds a database object's data and files it: the database object checks access and
// forwards here. Each class files its parent's fields first and then its own, and reads
// them back by the object version of the record, so fields added at later versions are
// read only from records that have them.
//
// An implementation object may also be a sub-object of another one (a field of a part
// data record, the view definition of a part definition): it then names that owner,
// files with the owner's version, and reaches its database object through it.
class PnImpObj : public OxRxObject, public OxDbObjectStorage::Stored {
  OX_DECLARE_MEMBERS(PnImpObj)
public:
  PnImpObj() = default;
  ~PnImpObj() override = default;
  PnImpObj(const PnImpObj&) = delete;
  PnImpObj& operator=(const PnImpObj&) = delete;

  // The database object this one implements (null for a free-standing implementation).
  OxDbObject* owner() const { return m_owner; }
  void setOwner(OxDbObject* owner) { m_owner = owner; }
  // The implementation object that owns this one as a sub-object, or null.
  PnImpObj* ownerImp() const { return m_ownerImp; }
  void setOwnerImp(PnImpObj* owner) { m_ownerImp = owner; }
  // The database object at the top of the owner chain; null for a free-standing object.
  OxDbObject* ownerObject() const;
  // The database of ownerObject(); null when there is none.
  OxDbDatabase* database() const;
  // Access checks through the owner chain: the database object's own checks (a write
  // check marks it modified and records undo), eOk for a free-standing object.
  Oxad::ErrorStatus assertReadEnabled() const;
  Oxad::ErrorStatus assertWriteEnabled();

  // The framework's change mark: raised whenever the object's data changed in a way its
  // graphics and caches must follow (the database object's change notification, or an
  // implementation operation that changes data without an access check). Display caches
  // compare the count with the one they were built at. In memory only.
  void markChanged() { ++m_changeCount; }
  std::uint32_t changeCount() const { return m_changeCount; }

  // The version new objects of the class are filed at.
  virtual std::int16_t objectVersion() const { return evCurrentObjectVersion(); }

  // Drawing-file filing; `version` is the version written, or the one found in the record.
  virtual Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const;
  virtual Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version);
  // Exchange filing (group codes).
  virtual Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const;
  virtual Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version);

  // Copies another object's data into this one. The root has nothing to copy: eOk, or
  // eInvalidInput for a null source. Classes answer eInvalidInput for a source of
  // another class.
  virtual Oxad::ErrorStatus copyFrom(const PnImpObj* other);
  // Reports (and with fixing on, repairs) what is wrong; the root finds nothing.
  virtual Oxad::ErrorStatus audit(OxDbAuditInfo* info);
  // eOk when the data is consistent; the root always is. `strict` asks classes to
  // check their references against the drawing as well.
  virtual Oxad::ErrorStatus validate(bool strict) const;
  // Reports every object id the data holds; the root holds none.
  virtual void reportReferences(EvReferencePass& pass) const;
  // Appends (label, value) entries for property displays; the root has none.
  virtual void listProperties(std::vector<EvStringItem>& items) const;

  // The attribute values the family base module stores for this object (null until
  // that module makes them); the object owns them.
  EvAttributeStore* attributeStore() const { return m_attributes.get(); }
  void setAttributeStore(std::unique_ptr<EvAttributeStore> store) { m_attributes = std::move(store); }

protected:
  // The exchange form of classes that carry only their subclass marker after their
  // parent's data: the parent's status when it failed, else the marker written, or on
  // reading eBadDxfSequence when the marker is missing.
  static Oxad::ErrorStatus zexOutMarker(Oxad::ErrorStatus parentStatus, OxDbDxfFiler* filer, const wchar_t* className);
  static Oxad::ErrorStatus zexInMarker(Oxad::ErrorStatus parentStatus, OxDbDxfFiler* filer, const wchar_t* className);

private:
  OxDbObject* m_owner = nullptr;
  PnImpObj* m_ownerImp = nullptr;
  std::unique_ptr<EvAttributeStore> m_attributes;
  std::uint32_t m_changeCount = 0;
};
