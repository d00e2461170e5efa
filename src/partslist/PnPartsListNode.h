// PnPartsListNode.h — what the tree-node objects of parts lists share: setters, exchange filing, child audits.
#pragma once
#include <functional>

#include "ox/OxDbObject.h"
#include "ox/OxadErrorStatus.h"

class OxDbAuditInfo;
class OxDbDxfFiler;
class OxRxClass;

// The catalog definition, parts lists, family items, size filters and property mappings
// set their values and are filed to exchange files the same way; these are the shared
// pieces their classes forward to. They open as every class of the module does
// (PnTypedOpen) and take their class ids from resource texts (pnResolveComClassId).
class PnPartsListNode {
public:
  // The setters' rule: nothing happens for the value held already; another value needs
  // write access on `self` and is then stored.
  template <class T>
  static Oxad::ErrorStatus assign(OxDbObject& self, T& member, const T& value) {
    if (member == value) return Oxad::eOk;
    if (const Oxad::ErrorStatus es = self.assertWriteEnabled(); es != Oxad::eOk) return es;
    member = value;
    return Oxad::eOk;
  }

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
};

