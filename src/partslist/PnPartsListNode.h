// PnPartsListNode.h — what the tree-node objects of parts lists share: opening, class ids, exchange filing, child audits.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "ox/OxDbDatabase.h"
#include "ox/OxDbObject.h"
#include "ox/OxDbTransactionManager.h"
#include "ox/OxadErrorStatus.h"
#include "win/WinGuid.h"

class OxDbAuditInfo;
class OxDbDxfFiler;
class OxRxClass;

// The catalog definition, parts lists, family items, size filters and property mappings
// are opened, identified and filed to exchange files the same way; these are the shared
// pieces their classes forward to.
class PnPartsListNode {
public:
  // The class check before an open: true for a null id (the open answers for it), an id
  // without object, an object kept as a proxy and an object of `cls` or derived from it.
  static bool passesClassCheck(const OxDbObjectId& id, const OxRxClass* cls);

  // Opens the object of `id` as a T: eNullObjectId for the null id (nothing else is
  // asked), eWrongObjectType when the id's class fails the check; otherwise the host's
  // open, and an opened object that is no T (a proxy) is closed again: eWrongObjectType.
  template <class T>
  static Oxad::ErrorStatus open(T*& object, const OxDbObjectId& id, OxDb::OpenMode mode, bool openErased) {
    object = nullptr;
    if (id.isNull()) return Oxad::eNullObjectId;
    if (!passesClassCheck(id, T::desc())) return Oxad::eWrongObjectType;
    OxDbObject* any = nullptr;
    if (const Oxad::ErrorStatus es = oxdbOpenObject(any, id, mode, openErased); es != Oxad::eOk) return es;
    return adopt(object, any, [any] { any->close(); });
  }
  // The same through the top transaction of the id's drawing: eInvalidInput without a
  // drawing or transaction manager.
  template <class T>
  static Oxad::ErrorStatus openInTransaction(T*& object, const OxDbObjectId& id, OxDb::OpenMode mode,
                                             bool openErased) {
    object = nullptr;
    if (id.isNull()) return Oxad::eNullObjectId;
    if (!passesClassCheck(id, T::desc())) return Oxad::eWrongObjectType;
    OxDbDatabase* db = id.database();
    OxDbTransactionManager* transactions = db != nullptr ? db->transactionManager() : nullptr;
    if (transactions == nullptr) return Oxad::eInvalidInput;
    OxDbObject* any = nullptr;
    if (const Oxad::ErrorStatus es = transactions->getObject(any, id, mode, openErased); es != Oxad::eOk) return es;
    // An object opened through a transaction stays open until the transaction ends.
    return adopt(object, any, [] {});
  }

  // The setters' rule: nothing happens for the value held already; another value needs
  // write access on `self` and is then stored.
  template <class T>
  static Oxad::ErrorStatus assign(OxDbObject& self, T& member, const T& value) {
    if (member == value) return Oxad::eOk;
    if (const Oxad::ErrorStatus es = self.assertWriteEnabled(); es != Oxad::eOk) return es;
    member = value;
    return Oxad::eOk;
  }

  // The COM class id of a class: the GUID text of the module's resource string, parsed
  // once and kept in `cache`; eInvalidInput, with `classId` untouched, when the text is
  // no GUID (and parsing is tried again next time).
  static Oxad::ErrorStatus classIdFromResource(int stringId, std::optional<WinGuid>& cache, WinGuid& classId);

  // The exchange filing of these classes: nothing goes to or comes from an exchange file
  // (filer type 0): writing answers eNotImplemented, reading sets the filer's error to
  // eBadDxfSequence and answers it. Other exchange filers carry the base's part (its
  // status is passed in) and then the class's subclass marker.
  static Oxad::ErrorStatus zexOut(OxDbDxfFiler* filer, const std::function<Oxad::ErrorStatus()>& base,
                                  const wchar_t* className);
  static Oxad::ErrorStatus zexIn(OxDbDxfFiler* filer, const std::function<Oxad::ErrorStatus()>& base,
                                 const wchar_t* className);

  // The audit of the children of a parts list or family item: for each order index 0 to
  // count − 1 the child of that index (`childAt`, null when none) gets the framework's
  // check against the expected class (an open for read as that class). A failed check
  // of a child that has an id is reported with the class's name and the check's status
  // and counted; with fixing on, the child is erased when it opens for write as that
  // class (a proxy or another class is left alone) and counted as fixed. Answers the
  // status of the last failed check, eOk when every check passed.
  static Oxad::ErrorStatus auditChildren(OxDbAuditInfo* info, int count,
                                         const std::function<OxDbObjectId(int orderIndex)>& childAt,
                                         const OxRxClass* expected);

private:
  template <class T, class Close>
  static Oxad::ErrorStatus adopt(T*& object, OxDbObject* any, Close close) {
    if (T* typed = T::cast(any)) {
      object = typed;
      return Oxad::eOk;
    }
    close();
    return Oxad::eWrongObjectType;
  }
};

// The static open helpers of one class: T derives from it and gets T::open and
// T::openInTransaction, which open a T (see PnPartsListNode::open).
template <class T>
class PnPartsListOpeners {
public:
  static Oxad::ErrorStatus open(T*& object, const OxDbObjectId& id, OxDb::OpenMode mode, bool openErased = false) {
    return PnPartsListNode::open(object, id, mode, openErased);
  }
  static Oxad::ErrorStatus openInTransaction(T*& object, const OxDbObjectId& id, OxDb::OpenMode mode,
                                             bool openErased = false) {
    return PnPartsListNode::openInTransaction(object, id, mode, openErased);
  }
};
