// PnImpObjectHelpers.h — small helpers every implementation class shares: guarded writes and proxy flags.
#pragma once
#include "ox/OxadErrorStatus.h"

class PnAttribute;
class PnImpObj;

// The write check of an implementation object before it changes. When its database
// object is a framework entity, the entity's own write check for a described change,
// which keeps the two codes and whether the old value was known for the base module's
// change reports; otherwise the database object's write assertion (which marks it
// modified and records undo). eOk for an object that belongs to no database object,
// eInvalidInput for no object.
Oxad::ErrorStatus assertWriteEnabledThroughImp(PnImpObj* imp, int changeCode, int changeKind,
                                               const PnAttribute* oldValue);

// Stores an attribute value in the object's attribute bin (made for its database when
// it has none) unless the bin holds that value already: 1 without writing or marking
// anything when the value is unchanged, 0 when no bin can be had, else the write check's
// failure or the bin's status.
int setAttributeIfChanged(PnImpObj* imp, const PnAttribute& attribute);

// The proxy flags of the module's entity classes: the base module's default, read once
// when the module is mapped.
int getModuleProxyFlags();
