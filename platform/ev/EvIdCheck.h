// EvIdCheck.h — the framework's check that an id names a live object of a class.
#pragma once
#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"

class OxRxClass;

// eOk when `id` names an object that is not erased and is of `cls` or a class derived
// from it; otherwise eNullObjectId for the null id,
// ePermanentlyErased for an id without object, eWasErased for an erased object and
// eWrongObjectType for another class.
Oxad::ErrorStatus evCheckObjectId(const OxDbObjectId& id, const OxRxClass* cls);
