// EvIdCheck.cpp — the framework's check that an id names a live object of a class.
#include "ev/EvIdCheck.h"

#include "ev/EvStatusMessages.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbObject.h"
#include "ox/OxRxClass.h"

// Tests an id for null, erased, no longer valid and wrong class, in that order, and returns the
// first failure; a null class accepts any live object. The reference check adds a same-drawing
// test, and the report function turns a status into an audit line.
Oxad::ErrorStatus evCheckObjectId(const OxDbObjectId& id, const OxRxClass* cls) {
  if (id.isNull()) return Oxad::eNullObjectId;
  if (id.isErased()) return Oxad::eWasErased;
  if (!id.isValid()) return Oxad::ePermanentlyErased;
  const OxRxClass* actual = id.objectClass();
  if (cls == nullptr || (actual != nullptr && actual->isDerivedFrom(cls))) return Oxad::eOk;
  return Oxad::eWrongObjectType;
}

Oxad::ErrorStatus evCheckReference(const OxDbObject* owner, const OxDbObjectId& id, const OxRxClass* cls,
                                   bool sameDrawing) {
  const Oxad::ErrorStatus es = evCheckObjectId(id, cls);
  // An owner that is not in a database has no drawing to compare with, so the first check's result
  // stands.
  if (es != Oxad::eOk || !sameDrawing || owner == nullptr || owner->database() == nullptr) return es;
  return id.database() == owner->database() ? Oxad::eOk : Oxad::eWrongDatabase;
}

void evReportBadReference(OxDbAuditInfo* info, const OxDbObject* owner, const OxRxClass* cls,
                          Oxad::ErrorStatus status) {
  if (info == nullptr) return;
  // The last text follows the audit's fix mode; nothing is repaired here.
  info->printError(owner, cls != nullptr ? cls->name() : std::wstring(L"object"), evStatusMessageText(status),
                   info->fixErrors() ? L"repaired" : L"left as it is");
}
