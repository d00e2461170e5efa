// PnImpObj.h — the implementation object behind a framework database object.
#pragma once
#include <cstdint>

#include "ev/EvObjectVersion.h"
#include "ox/OxRxObject.h"
#include "ox/OxadErrorStatus.h"

class OxDbDwgFiler;
class OxDbDxfFiler;
class OxDbObject;

// Holds a database object's data and files it: the database object checks access and
// forwards here. Each class files its parent's fields first and then its own, and reads
// them back by the object version of the record, so fields added at later versions are
// read only from records that have them.
class PnImpObj : public OxRxObject {
  OX_DECLARE_MEMBERS(PnImpObj)
public:
  PnImpObj() = default;
  ~PnImpObj() override = default;
  PnImpObj(const PnImpObj&) = delete;
  PnImpObj& operator=(const PnImpObj&) = delete;

  // The database object this one implements (null for a free-standing implementation).
  OxDbObject* owner() const { return m_owner; }
  void setOwner(OxDbObject* owner) { m_owner = owner; }

  // The version new objects of the class are filed at.
  virtual std::int16_t objectVersion() const { return evCurrentObjectVersion(); }

  // Drawing-file filing; `version` is the version written, or the one found in the record.
  virtual Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const;
  virtual Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version);
  // Exchange filing (group codes).
  virtual Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const;
  virtual Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version);

private:
  OxDbObject* m_owner = nullptr;
};
