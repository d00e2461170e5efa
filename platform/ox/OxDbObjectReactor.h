// OxDbObjectReactor.h — transient reactors on one database object.
#pragma once
#include "ox/OxRxObject.h"

class OxDbObject;

// Attached with OxDbObject::addReactor and not filed; the attacher keeps it alive
// and detaches it (goodbye is the last notification an object sends). During undo
// (abort of a transaction) `modified` arrives with obj->isUndoing() true.
class OxDbObjectReactor : public OxRxObject {
  OX_DECLARE_MEMBERS(OxDbObjectReactor)
public:
  ~OxDbObjectReactor() override = default;
  virtual void openedForModify(const OxDbObject* obj) {}
  virtual void modified(const OxDbObject* obj) {}
  virtual void erased(const OxDbObject* obj, bool erasing) {}
  virtual void copied(const OxDbObject* obj, const OxDbObject* newObj) {}
  virtual void goodbye(const OxDbObject* obj) {}
};
