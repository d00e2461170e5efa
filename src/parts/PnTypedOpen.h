// PnTypedOpen.h — the module's typed open of an object by id, direct or through the transaction manager.
#pragma once
#include "ox/OxDbDatabase.h"
#include "ox/OxDbObject.h"
#include "ox/OxDbTransactionManager.h"

// Every database class of the module opens ids the same way: the out pointer is cleared;
// a null id is eNullObjectId; an object known to be of another class is eWrongObjectType
// without being opened (a proxy is opened, it may stand for one); then the object is
// opened, directly or through its database's transaction manager (eInvalidInput without
// one), and when it is not a T after all it is closed again (direct form; what the
// transaction opened stays its own) and the answer is eWrongObjectType.
template <class T>
class PnTypedOpen {
public:
  static Oxad::ErrorStatus open(T*& out, const OxDbObjectId& id, OxDb::OpenMode mode, bool openErased = false) {
    out = nullptr;
    if (const Oxad::ErrorStatus es = precheck(id); es != Oxad::eOk) return es;
    OxDbObject* object = nullptr;
    if (const Oxad::ErrorStatus es = oxdbOpenObject(object, id, mode, openErased); es != Oxad::eOk) return es;
    return keep(object, out, true);
  }
  static Oxad::ErrorStatus openInTransaction(T*& out, const OxDbObjectId& id, OxDb::OpenMode mode,
                                             bool openErased = false) {
    out = nullptr;
    if (const Oxad::ErrorStatus es = precheck(id); es != Oxad::eOk) return es;
    OxDbTransactionManager* transactions = id.database() ? id.database()->transactionManager() : nullptr;
    if (transactions == nullptr) return Oxad::eInvalidInput;
    OxDbObject* object = nullptr;
    if (const Oxad::ErrorStatus es = transactions->getObject(object, id, mode, openErased); es != Oxad::eOk) return es;
    return keep(object, out, false);
  }

private:
  static Oxad::ErrorStatus precheck(const OxDbObjectId& id) {
    if (id.isNull()) return Oxad::eNullObjectId;
    const OxDbObject* object = id.stub() ? id.stub()->object : nullptr;
    if (object != nullptr && !object->isProxy() && T::cast(object) == nullptr) return Oxad::eWrongObjectType;
    return Oxad::eOk;
  }
  static Oxad::ErrorStatus keep(OxDbObject* object, T*& out, bool closeOther) {
    out = T::cast(object);
    if (out != nullptr) return Oxad::eOk;
    if (object != nullptr && closeOther) object->close();
    return Oxad::eWrongObjectType;
  }
};

