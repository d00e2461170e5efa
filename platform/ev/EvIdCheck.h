// EvIdCheck.h — the framework's check that an id names a live object of a class.
#pragma once
#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"

class OxDbAuditInfo;
class OxDbObject;
class OxRxClass;

// eOk when `id` names an object that is not erased and is of `cls` or a class derived
// from it; otherwise eNullObjectId for the null id,
// ePermanentlyErased for an id without object, eWasErased for an erased object and
// eWrongObjectType for another class.
Oxad::ErrorStatus evCheckObjectId(const OxDbObjectId& id, const OxRxClass* cls);

// The reference check of an audit, in its two forms: evCheckObjectId, and with
// `sameDrawing` the object must also lie in the owner's drawing (eWrongDatabase when it
// does not; an owner outside a drawing checks nothing more).
Oxad::ErrorStatus evCheckReference(const OxDbObject* owner, const OxDbObjectId& id, const OxRxClass* cls,
                                   bool sameDrawing);
// The audit report line of a bad reference: the owner, the display name of the class the
// id should name, the text of the check's status and the framework's remedy text. It
// counts nothing: the caller counts what it found.
void evReportBadReference(OxDbAuditInfo* info, const OxDbObject* owner, const OxRxClass* cls,
                          Oxad::ErrorStatus status);
